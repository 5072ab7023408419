// The log pane at the bottom of the main window. It holds one CLogWnd and points
// the log manager at it: every part of the simulator logs there while the window
// exists, and nothing is logged before or after.
#pragma once

#include "uilib/mypane.h"

class CLogMgr;
class CLogWnd;

class CLogPane : public CMyPane {
 public:
  explicit CLogPane(CLogMgr& log, QWidget* parent = nullptr);
  CLogWnd* GetLogWnd() const { return m_wnd; }

 private:
  CLogWnd* m_wnd;
};
