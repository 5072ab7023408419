/*
 * Passes log bytes and text to the current log window, dropping empty input or output without a
 * window.
 */
#include "simcore/logmgr.h"

void CLogMgr::LogBytes(int kind, const BYTE* bytes, int count) {
  if (ILogWindow* window = GetWindow(); bytes && count > 0 && window) window->AppendBytes(kind, bytes, count);
}

void CLogMgr::LogText(int kind, const QString& text) {
  if (ILogWindow* window = GetWindow(); !text.isEmpty() && window) window->AppendText(kind, text);
}
