/*
 * Holds the spin button's own properties, a target register, a step text and a wrap flag, on top
 * of the common button data. Load and Save move them through a persist object built over m_look.
 * The setters record the old state, repaint and mark the change, while TakeField and ApplyField
 * read and write one property at a time by its mask.
 */
#include "widgets/drawspinbutton.h"

#include "document/drawobjkinds.h"
#include "modelcore/project/buttonpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawspinbuttonprop.h"
#include "widgets/widgetkinds.h"

CDrawSpinButton::CDrawSpinButton(int x, int y) {
  m_nType = DRAWOBJ_SPIN_BUTTON;
  m_pPageClass = &CDrawSpinButtonProp::staticMetaObject;
  m_nPlaceholder = kStrSpinButtonHint;
  m_reg.Set(kRegTypesNumeric, nullptr, &m_regOwner);
  InitRectAt(x, y);
}

void CDrawSpinButton::Load(const CVelXmlNode& item) {
  CDrawSpinButtonPersist persist(m_look);
  persist.Load(item);
  // Needs the persist object already filled by Load above.
  LoadButton(persist);
  m_bWrap = persist.m_bWrap ? TRUE : FALSE;
  m_strDelta = persist.m_strDelta;
  BindRegAddress(m_reg, static_cast<int>(persist.m_nReg));
}

void CDrawSpinButton::Save(CVelXmlNode& item) {
  CDrawSpinButtonPersist persist(m_look);
  SaveCommon(persist);
  persist.m_bWrap = m_bWrap;
  persist.m_strDelta = m_strDelta;
  persist.m_nReg = RegAddressOf(m_reg);
  persist.Save(item);
}

BOOL CDrawSpinButton::SetDelta(const QString& text) {
  if (text == m_strDelta) return FALSE;
  // The step is kept as trimmed text, not as a number.
  AssignRecorded<sudo::DrawSpinButtonRd>(this, SPINBTN_CHANGED_DELTA, [&] { m_strDelta = text.trimmed(); });
  Invalidate();
  MarkChanged(SPINBTN_CHANGED_DELTA);
  return TRUE;
}

void CDrawSpinButton::SetWrap(BOOL wrap) {
  // Compares truth values, so 2 and TRUE count as the same setting.
  if (!wrap == !m_bWrap) return;
  AssignRecorded<sudo::DrawSpinButtonRd>(this, SPINBTN_CHANGED_WRAP, [&] { m_bWrap = wrap ? TRUE : FALSE; });
  Invalidate();
  MarkChanged(SPINBTN_CHANGED_WRAP);
}

sudo::FieldValue CDrawSpinButton::TakeField(UINT mask) const {
  sudo::FieldValue value;
  if (mask == SPINBTN_CHANGED_REG) value.n[0] = RegAddressOf(m_reg);
  if (mask == SPINBTN_CHANGED_DELTA) value.text = m_strDelta;
  if (mask == SPINBTN_CHANGED_WRAP) value.n[0] = m_bWrap;
  return value;
}

// Goes through the setters, so a value put back also repaints the button and marks the change.
void CDrawSpinButton::ApplyField(UINT mask, const sudo::FieldValue& value) {
  if (mask == SPINBTN_CHANGED_REG) SetReg(static_cast<int>(value.n[0]));
  if (mask == SPINBTN_CHANGED_DELTA) SetDelta(value.text);
  if (mask == SPINBTN_CHANGED_WRAP) SetWrap(value.n[0] ? TRUE : FALSE);
}
