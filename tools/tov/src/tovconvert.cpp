/*
 * Takes the two typed paths through the source check, the output name, the overwrite question and
 * the write, in that order. The first step that refuses ends the command with false and leaves an
 * existing output as it was.
 */
#include "tovconvert.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "modelcore/core/reporter.h"
#include "tovstrings.h"
#include "tovwriter.h"

namespace {

// Both name one file (through links of either kind).
bool SameFile(const QString& a, const QString& b) {
  struct stat sa {
  }, sb{};
  // If either stat fails the answer is false, so an output that does not exist yet is not taken
  // for the source.
  return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace

bool ConvertCommand(const QString& sourceText, const QString& outputText, IProjReporter* reporter) {
  const CStringTableScope strings(&kTovStrings);
  const QString source = sourceText.trimmed();
  if (!QFileInfo(source).isFile()) {
    reporter->ReportI(kStyleWarning, kMsgNoSource);
    return false;
  }
  QString output = outputText.trimmed();
  if (!output.isEmpty() && !QFileInfo(output).fileName().contains(QLatin1Char('.')))
    output += QStringLiteral(".vrktov");  // as on Windows, a name with a dot has an extension
  if (output.isEmpty() || SameFile(source, output)) {
    reporter->ReportI(kStyleWarning, kMsgNoOutput);
    return false;
  }
  // Any answer other than IDYES counts as a refusal.
  if (QFileInfo::exists(output) && reporter->ReportIV(kStyleOverwrite, kMsgOverwrite, output) != IDYES) return false;
  if (!WriteTovFile(source, output, reporter)) return false;
  reporter->ReportIV(kStyleDone, kMsgDone, output);
  return true;
}
