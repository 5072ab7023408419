// Shared pieces of portwatch's tests: the event loop, a pseudo-terminal whose
// master plays the module, and the lines of a log window.
#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "qstringprint.h"
#include "testpty.h"
#include "uilib/wuxlogwnd.h"

// The log's lines as {kind, text}.
inline std::vector<std::pair<int, QString>> LogLines(const CWuxLogWnd& log) {
  std::vector<std::pair<int, QString>> lines;
  for (int i = 0; i < log.GetLineCount(); ++i) lines.emplace_back(log.GetLineKind(i), log.GetLineText(i));
  return lines;
}

// Waits until the log holds at least n lines.
inline bool WaitLines(const CWuxLogWnd& log, int n) {
  return PumpUntil([&] { return log.GetLineCount() >= n; });
}
