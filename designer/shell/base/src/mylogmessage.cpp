/*
 * Posts log changes to the attached window and drops them without one.
 */
#include "shellbase/mylogmessage.h"

void CMyLogMessage::Clear() {
  if (CMyLogWnd* window = m_window.data()) window->PostClear();
}

void CMyLogMessage::Append(const QString& text) {
  if (CMyLogWnd* window = m_window.data()) window->PostText(0, text);
}
