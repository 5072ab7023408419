#include "simcore/logmgr.h"

void CLogMgr::LogBytes(int kind, const BYTE* bytes, int count) {
  if (bytes && count > 0 && m_window) m_window->AppendBytes(kind, bytes, count);
}

void CLogMgr::LogText(int kind, const QString& text) {
  if (!text.isEmpty() && m_window) m_window->AppendText(kind, text);
}
