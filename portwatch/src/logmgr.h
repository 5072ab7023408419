// The link's way to the traffic log: it holds the log window (or nothing) and
// takes reports from any thread; the window shows them in the order they were made.
#pragma once

#include <QString>

#include "platform/wintypes.h"

class CMyLogWnd;

class CLogMgr {
 public:
  // Set before the link starts and cleared only after it has closed.
  void SetWindow(CMyLogWnd* window) { m_window = window; }
  CMyLogWnd* GetWindow() const { return m_window; }

  // One line of bytes of that kind; nothing for no bytes.
  void LogBytes(int kind, const BYTE* bytes, int count);
  // A text line of that kind.
  void LogText(int kind, const QString& text);

 private:
  CMyLogWnd* m_window = nullptr;
};
