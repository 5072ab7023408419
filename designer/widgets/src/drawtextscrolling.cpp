/*
 * Models the scrolling text widget in the designer, whose content depends on two register
 * references, one for the text and one for the scroll distance. Drawing shows a placeholder until
 * both are bound. Load and Save pass the state through a persist record that holds registers as
 * addresses. Direction and interval setters record their own undo step, and interactive register
 * picks and clears do so through RecordReg, while the setters that take an address only bind,
 * repaint and mark.
 */
#include "widgets/drawtextscrolling.h"

#include "document/drawobjkinds.h"
#include "document/sudoscope.h"
#include "modelcore/project/textpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawtextscrollingprop.h"
#include "widgets/sudotextscrollingrd.h"
#include "widgets/widgetkinds.h"

namespace {

// Draw passes one less than this, 1023, as the length limit for the formatted value.
constexpr UINT kScrollingValueChars = 1024;

}  // namespace

CDrawTextScrolling::CDrawTextScrolling(int x, int y) {
  m_nType = DRAWOBJ_TEXT_SCROLLING;
  m_pPageClass = &CDrawTextScrollingProp::staticMetaObject;
  // Both references start without a register, so a new widget shows the distance placeholder until
  // one is bound.
  m_regText.Set(kTextTypes, nullptr, &m_owner);
  m_regDistance.Set(kDistanceTypes, nullptr, &m_owner);
  m_nBkMode = kBkTransparent;
  m_crText = GetLastColor();
  m_crBk = 0xFFFFFFFF;
  InitRectAt(x, y);
}

int CDrawTextScrolling::GetRegTextAddress() const { return RegAddressOf(m_regText); }
int CDrawTextScrolling::GetRegDistanceAddress() const { return RegAddressOf(m_regDistance); }

void CDrawTextScrolling::Load(const CVelXmlNode& item) {
  CDrawTextScrollingPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  LoadTextBase(persist);
  m_nInterval = persist.m_nInterval;
  m_nDirection = persist.m_nDirection;
  BindRegAddress(m_regText, persist.m_nRegText);
  BindRegAddress(m_regDistance, persist.m_nRegDistance);
}

void CDrawTextScrolling::Save(CVelXmlNode& item) {
  CDrawTextScrollingPersist persist;
  SaveCommon(persist);
  SaveTextBase(persist);
  persist.m_nRegText = GetRegTextAddress();
  persist.m_nRegDistance = GetRegDistanceAddress();
  persist.m_nInterval = m_nInterval;
  persist.m_nDirection = m_nDirection;
  persist.Save(item);
}

void CDrawTextScrolling::Draw(CDrawCtx& ctx) {
  const RECT& rect = GetRect();
  // Distance is tested first, so with both registers missing the hint asks for the distance.
  if (!m_regDistance.GetReg()) {
    DrawPlaceholder(ctx, rect, kStrScrollNeedDistance);
    return;
  }
  if (!m_regText.GetReg()) {
    DrawPlaceholder(ctx, rect, kStrScrollNeedText);
    return;
  }
  DrawBackground(ctx, &rect, TRUE);
  QString text;
  m_regText.GetReg()->FormatValue(text, kScrollingValueChars - 1, -1);
  DrawText(ctx, &rect, m_crText, text, static_cast<int>(text.size()), FALSE);
}

// Starting opens the text register chooser; the scope is opened first so that a pair pushed by
// RecordReg falls inside it. Stopping does nothing, and both cases return 1.
BOOL CDrawTextScrolling::Activate(BOOL start) {
  if (start) {
    sudo::SudoScope scope;
    ChooseRegText();
  }
  return 1;
}

int CDrawTextScrolling::GetRegisterText(QString& text) {
  // Distance comes before text in the output, and the count passed below must match this array.
  const int addresses[] = {GetRegDistanceAddress(), GetRegTextAddress()};
  return FormatRegAddrs(text, addresses, 2);
}

void CDrawTextScrolling::Changed(UINT mask) {
  Invalidate();
  MarkChanged(mask);
}

void CDrawTextScrolling::SetRegOf(CRegRef& ref, int address, UINT mask) {
  // Addresses are compared, not references, so setting the address already bound neither repaints
  // nor marks a change.
  if (RegAddressOf(ref) == address) return;
  BindRegAddress(ref, address);
  Changed(mask);
}

void CDrawTextScrolling::SetRegText(int address) { SetRegOf(m_regText, address, SCROLL_CHANGED_REG_TEXT); }

void CDrawTextScrolling::SetRegDistance(int address) { SetRegOf(m_regDistance, address, SCROLL_CHANGED_REG_DISTANCE); }

void CDrawTextScrolling::SetDirection(int direction) {
  // Leaving early here keeps a repeated choice of the same direction from adding an undo step.
  if (direction == m_nDirection) return;
  AssignRecorded<sudo::TextScrollingRd>(this, SCROLL_CHANGED_DIRECTION, [&] { m_nDirection = direction; });
  Changed(SCROLL_CHANGED_DIRECTION);
}

BOOL CDrawTextScrolling::SetInterval(int ms) {
  // FALSE means out of range only; both bounds are accepted, and an unchanged value returns TRUE
  // without being recorded or marked.
  if (ms < kMinInterval || ms > kMaxInterval) return FALSE;
  if (ms == m_nInterval) return TRUE;
  AssignRecorded<sudo::TextScrollingRd>(this, SCROLL_CHANGED_INTERVAL, [&] { m_nInterval = ms; });
  Changed(SCROLL_CHANGED_INTERVAL);
  return TRUE;
}

// Runs after the reference has changed, so the caller must pass the old address. Going from
// address 100 to 200 pushes one record with 100 and one with 200. If the address is the same
// nothing is pushed, yet the change is still marked and repainted.
void CDrawTextScrolling::RecordReg(const CRegRef& ref, int before, UINT mask) {
  const int now = RegAddressOf(ref);
  if (before != now && IsRecording())
    sudo::PushPair(new sudo::TextScrollingRd(this, mask, before), new sudo::TextScrollingRd(this, mask, now));
  Changed(mask);
}

void CDrawTextScrolling::Choose(CRegRef& ref, UINT mask) {
  // Read before Choose, which changes the reference in place; afterwards the old address would be
  // lost. A false result ends here with nothing recorded.
  const int before = RegAddressOf(ref);
  if (!ref.Choose()) return;
  RecordReg(ref, before, mask);
}

void CDrawTextScrolling::Unbind(CRegRef& ref, UINT mask) {
  // Clearing an unbound reference is a no-op, so it leaves no record and no change mark.
  if (!ref.GetReg()) return;
  const int before = RegAddressOf(ref);
  ref.Clear();
  RecordReg(ref, before, mask);
}

void CDrawTextScrolling::ChooseRegText() { Choose(m_regText, SCROLL_CHANGED_REG_TEXT); }
void CDrawTextScrolling::ChooseRegDistance() { Choose(m_regDistance, SCROLL_CHANGED_REG_DISTANCE); }
void CDrawTextScrolling::ClearRegText() { Unbind(m_regText, SCROLL_CHANGED_REG_TEXT); }
void CDrawTextScrolling::ClearRegDistance() { Unbind(m_regDistance, SCROLL_CHANGED_REG_DISTANCE); }
