/*
 * Implements the touch buttons of a page: loading each from its record, painting it, and acting on
 * touch, key and timer events. The base class maps touches to a pressed or latched state and calls
 * OnClick, which the derived buttons override to send stored data, change page, enter a key or
 * write a register. Buttons that must see the release take the capture on touch down and undo
 * their pressed state in OnCaptureLost. Register-bound buttons refuse to load without their
 * register, so their later methods use the pointer unchecked.
 */
#include "simcore/drawbuttons.h"

#include <cstring>
#include <string>

#include "simcore/loadlimits.h"
#include "simcore/pagemgr.h"
#include "simcore/pageobj.h"
#include "simcore/projruntime.h"
#include "simcore/regapi.h"
#include "simcore/regobj.h"

// ---- CDrawButtonBase -------------------------------------------------------------

void CDrawButtonBase::Paint(IProjGraph* graph, const RECT&) {
  DrawImageRef(graph, m_rect, (m_head.state & (kPressed | kLatched)) ? m_head.pressed : m_head.released);
}

void CDrawButtonBase::SetPressed(bool on) {
  if (!IsMomentary()) return;
  const uint8_t state = on ? (m_head.state | kPressed) : (m_head.state & ~kPressed);
  if (state == m_head.state) return;
  m_head.state = state;
  Invalidate(true);
}

void CDrawButtonBase::SetLatched(bool on) {
  if (m_head.kind != PRJ_BTN_TOGGLE) return;
  const uint8_t state = on ? (m_head.state | kLatched) : (m_head.state & ~kLatched);
  if (state == m_head.state) return;
  m_head.state = state;
  Invalidate(true);
}

// A momentary button only takes the capture here and clicks on release; a toggle flips its latch
// and clicks at once.
void CDrawButtonBase::OnTouchDown(int, int) {
  if (IsMomentary()) {
    SetPressed(true);
    TakeCapture();
    TakeFocus();
  } else if (m_head.kind == PRJ_BTN_TOGGLE) {
    SetLatched(!(m_head.state & kLatched));
    TakeFocus();
    OnClick();
  }
}

void CDrawButtonBase::OnTouchUp(int, int) {
  // A release counts only for the button that still holds the capture, so losing it in between
  // cancels the click.
  if (GetCapture() != this) return;
  DropCapture();
  OnClick();
}

void CDrawButtonBase::OnCaptureLost() { SetPressed(false); }

bool CDrawButtonBase::OnKey(int code) {
  if (code == 13 || code == 48) OnClick();
  return true;
}

// ---- CDrawLinkButton -------------------------------------------------------------

bool CDrawLinkButton::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  // LoadButton fills m_detail, so it must run before the data offset is used.
  if (!LoadButton(runtime, record, m_detail, DRAW_KIND_LINK_BUTTON)) return false;
  LoadSendDataBlock(MainData(runtime), m_detail.data);
  return true;
}

void CDrawLinkButton::OnTouchDown(int, int) {
  SetPressed(true);
  TakeCapture();
  TakeFocus();
  // With trigger 0 the button acts on the press, or once the hold time has run. Otherwise the hold
  // time only arms it, at once when hold is 0, and the release decides.
  m_armed = false;
  if (m_head.trigger == 0) {
    if (m_head.hold == 0)
      OnClick();
    else
      StartTimer(0, m_head.hold);
  } else if (m_head.hold == 0) {
    m_armed = true;
  } else {
    StartTimer(0, m_head.hold);
  }
}

void CDrawLinkButton::OnTimer(int id) {
  if (id != 0) return;
  // Stopping the timer first makes the hold act once per press.
  StopTimer(0);
  if (m_head.trigger == 0)
    OnClick();
  else
    m_armed = true;
}

void CDrawLinkButton::OnTouchUp(int, int) {
  if (GetCapture() != this) return;
  DropCapture();
  // m_armed is still valid here because OnCaptureLost does not reset it. A release before the hold
  // time ends finds it false.
  if (m_head.trigger == 1 && m_armed) OnClick();
}

void CDrawLinkButton::OnCaptureLost() {
  StopTimer(0);
  SetPressed(false);
}

void CDrawLinkButton::OnClick() {
  if (!m_page) return;
  // The stored data goes out before any page change; a button without a target page only sends.
  if (m_detail.data != kPrjNone32) m_page->GetRuntime().SendStoredData(m_detail.data);
  if (m_detail.target == kPrjNone16) return;
  CPageMgr& pages = m_page->GetManager();
  CPageObj* target = pages.GetAll().GetAt(m_detail.target);
  if (!target) return;
  if (pages.IsNormalPage(target))
    SetCurrentPage(target->GetId(), TRUE);
  else
    pages.RequestMenu(target, 0);
}

// ---- CDrawKeyButton --------------------------------------------------------------

namespace {

// Shared by all key buttons, so the caps state outlives a page change; OnPageShown brings the
// latch of a newly shown caps key into line with it.
bool g_caps = false;
constexpr int kCapsKey = 20;
constexpr int kPinyinKey = 0xFFFF;

}  // namespace

bool CDrawKeyButton::IsCaps() { return g_caps; }
void CDrawKeyButton::SetCaps(bool on) { g_caps = on; }

bool CDrawKeyButton::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  return LoadButton(runtime, record, m_detail, DRAW_KIND_KEY_BUTTON);
}

void CDrawKeyButton::OnPageShown(CPageScreen*) {
  // In a key button the hold field carries a key code, not a delay; 0 means the character pair in
  // the detail is used.
  if (m_head.hold == kCapsKey) SetLatched(g_caps);
  if (m_head.hold == kPinyinKey) SetLatched(false);
}

void CDrawKeyButton::OnClick() {
  if (!m_page) return;
  if (m_head.hold != 0) {
    // OnTouchDown flips the latch before it calls OnClick, so the latch already shows the new caps
    // state.
    if (m_head.hold == kCapsKey) g_caps = (m_head.state & kLatched) != 0;
    m_page->OnKey(m_head.hold);
    return;
  }
  // Two bytes form one code, low byte first: 0xB0 followed by 0xA1 gives 0xA1B0.
  const uint8_t* c = g_caps ? m_detail.upper : m_detail.lower;
  m_page->OnKey(c[0] | (c[1] << 8));
}

// ---- CDrawCheckButton ------------------------------------------------------------

bool CDrawCheckButton::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  // The detail is read first because it names the register; a missing register refuses the record.
  if (!ReadDetail(runtime, record, m_detail)) return false;
  m_reg = RegByIndex(m_detail.reg);
  return m_reg && LoadButton(runtime, record, m_detail, DRAW_KIND_CHECK_BUTTON);
}

void CDrawCheckButton::Paint(IProjGraph* graph, const RECT&) {
  unsigned value;
  if (m_reg->GetUInt(&value) < 0) return;
  // The picture follows the register, not the touch, so a write from elsewhere that changes the
  // value also changes the picture.
  DrawImageRef(graph, m_rect, value == m_detail.value ? m_head.pressed : m_head.released);
}

void CDrawCheckButton::OnTouchDown(int, int) {
  // Writes the button's own value, so touching a checked button again leaves it checked.
  if (m_head.kind == PRJ_BTN_TOGGLE) m_reg->SetUInt(m_detail.value, TRUE);
}

bool CDrawCheckButton::IsDirty() { return m_reg->IsChanged(); }
void CDrawCheckButton::ClearDirty() { m_reg->ClearChanged(); }

// ---- CDrawSpinButton -------------------------------------------------------------

bool CDrawSpinButton::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_detail)) return false;
  m_reg = RegByIndex(m_detail.reg);
  return m_reg && LoadButton(runtime, record, m_detail, DRAW_KIND_SPIN_BUTTON);
}

void CDrawSpinButton::OnClick() {
  // Without wrap, a step that would leave the range is refused whole, not clamped: range 0 to 10,
  // value 8 and step 5 write nothing.
  if (!m_detail.wrap) {
    constexpr double kSlack = 2.22e-16;
    double value, min, max;
    if (m_reg->GetDouble(&value) < 0 || m_reg->GetRangeDouble(&min, &max) < 0) return;
    const double next = value + m_detail.step;
    if (next > max + kSlack || next < min - kSlack) return;
  }
  m_reg->AddFloat(m_detail.step, m_detail.wrap ? TRUE : FALSE, TRUE);
}

// ---- CDrawAssignButton -----------------------------------------------------------

bool CDrawAssignButton::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_detail)) return false;
  m_target = RegByIndex(m_detail.target);
  m_main = MainData(runtime);
  std::span<const uint8_t> text;  // checked now, read when the button acts
  if (m_detail.source == PRJ_ASSIGN_FIXED && m_detail.valueType == PRJ_REG_TYPE_STR)
    LoadTextBlock(m_main, m_detail.value, text);
  return m_target && LoadButton(runtime, record, m_detail, DRAW_KIND_ASSIGN_BUTTON);
}

void CDrawAssignButton::OnClick() {
  // The same 32 raw bits are read according to valueType: 0xFF writes -1 as S8 but 255 as U8.
  const uint32_t v = m_detail.value;
  switch (m_detail.source) {
    case PRJ_ASSIGN_FIXED:
      switch (m_detail.valueType) {
        case PRJ_REG_TYPE_S8: m_target->SetInt(static_cast<int8_t>(v), TRUE); break;
        case PRJ_REG_TYPE_S16: m_target->SetInt(static_cast<int16_t>(v), TRUE); break;
        case PRJ_REG_TYPE_S32: m_target->SetInt(static_cast<int32_t>(v), TRUE); break;
        case PRJ_REG_TYPE_U8: m_target->SetUInt(v & 0xFF, TRUE); break;
        case PRJ_REG_TYPE_U16: m_target->SetUInt(v & 0xFFFF, TRUE); break;
        case PRJ_REG_TYPE_U32: m_target->SetUInt(v, TRUE); break;
        case PRJ_REG_TYPE_R32: {
          float f;
          // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0.
          std::memcpy(&f, &v, sizeof f);
          m_target->SetFloat(f, TRUE);
          break;
        }
        case PRJ_REG_TYPE_STR: {
          // A text record that is missing writes nothing.
          std::span<const uint8_t> text;
          if (!PrjReadString(m_main, v, text)) break;
          // The span has a length but need not end in a zero, so the string copy supplies the
          // terminator.
          m_target->SetString(std::string(text.begin(), text.end()).c_str(), TRUE);
          break;
        }
        default: break;
      }
      break;
    case PRJ_ASSIGN_REG:
      // The low 16 bits are a register index; if no such register exists, the target keeps its
      // value.
      if (CRegObj* source = RegByIndex(v & 0xFFFF)) m_target->CopyFrom(source, TRUE);
      break;
    case PRJ_ASSIGN_KEYBOARD: {
      if (!m_page) break;
      CPageMgr& pages = m_page->GetManager();
      KeyboardRequest request;
      // Nothing is written here; the request only tells the keyboard page which register it is
      // for.
      request.address = m_target->Address();
      pages.RequestKeyboard(pages.GetAll().GetAt(v & 0xFFFF), request);
      break;
    }
    default: break;
  }
}

// ---- CDrawInchingButton ----------------------------------------------------------

bool CDrawInchingButton::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!LoadButton(runtime, record, m_detail, DRAW_KIND_INCHING_BUTTON)) return false;
  for (uint32_t data : {m_detail.press, m_detail.release, m_detail.repeat}) LoadSendDataBlock(MainData(runtime), data);
  return true;
}

void CDrawInchingButton::Send(uint32_t offset) {
  if (offset != kPrjNone32 && m_page) m_page->GetRuntime().SendStoredData(offset);
}

void CDrawInchingButton::OnTouchDown(int, int) {
  SetPressed(true);
  TakeCapture();
  TakeFocus();
  Send(m_detail.press);
  // OnTimer does not stop this timer, so the repeat data goes out at each interval until the
  // capture is lost.
  if (m_detail.repeat != kPrjNone32) StartTimer(0, m_detail.interval);
}

void CDrawInchingButton::OnTimer(int id) {
  if (id == 0) Send(m_detail.repeat);
}

void CDrawInchingButton::OnCaptureLost() {
  SetPressed(false);
  // Sent from here rather than from OnTouchUp, so the release data also follows when the capture
  // ends without a touch up.
  Send(m_detail.release);
  if (m_detail.repeat != kPrjNone32) StopTimer(0);
}

// ---- CDrawBitButton --------------------------------------------------------------

bool CDrawBitButton::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_detail)) return false;
  m_reg = RegByIndex(m_detail.reg);
  if (!m_reg) return false;
  // Sets the kind and calls LoadCommon itself instead of LoadButton, as this button keeps its
  // pictures in its own detail.
  m_kind = DRAW_KIND_BIT_BUTTON;
  return LoadCommon(record);
}

void CDrawBitButton::Paint(IProjGraph* graph, const RECT&) {
  unsigned value;
  if (m_reg->GetUInt(&value) < 0) return;
  // Every bit of the mask must be set to show the pressed picture: mask 0x06 with value 0x02 shows
  // the released one.
  DrawImageRef(graph, m_rect, (value & m_detail.mask) == m_detail.mask ? m_detail.pressed : m_detail.released);
}

void CDrawBitButton::Operate() {
  unsigned value;
  if (m_reg->GetUInt(&value) < 0) return;
  const unsigned mask = m_detail.mask;
  switch (m_detail.operation) {
    case PRJ_BIT_CLEAR: value &= ~mask; break;
    // A partly set mask counts as clear: with mask 0x06, value 0x02 becomes 0x06, and the next
    // toggle gives 0x00.
    case PRJ_BIT_TOGGLE: value = (value & mask) == mask ? value & ~mask : value | mask; break;
    // Covers the momentary operation too, whose bits OnCaptureLost clears again.
    default: value |= mask; break;
  }
  m_reg->SetUInt(value, TRUE);
}

void CDrawBitButton::OnTouchDown(int, int) {
  Operate();
  TakeFocus();
  if (m_detail.operation == PRJ_BIT_MOMENTARY) TakeCapture();
}

void CDrawBitButton::OnTouchUp(int, int) {
  if (GetCapture() == this) DropCapture();
}

void CDrawBitButton::OnCaptureLost() {
  if (m_detail.operation != PRJ_BIT_MOMENTARY) return;
  unsigned value;
  // The register is read afresh, so changes made to its other bits during the press survive.
  if (m_reg->GetUInt(&value) >= 0) m_reg->SetUInt(value & ~m_detail.mask, TRUE);
}

bool CDrawBitButton::OnKey(int code) {
  if (code == 13 || code == 48) Operate();
  return true;
}

bool CDrawBitButton::IsDirty() { return m_reg->IsChanged(); }
void CDrawBitButton::ClearDirty() { m_reg->ClearChanged(); }
