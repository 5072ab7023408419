// Messages about one widget or one page: a prefix that names it ("(IID=%d)",
// "(PID=%d)") followed by a string of forge's table. Each message is counted by
// its level, sent as text and followed by the stop test, like every build
// message.
#pragma once

#include <QString>
#include <span>

#include "platform/strformat.h"
#include "platform/wintypes.h"

namespace ProjBuild {

// The prefix and the string `id`, at most 1023 characters in all.
void ReportPrefixedId(UINT level, const QString& prefix, UINT id);
// The prefix and `text`, at most 1023 characters in all.
void ReportPrefixedText(UINT level, const QString& prefix, const QString& text);
// The prefix and the string `id` used as a format, at most 2047 characters in
// all; nothing at all when the table has no string `id`.
void ReportPrefixedFormat(UINT level, const QString& prefix, UINT id, std::span<const CFmtArg> args);

}  // namespace ProjBuild
