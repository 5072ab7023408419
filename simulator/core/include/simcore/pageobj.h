// The live pages of a loaded image: normal pages, keyboards and menus. A page
// owns its controls and, while the screen shows it, the input focus, the touch
// capture and the control timers; it sends its show and hide data to the host.
// UI thread only.
#pragma once

#include <memory>
#include <vector>

#include "simcore/drawobj.h"

class CPageMgr;
class CPageScreen;
class CProjRuntime;
class CRegObj;
struct IProjGraph;

enum PageKind : int { PAGE_KIND_NONE = -1, PAGE_KIND_NORMAL = 0, PAGE_KIND_KEYBOARD = 1, PAGE_KIND_MENU = 2 };

// The screen's two timers.
enum PageTimerId : int { PAGE_TIMER_CONTROLS = 0, PAGE_TIMER_REFRESH = 1 };

class CPageObj {
 public:
  // A running control timer; controls share the screen's 30 ms tick.
  struct TIMER {
    int id;
    unsigned period;  // milliseconds, never below kMinTimerPeriod
    uint32_t last;    // tick count of the last firing
    CDrawObj* control;
  };
  static constexpr unsigned kMinTimerPeriod = 20;
  static constexpr UINT kControlTick = 30;

  CPageObj(CPageMgr& manager, int kind) : m_manager(manager), m_kind(kind) {}
  virtual ~CPageObj();
  CPageObj(const CPageObj&) = delete;
  CPageObj& operator=(const CPageObj&) = delete;

  // Takes the page record and creates its controls; false when a control is
  // unknown or fails, or the default focus lies outside the controls.
  virtual bool LoadRecord(const PRJ_PAGE& record);
  virtual void Activate(CPageScreen* view, CPageObj* previous);
  virtual void Deactivate(CPageObj* next);
  virtual void SendShowData();
  virtual void SendHideData();
  // Paints the controls that meet `clip` (screen pixels), the earlier ones on top.
  virtual void Paint(IProjGraph* graph, const RECT& clip);
  // Timer 0 runs the control timers, timer 1 the refresh.
  virtual void OnTimer(int id);
  virtual void RefreshFocus();
  virtual void KillFocus();
  virtual void OnCaptureLost();
  virtual void OnTouchMove(int x, int y);
  virtual void OnTouchDown(int x, int y);
  virtual void OnTouchUp(int x, int y);
  virtual void OnKey(int code);

  // Requests the page: show flag and the focus for the next activation (the
  // default focus when null).
  void Show(int flag, CDrawObj* focus);
  CDrawObj* GetControl(int index) const;
  int GetControlCount() const { return static_cast<int>(m_controls.size()); }
  // The first control in record order whose hit test takes the point.
  CDrawObj* ControlAt(int x, int y) const;
  CDrawObj* ControlById(int id) const;
  int ControlIndexOf(const CDrawObj* control) const;
  // False, changing nothing, when the page is not shown or the control is not
  // on it or refuses the focus.
  bool SetFocus(CDrawObj* control);
  bool SetCapture(CDrawObj* control);
  void StartTimer(CDrawObj* control, int id, unsigned period);
  void StopTimer(CDrawObj* control, int id);
  int FindTimer(const CDrawObj* control, int id) const;
  const std::vector<TIMER>& GetTimers() const { return m_timers; }
  void RunTimers();
  // Invalidates the controls whose registers changed, or the whole screen when
  // the brightness changed.
  void Refresh();

  // The focused and capturing controls (only a shown page has them).
  CDrawObj* GetFocus() const;
  CDrawObj* GetCapture() const;
  CPageMgr& GetManager() const { return m_manager; }
  CProjRuntime& GetRuntime() const;
  CPageScreen* GetView() const { return m_view; }
  bool IsShown() const { return m_view != nullptr; }
  int GetShowFlag() const { return m_showFlag; }
  int GetKind() const { return m_kind; }
  int GetId() const { return m_id; }
  CDrawObj* GetDefaultFocus() const { return m_defaultFocus; }
  CDrawObj* GetFocusToRestore() const { return m_restoreFocus; }
  uint32_t GetShowData() const { return m_showData; }
  uint32_t GetHideData() const { return m_hideData; }

 protected:
  bool LoadControls(const PRJ_PAGE& record);

  CPageMgr& m_manager;
  int m_showFlag = 0;
  CPageScreen* m_view = nullptr;
  int m_kind;
  int m_id = -1;
  CDrawObj* m_defaultFocus = nullptr;
  CDrawObj* m_restoreFocus = nullptr;
  std::vector<std::unique_ptr<CDrawObj>> m_controls;
  uint32_t m_showData = kPrjNone32;
  uint32_t m_hideData = kPrjNone32;
  std::vector<TIMER> m_timers;
};

class CPageNormal : public CPageObj {
 public:
  explicit CPageNormal(CPageMgr& manager) : CPageObj(manager, PAGE_KIND_NORMAL) {}
  // The focused control takes the key.
  void OnKey(int code) override;
};

// What opens a keyboard.
struct KeyboardRequest {
  int noTarget = 0;
  int password = 0;  // texts shown as asterisks
  int append = 0;    // typed text goes after the current value
  int precision = -1;
  int address = -1;  // the target register
};

class CKeyboardObj : public CPageObj {
 public:
  explicit CKeyboardObj(CPageMgr& manager) : CPageObj(manager, PAGE_KIND_KEYBOARD) {}
  // Also finds the input box (required) and the limits box.
  bool LoadRecord(const PRJ_PAGE& record) override;
  void Activate(CPageScreen* view, CPageObj* previous) override;
  void Deactivate(CPageObj* next) override;
  // 13 and 27 close; other codes go to the limits box, then the input box.
  void OnKey(int code) override;

  // Not shown when the target register does not exist (a line in the log).
  void Open(const KeyboardRequest& request);
  CDrawObj* GetInput() const { return m_input; }
  CDrawObj* GetLimits() const { return m_limits; }
  CRegObj* GetTarget() const { return m_target; }
  CPageObj* GetOpener() const { return m_opener; }
  const KeyboardRequest& GetRequest() const { return m_request; }

 private:
  // Returns to a normal opener with its focus; otherwise stays shown.
  void Close();

  CDrawObj* m_input = nullptr;
  CDrawObj* m_limits = nullptr;
  CRegObj* m_target = nullptr;
  CPageObj* m_opener = nullptr;
  KeyboardRequest m_request;
};

class CMenuObj : public CPageObj {
 public:
  explicit CMenuObj(CPageMgr& manager) : CPageObj(manager, PAGE_KIND_MENU) {}
  void Activate(CPageScreen* view, CPageObj* previous) override;
  void Deactivate(CPageObj* next) override;
  // Keys are ignored.
  void OnKey(int) override {}
  // After the control under the point, any release returns to a normal opener.
  void OnTouchUp(int x, int y) override;

  void Open(int flag);
  CPageObj* GetOpener() const { return m_opener; }

 private:
  CPageObj* m_opener = nullptr;
  CDrawObj* m_openerFocus = nullptr;
};
