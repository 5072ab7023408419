/*
 * Keeps the register and the value of a check button, on top of the shared look. Load and Save use
 * a persist object built on m_look, and SetValue records its change, repaints and marks it.
 * Records are read by TakeField and replayed by ApplyField through the normal setters.
 */
#include "widgets/drawcheckbutton.h"

#include "document/drawobjkinds.h"
#include "modelcore/project/buttonpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawcheckbuttonprop.h"
#include "widgets/widgetkinds.h"

CDrawCheckButton::CDrawCheckButton(int x, int y) {
  m_nType = DRAWOBJ_CHECK_BUTTON;
  m_pPageClass = &CDrawCheckButtonProp::staticMetaObject;
  m_nPlaceholder = kStrCheckButtonHint;
  m_reg.Set(kRegTypesNumeric, nullptr, &m_regOwner);
  InitRectAt(x, y);
}

void CDrawCheckButton::Load(const CVelXmlNode& item) {
  CDrawCheckButtonPersist persist(m_look);
  persist.Load(item);
  // This must follow persist.Load, because LoadButton trims the labels that are then in m_look.
  LoadButton(persist);
  m_nValue = persist.m_nValue;
  BindRegAddress(m_reg, static_cast<int>(persist.m_nReg));
}

void CDrawCheckButton::Save(CVelXmlNode& item) {
  CDrawCheckButtonPersist persist(m_look);
  SaveCommon(persist);
  persist.m_nValue = m_nValue;
  persist.m_nReg = RegAddressOf(m_reg);
  persist.Save(item);
}

BOOL CDrawCheckButton::SetValue(UINT value) {
  // An unchanged value counts as success but makes no record and no change mark.
  if (value == m_nValue) return TRUE;
  AssignRecorded<sudo::DrawCheckButtonRd>(this, CHECKBTN_CHANGED_VALUE, [&] { m_nValue = value; });
  Invalidate();
  MarkChanged(CHECKBTN_CHANGED_VALUE);
  return TRUE;
}

sudo::FieldValue CDrawCheckButton::TakeField(UINT mask) const {
  sudo::FieldValue value;
  if (mask == CHECKBTN_CHANGED_REG) value.n[0] = RegAddressOf(m_reg);
  if (mask == CHECKBTN_CHANGED_VALUE) value.n[0] = static_cast<LONG>(m_nValue);
  return value;
}

void CDrawCheckButton::ApplyField(UINT mask, const sudo::FieldValue& value) {
  if (mask == CHECKBTN_CHANGED_REG) SetReg(static_cast<int>(value.n[0]));
  if (mask == CHECKBTN_CHANGED_VALUE) SetValue(static_cast<UINT>(value.n[0]));
}
