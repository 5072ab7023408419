/*
 * Passes log reports on to the log window's posting calls and drops them while no window is set.
 */
#include "logmgr.h"

#include "uilib/mylogwnd.h"

void CLogMgr::LogBytes(int kind, const BYTE* bytes, int count) {
  if (m_window && bytes && count > 0) m_window->PostBytes(kind, bytes, count);
}

void CLogMgr::LogText(int kind, const QString& text) {
  if (m_window) m_window->PostText(kind, text + QStringLiteral("\n"));
}
