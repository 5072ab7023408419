// What the registers reach of the rest of the simulator. The application data
// fills one for the loaded image; tests fill their own with the parts they need.
// Every member may be null: the effect that needs it then does nothing.
#pragma once

#include <QDateTime>
#include <functional>

class CCommMgr;
class CLogMgr;
class CPageObj;
class CProjEventLib;

// The page runtime as the system registers use it (current page, focus, keys).
class IRegPages {
 public:
  virtual ~IRegPages() = default;
  // The page, keyboard or menu with that id; null when there is none.
  virtual CPageObj* FindPage(int id) = 0;
  // A normal page, not a keyboard or a menu.
  virtual bool IsNormalPage(CPageObj* page) = 0;
  // Shows a normal page as the current-page register does.
  virtual void ShowPage(CPageObj* page) = 0;
  // The id of the page's focused control, or -1 when no control has the focus.
  virtual int FocusedControlId(CPageObj* page) = 0;
  // Gives the focus to the page's control with that id, or to none when no
  // control has it; false when the control refuses the focus.
  virtual bool FocusControl(CPageObj* page, int id) = 0;
  // Hands a key code to the page's focused control.
  virtual void PassKey(CPageObj* page, int code) = 0;
};

struct CRegEnv {
  CProjEventLib* events = nullptr;  // the simulator's event bus
  CLogMgr* log = nullptr;
  CCommMgr* comm = nullptr;  // notifications to the host
  IRegPages* pages = nullptr;
  std::function<void()> closeMainWindow;  // asks the main window to close, later
  std::function<QDateTime()> now;         // local time; the PC's clock when empty

  QDateTime LocalNow() const { return now ? now() : QDateTime::currentDateTime(); }
};
