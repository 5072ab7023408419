#include "pages/prefixreport.h"

#include "build/builderext.h"
#include "modelcore/core/projexception.h"
#include "platform/strtable.h"

namespace ProjBuild {

namespace {

constexpr qsizetype kMaxIdText = 1023;
constexpr qsizetype kMaxFormatText = 2047;

void Send(UINT level, QString text, qsizetype limit) {
  text.truncate(limit);
  if (level == kLevelError)
    ++g_build.errors;
  else if (level == kLevelWarning)
    ++g_build.warnings;
  if (g_build.reporter) g_build.reporter->ReportS(level, text);
  if (g_build.shell && g_build.shell->IsStopRequested()) CProjException::ThrowUser();
}

}  // namespace

void ReportPrefixedId(UINT level, const QString& prefix, UINT id) { Send(level, prefix + LoadStr(id), kMaxIdText); }

void ReportPrefixedText(UINT level, const QString& prefix, const QString& text) {
  Send(level, prefix + text, kMaxIdText);
}

void ReportPrefixedFormat(UINT level, const QString& prefix, UINT id, std::span<const CFmtArg> args) {
  QString format;
  const CStringTable* table = CurrentStringTable();
  if (!table || !table->Find(id, format)) return;
  Send(level, prefix + FormatArgs(format, args), kMaxFormatText);
}

}  // namespace ProjBuild
