/*
 * Runs a page through its life: loading its controls, being shown and hidden, painting, input and
 * timers. Show and Open only note what is wanted and broadcast EVT_SHOW_PAGE; the screen answers
 * by calling Deactivate on the old page and then Activate on the new one. While a page has a view,
 * the screen sends it touches and timer ticks. Keyboards and menus add an opener, the page they
 * return to when done. Focus and capture live in the manager, so they must be released before
 * another page takes over.
 */
#include "simcore/pageobj.h"

#include "modelcore/core/eventlib.h"
#include "modelcore/graphics/dib.h"
#include "modelcore/interfaces/graph.h"
#include "simcore/drawkeyboard.h"
#include "simcore/drawobj.h"
#include "simcore/loadlimits.h"
#include "simcore/logmgr.h"
#include "simcore/pagemgr.h"
#include "simcore/pagescreen.h"
#include "simcore/projruntime.h"
#include "simcore/regapi.h"
#include "simcore/simevents.h"
#include "simcore/simstrings.h"

namespace {

// The register whose change makes Refresh repaint the whole screen.
constexpr int kBrightness = 0xFF01;

}  // namespace

CPageObj::~CPageObj() = default;

CProjRuntime& CPageObj::GetRuntime() const { return *m_manager.GetRuntime(); }

CDrawObj* CPageObj::GetFocus() const { return m_manager.Focus(); }

CDrawObj* CPageObj::GetCapture() const { return m_manager.Capture(); }

// ---- Loading ---------------------------------------------------------------------

bool CPageObj::LoadRecord(const PRJ_PAGE& record) {
  // Set first, because the messages LoadControls logs name the page by it.
  m_id = record.id;
  if (record.ctrlCount == 0 || record.firstCtrl == kPrjNone32) return true;
  if (!LoadControls(record)) return false;
  if (record.defaultCtrl != kPrjNone16) {
    // The default is an index into the page's controls, not a control id. An index out of range
    // fails the load, while kPrjNone16 leaves the page without a default focus.
    m_defaultFocus = GetControl(record.defaultCtrl);
    if (!m_defaultFocus) return false;
  }
  const CPrjBytes main = GetRuntime().GetMainData().View();
  // Checked now, sent when the page is shown and hidden.
  LoadSendDataBlock(main, record.showData);
  LoadSendDataBlock(main, record.hideData);
  m_showData = record.showData;
  m_hideData = record.hideData;
  return true;
}

bool CPageObj::LoadControls(const PRJ_PAGE& record) {
  CProjRuntime& runtime = GetRuntime();
  const CPrjBytes main = runtime.GetMainData().View();
  m_controls.reserve(record.ctrlCount);
  for (uint32_t i = 0; i < record.ctrlCount; ++i) {
    PRJ_CTRL ctrl;
    // A record outside the main data is a control that cannot load.
    const bool read = main.Read(static_cast<uint64_t>(record.firstCtrl) + i * sizeof(PRJ_CTRL), ctrl);
    // An unreadable record gives null too, but skips the "Unrecognized" message and is reported
    // below with control id -1.
    std::unique_ptr<CDrawObj> control = read ? CreateDrawObj(main, ctrl) : nullptr;
    if (read && !control) {
      m_manager.Log().LogFormat(LOG_NOTE, QStringLiteral("Unrecognized control in page id(%d), control id(%d)\r\n"),
                                m_id, static_cast<int>(ctrl.id));
      return false;
    }
    // The control gets its page before it loads, so the link is already there during LoadRecord.
    if (control) control->SetPage(this);
    if (!control || !control->LoadRecord(runtime, ctrl)) {
      m_manager.Log().LogFormat(LOG_NOTE, QStringLiteral("Error loading control in page id(%d), control id(%d)\r\n"),
                                m_id, read ? static_cast<int>(ctrl.id) : -1);
      return false;
    }
    m_controls.push_back(std::move(control));
  }
  return true;
}

// ---- Showing -------------------------------------------------------------------------

void CPageObj::Show(int flag, CDrawObj* focus) {
  // Flag and focus are stored before the broadcast because Activate reads them. Without a focus
  // given, the page's default is used.
  m_showFlag = flag;
  m_restoreFocus = focus ? focus : m_defaultFocus;
  m_manager.Events().Broadcast(EVT_SHOW_PAGE, reinterpret_cast<ULONG_PTR>(this), 0);
}

void CPageObj::Activate(CPageScreen* view, CPageObj*) {
  // The view comes first: SetFocus refuses to work without one, and control timers need it to
  // start ticking.
  m_view = view;
  for (const auto& control : m_controls) control->OnPageShown(view);
  // Timers started while the page was hidden were only recorded, so their tick begins here.
  if (!m_timers.empty() && m_view) m_view->StartTimer(PAGE_TIMER_CONTROLS, kControlTick);
  // With a nonzero flag the page is shown without giving any control the focus.
  if (!m_showFlag) SetFocus(m_restoreFocus);
  m_restoreFocus = nullptr;
  SendShowData();
}

void CPageObj::Deactivate(CPageObj* next) {
  if (!m_view) return;
  // Remembered before it is cleared, so that a keyboard or menu shown next can ask for it in its
  // Activate. Focus and capture are both released while m_view is still set, since SetFocus and
  // SetCapture do nothing without it.
  m_restoreFocus = GetFocus();
  if (m_restoreFocus) SetFocus(nullptr);
  if (GetCapture()) SetCapture(nullptr);
  for (const auto& control : m_controls) control->OnPageHidden();
  // The tick is left running when the next page has timers of its own.
  if (!next || next->m_timers.empty()) m_view->StopTimer(PAGE_TIMER_CONTROLS);
  m_view = nullptr;
  m_showFlag = 0;
  SendHideData();
}

void CPageObj::SendShowData() { GetRuntime().SendStoredData(m_showData); }

void CPageObj::SendHideData() { GetRuntime().SendStoredData(m_hideData); }

// ---- Painting and refresh -------------------------------------------------------------

void CPageObj::Paint(IProjGraph* graph, const RECT& clip) {
  // Only a nonzero flag fills the background; otherwise the controls are drawn over what the frame
  // already holds.
  if (m_showFlag) {
    graph->SetClipRect(&clip);
    graph->FillRect(m_view ? m_view->GetWindowColor() : 0xFFFFFFFF, &clip);
  }
  // Painted from last to first, so the first control ends up on top. ControlAt searches from the
  // first, so a touch on overlapping controls reaches the one seen on top.
  for (auto it = m_controls.rbegin(); it != m_controls.rend(); ++it) {
    RECT part;
    if (!IntersectRect(&part, &clip, &(*it)->GetRect())) continue;
    graph->SetClipRect(&part);
    (*it)->Paint(graph, part);
  }
}

void CPageObj::Refresh() {
  if (!m_view) return;
  // Brightness affects all pixels, so everything is invalidated. The controls' dirty marks stay
  // set for the next refresh.
  if (RegIsChanged(kBrightness)) {
    RegClearChanged(kBrightness);
    m_view->InvalidateAll(true, false);
    return;
  }
  // One rectangle spans all dirty controls: 10 by 10 controls at (0,0) and (90,90) invalidate 100
  // by 100.
  RECT dirty{};
  for (const auto& control : m_controls)
    if (control->IsDirty()) UnionRect(&dirty, &dirty, &control->GetRect());
  for (const auto& control : m_controls) control->ClearDirty();
  if (!IsRectEmpty(dirty)) m_view->InvalidateScreen(dirty, false, false);
}

void CPageObj::OnTimer(int id) {
  if (id == PAGE_TIMER_CONTROLS)
    RunTimers();
  else if (id == PAGE_TIMER_REFRESH)
    Refresh();
}

// ---- Focus and capture ---------------------------------------------------------------------

bool CPageObj::SetFocus(CDrawObj* control) {
  if (!m_view) return false;
  CDrawObj*& focus = m_manager.Focus();
  if (control == focus) return true;
  // A control of another page, or one that cannot take the focus, is refused before the old one
  // hears anything. Null is accepted and clears the focus.
  if (control && (ControlIndexOf(control) < 0 || !control->CanFocus())) return false;
  CDrawObj* old = focus;
  if (old) old->OnKillFocus();
  focus = control;
  if (control) control->OnSetFocus();
  return true;
}

void CPageObj::KillFocus() {
  // Unlike SetFocus, this works without a view.
  CDrawObj*& focus = m_manager.Focus();
  if (!focus) return;
  CDrawObj* old = focus;
  old->OnKillFocus();
  focus = nullptr;
}

void CPageObj::RefreshFocus() {
  if (CDrawObj* focus = m_manager.Focus()) focus->OnSetFocus();
}

bool CPageObj::SetCapture(CDrawObj* control) {
  if (!m_view) return false;
  if (control == m_manager.Capture()) return true;
  // Must come before the new capture is stored: the release leads back to this page's
  // OnCaptureLost, which clears the manager's capture.
  if (m_view->HasMouse()) m_view->ReleaseMouse();  // the old control hears OnCaptureLost
  m_manager.Capture() = control;
  if (control) m_view->TakeMouse();
  return true;
}

void CPageObj::OnCaptureLost() {
  CDrawObj* old = m_manager.Capture();
  if (old) old->OnCaptureLost();
  m_manager.Capture() = nullptr;
}

// ---- Touches and keys ----------------------------------------------------------------------

void CPageObj::OnTouchDown(int x, int y) {
  if (!IsTouchEnabled() || !m_view) return;
  // A capturing control gets the touch even when the point lies outside it.
  CDrawObj* target = GetCapture() ? GetCapture() : ControlAt(x, y);
  if (target) target->OnTouchDown(x, y);
}

void CPageObj::OnTouchUp(int x, int y) {
  if (!m_view) return;
  // No IsTouchEnabled test here, so a press begun before touch was disabled can still end.
  CDrawObj* target = GetCapture() ? GetCapture() : ControlAt(x, y);
  if (target) target->OnTouchUp(x, y);
}

void CPageObj::OnTouchMove(int x, int y) {
  if (CDrawObj* capture = GetCapture(); capture && m_view) capture->OnTouchMove(x, y);
}

void CPageObj::OnKey(int) {}

void CPageNormal::OnKey(int code) {
  if (m_view && GetFocus()) GetFocus()->OnKey(code);
}

// ---- Controls ----------------------------------------------------------------------------------

CDrawObj* CPageObj::GetControl(int index) const {
  return index >= 0 && index < GetControlCount() ? m_controls[static_cast<size_t>(index)].get() : nullptr;
}

CDrawObj* CPageObj::ControlAt(int x, int y) const {
  for (const auto& control : m_controls)
    if (control->HitTest({x, y})) return control.get();
  return nullptr;
}

CDrawObj* CPageObj::ControlById(int id) const {
  for (const auto& control : m_controls)
    if (control->GetId() == id) return control.get();
  return nullptr;
}

int CPageObj::ControlIndexOf(const CDrawObj* control) const {
  for (size_t i = 0; i < m_controls.size(); ++i)
    if (m_controls[i].get() == control) return static_cast<int>(i);
  return -1;
}

// ---- Control timers ------------------------------------------------------------------------------

int CPageObj::FindTimer(const CDrawObj* control, int id) const {
  for (size_t i = 0; i < m_timers.size(); ++i)
    if (m_timers[i].control == control && m_timers[i].id == id) return static_cast<int>(i);
  return -1;
}

void CPageObj::StartTimer(CDrawObj* control, int id, unsigned period) {
  if (!control || ControlIndexOf(control) < 0) return;
  // A timer already running for this control and id keeps its period and last tick; starting it
  // again changes nothing.
  if (FindTimer(control, id) < 0) m_timers.push_back({id, std::max(period, kMinTimerPeriod), m_manager.Now(), control});
  if (m_view) m_view->StartTimer(PAGE_TIMER_CONTROLS, kControlTick);
}

void CPageObj::StopTimer(CDrawObj* control, int id) {
  const int i = FindTimer(control, id);
  if (i >= 0) m_timers.erase(m_timers.begin() + i);
}

void CPageObj::RunTimers() {
  // Backwards, and checked against the array after every call: a control may
  // stop its own or other timers, or switch the page, while it runs.
  for (size_t i = m_timers.size(); i-- > 0;) {
    if (!m_view) return;
    // If the call for index 2 of three timers removes two of them, index 1 is now past the end and
    // is skipped, and index 0 still runs.
    if (i >= m_timers.size()) continue;
    TIMER& timer = m_timers[i];
    const uint32_t now = m_manager.Now();
    // The unsigned difference survives the clock's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (now - timer.last < timer.period) continue;
    // Updated before the call, because OnTimer may erase this entry and leave the reference
    // dangling.
    timer.last = now;
    timer.control->OnTimer(timer.id);
  }
}

// ---- Keyboards ---------------------------------------------------------------------------------------

bool CKeyboardObj::LoadRecord(const PRJ_PAGE& record) {
  if (!CPageObj::LoadRecord(record)) return false;
  for (const auto& control : m_controls) {
    if (control->GetKind() == DRAW_KIND_KB_INPUT && !m_input) m_input = control.get();
    if (control->GetKind() == DRAW_KIND_KB_LIMITS && !m_limits) m_limits = control.get();
  }
  // An input control is required, since Activate uses m_input without a null test. The limits
  // control is optional, and the first of each kind is taken.
  if (m_input) return true;
  CStringTableScope strings(&SimStringTable());
  m_manager.Log().LogTextId(LOG_NOTE, IDS_KEYBOARD_NO_INPUT, m_id);
  return false;
}

void CKeyboardObj::Open(const KeyboardRequest& request) {
  if (request.noTarget) {
    // Flag 1 opens the keyboard with no register behind it; OnKey then ignores keys and Activate
    // records no opener.
    m_showFlag = 1;
    m_request = KeyboardRequest{1, 0, 0, -1, -1};
    m_target = nullptr;
  } else {
    CRegObj* target = GetRuntime().GetRegisters().Find(request.address);
    // An unknown address returns before any state is changed or a page switch is requested.
    if (!target) {
      CStringTableScope strings(&SimStringTable());
      m_manager.Log().LogTextId(LOG_NOTE, IDS_BAD_REG_ADDRESS, request.address);
      return;
    }
    m_showFlag = 0;
    m_request = request;
    m_target = target;
  }
  m_opener = nullptr;
  m_manager.Events().Broadcast(EVT_SHOW_PAGE, reinterpret_cast<ULONG_PTR>(this), 0);
}

void CKeyboardObj::Activate(CPageScreen* view, CPageObj* previous) {
  CPageObj::Activate(view, previous);
  if (!m_showFlag && previous) {
    // Stored after the base Activate, which sets m_restoreFocus to null. Here it holds the
    // opener's focus, for Close to give back.
    m_opener = previous;
    m_restoreFocus = previous->GetFocusToRestore();
  }
  if (m_limits) static_cast<CDrawKeyboardLimits*>(m_limits)->SetRange(m_target, m_request.precision);
  static_cast<CDrawKeyboardInput*>(m_input)->Start(m_target, m_request.precision, m_request.password != 0,
                                                   m_request.append != 0);
}

void CKeyboardObj::Deactivate(CPageObj* next) {
  CPageObj::Deactivate(next);
  if (m_limits) static_cast<CDrawKeyboardLimits*>(m_limits)->SetPinyin(false);
  // The target and request belong to one opening only and are dropped when the keyboard is hidden.
  m_target = nullptr;
  m_opener = nullptr;
  m_request = KeyboardRequest{};
}

void CKeyboardObj::OnKey(int code) {
  if (!m_view || m_showFlag) return;
  if (code == 13 || code == 27) {
    auto* input = static_cast<CDrawKeyboardInput*>(m_input);
    // Enter (13) writes the text to the register only if it was edited; Escape (27) drops it. The
    // text must be read before ClearText.
    if (code == 13 && m_target && input->IsEdited()) m_target->SetFromText(CDrawKeyboardInput::GetText(), TRUE);
    input->ClearText();
    Close();
    return;
  }
  if (code == 0xFFFF) {
    if (m_limits)
      static_cast<CDrawKeyboardLimits*>(m_limits)->SetPinyin(!static_cast<CDrawKeyboardLimits*>(m_limits)->IsPinyin());
    return;
  }
  // The limits control sees the key first, and one it handles never reaches the input.
  if (m_limits && m_limits->OnKey(code)) return;
  if (m_input) m_input->OnKey(code);
}

void CKeyboardObj::Close() {
  // Only a normal page is reopened. A null focus makes Show fall back to that page's default.
  if (m_opener && m_opener->GetKind() == PAGE_KIND_NORMAL) m_opener->Show(0, m_restoreFocus);
}

// ---- Menus ---------------------------------------------------------------------------------------------

void CMenuObj::Open(int flag) {
  m_showFlag = flag;
  m_restoreFocus = m_defaultFocus;
  m_manager.Events().Broadcast(EVT_SHOW_PAGE, reinterpret_cast<ULONG_PTR>(this), 0);
}

void CMenuObj::Activate(CPageScreen* view, CPageObj* previous) {
  CPageObj::Activate(view, previous);
  // A menu shown with a nonzero flag gets no opener, so touches do not close it.
  if (m_showFlag || !previous) return;
  m_opener = previous;
  m_openerFocus = previous->GetFocusToRestore();
}

void CMenuObj::Deactivate(CPageObj* next) {
  CPageObj::Deactivate(next);
  m_opener = nullptr;
  m_openerFocus = nullptr;
}

void CMenuObj::OnTouchUp(int x, int y) {
  // The touched control acts first. If it switches the page, Deactivate clears m_view and
  // m_opener, and the return below is skipped. Otherwise a release anywhere goes back to the
  // opener.
  CPageObj::OnTouchUp(x, y);
  if (m_view && m_opener && m_opener->GetKind() == PAGE_KIND_NORMAL) m_opener->Show(0, m_openerFocus);
}
