// A sink that writes texts into a log window. Texts carry their own line ends
// and are appended unchanged. Any thread may append: the window takes the texts
// on its own thread, in order.
#pragma once

#include <QPointer>
#include <QString>

#include "uilib/mylogwnd.h"

class CMyLogMessage {
 public:
  virtual ~CMyLogMessage() = default;
  // Empties the attached window; nothing without one.
  virtual void Clear();
  // Appends the text to the attached window; nothing without one.
  virtual void Append(const QString& text);

  // Set on the window's thread while no other thread appends.
  void Attach(CMyLogWnd* window) { m_window = window; }

 private:
  QPointer<CMyLogWnd> m_window;
};
