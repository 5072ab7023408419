/*
 * Holds the design-time settings of the timer widget; no timing happens here, and the widget is
 * drawn as a fixed hint. Setters ignore a value equal to the current one and otherwise mark the
 * change. They record no undo step themselves: the property page wraps them in RecordChange for
 * that.
 */
#include "widgets/drawtimer1.h"

#include "document/drawobjkinds.h"
#include "modelcore/project/timerpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawtimer1prop.h"
#include "widgets/widgetkinds.h"

CDrawTimer1::CDrawTimer1(int x, int y) {
  m_nType = DRAWOBJ_TIMER1;
  m_pPageClass = &CDrawTimer1Prop::staticMetaObject;
  m_reg.Set(kRegTypes, nullptr, &m_owner);
  InitRectAt(x, y);
}

int CDrawTimer1::GetRegAddress() const { return RegAddressOf(m_reg); }

// Vetoes a move or resize by returning 0 as soon as one of the four edges falls outside
// kEdgeRange.
BOOL CDrawTimer1::OnRectChanging(UINT, const RECT& newRect) {
  for (const LONG edge : {newRect.left, newRect.top, newRect.right, newRect.bottom})
    if (!kEdgeRange.Holds(edge)) return 0;
  return 1;
}

void CDrawTimer1::Load(const CVelXmlNode& item) {
  CDrawTimer1Persist persist;
  persist.Load(item);
  LoadCommon(persist);
  BindRegAddress(m_reg, persist.m_nReg);
  m_nInterval = persist.m_nInterval;
  m_nLoop = persist.m_nLoop;
  m_bWrap = persist.m_bWrap;
  m_strValue = persist.m_strValue;
  m_bDisabled = persist.m_bDisabled;
}

void CDrawTimer1::Save(CVelXmlNode& item) {
  CDrawTimer1Persist persist;
  SaveCommon(persist);
  persist.m_nReg = GetRegAddress();
  persist.m_nInterval = m_nInterval;
  persist.m_nLoop = m_nLoop;
  persist.m_bWrap = m_bWrap;
  persist.m_strValue = m_strValue;
  persist.m_bDisabled = m_bDisabled;
  persist.Save(item);
}

// The picture does not depend on the settings, which is why the setters for value, interval, loop
// and flags get by without Invalidate.
void CDrawTimer1::Draw(CDrawCtx& ctx) { DrawPlaceholder(ctx, GetRect(), kStrTimer1Hint); }

int CDrawTimer1::GetRegisterText(QString& text) {
  const int address = GetRegAddress();
  return FormatRegAddrs(text, &address, 1);
}

void CDrawTimer1::SetReg(int address) {
  if (GetRegAddress() == address) return;
  BindRegAddress(m_reg, address);
  Invalidate();
  MarkChanged(TIMER1_CHANGED_REG);
}

// The value is kept as text and not parsed, so an empty string is stored like any other.
void CDrawTimer1::SetValue(const QString& text) {
  if (text == m_strValue) return;
  m_strValue = text;
  MarkChanged(TIMER1_CHANGED_VALUE);
}

BOOL CDrawTimer1::SetInterval(UINT ms) {
  // FALSE means the interval is too short; an unchanged interval still returns TRUE.
  if (ms < kMinInterval) return FALSE;
  if (ms == m_nInterval) return TRUE;
  m_nInterval = ms;
  MarkChanged(TIMER1_CHANGED_INTERVAL);
  return TRUE;
}

BOOL CDrawTimer1::SetLoop(int count) {
  // The lowest accepted count is -1: -2 returns FALSE, while -1 and 0 are stored.
  if (count < -1) return FALSE;
  if (count == m_nLoop) return TRUE;
  m_nLoop = count;
  MarkChanged(TIMER1_CHANGED_LOOP);
  return TRUE;
}

void CDrawTimer1::SetWrap(BOOL on) {
  // Any nonzero value becomes TRUE before the comparison; otherwise 2 would count as a change from
  // TRUE.
  on = on ? TRUE : FALSE;
  if (on == m_bWrap) return;
  m_bWrap = on;
  MarkChanged(TIMER1_CHANGED_WRAP);
}

void CDrawTimer1::SetDisabled(BOOL on) {
  on = on ? TRUE : FALSE;
  if (on == m_bDisabled) return;
  m_bDisabled = on;
  MarkChanged(TIMER1_CHANGED_DISABLED);
}

// Marks a change whenever Choose succeeds, without checking whether the same register was picked
// again.
BOOL CDrawTimer1::ChooseReg() {
  if (!m_reg.Choose()) return FALSE;
  Invalidate();
  MarkChanged(TIMER1_CHANGED_REG);
  return TRUE;
}

void CDrawTimer1::ClearReg() {
  // An unbound register returns early, so clearing twice marks only one change.
  if (!m_reg.GetReg()) return;
  m_reg.Clear();
  Invalidate();
  MarkChanged(TIMER1_CHANGED_REG);
}
