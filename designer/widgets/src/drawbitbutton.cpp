/*
 * Keeps the settings of a button tied to an integer register: the register binding, a type number
 * and a bit mask. Load and Save carry them through a persist object built on m_look, and SetType
 * and SetMask change them through recorded assignments. TakeField and ApplyField turn one setting
 * into a record value and back, so a replayed record passes through the same setters as an edit.
 */
#include "widgets/drawbitbutton.h"

#include "document/drawobjkinds.h"
#include "modelcore/project/buttonpersist.h"
#include "widgets/drawbitbuttonprop.h"
#include "widgets/widgetkinds.h"

CDrawBitButton::CDrawBitButton(int x, int y) {
  m_nType = DRAWOBJ_BIT_BUTTON;
  m_pPageClass = &CDrawBitButtonProp::staticMetaObject;
  m_nPlaceholder = 0;
  m_reg.Set(kRegTypesInteger, nullptr, &m_regOwner);
  InitRectAt(x, y);
}

void CDrawBitButton::Load(const CVelXmlNode& item) {
  CDrawBitButtonPersist persist(m_look);
  persist.Load(item);
  LoadButton(persist);
  m_nType2 = static_cast<int>(persist.m_nType);
  m_nMask = persist.m_nMask;
  BindRegAddress(m_reg, static_cast<int>(persist.m_nReg));
}

void CDrawBitButton::Save(CVelXmlNode& item) {
  CDrawBitButtonPersist persist(m_look);
  SaveCommon(persist);
  persist.m_nType = m_nType2;
  persist.m_nMask = m_nMask;
  persist.m_nReg = RegAddressOf(m_reg);
  persist.Save(item);
}

void CDrawBitButton::SetType(int type) {
  if (type == m_nType2) return;
  AssignRecorded<sudo::DrawBitButtonRd>(this, BITBTN_CHANGED_TYPE, [&] { m_nType2 = type; });
  MarkChanged(BITBTN_CHANGED_TYPE);
}

BOOL CDrawBitButton::SetMask(UINT mask) {
  if (mask == m_nMask) return TRUE;
  AssignRecorded<sudo::DrawBitButtonRd>(this, BITBTN_CHANGED_MASK, [&] { m_nMask = mask; });
  MarkChanged(BITBTN_CHANGED_MASK);
  return TRUE;
}

// The flag is compared for equality, so a mask with two flags combined matches no branch and
// yields a default value.
sudo::FieldValue CDrawBitButton::TakeField(UINT mask) const {
  sudo::FieldValue value;
  if (mask == BITBTN_CHANGED_REG) value.n[0] = RegAddressOf(m_reg);
  if (mask == BITBTN_CHANGED_TYPE) value.n[0] = m_nType2;
  if (mask == BITBTN_CHANGED_MASK) value.n[0] = static_cast<LONG>(m_nMask);
  return value;
}

void CDrawBitButton::ApplyField(UINT mask, const sudo::FieldValue& value) {
  if (mask == BITBTN_CHANGED_REG) SetReg(static_cast<int>(value.n[0]));
  if (mask == BITBTN_CHANGED_TYPE) SetType(static_cast<int>(value.n[0]));
  // Casting back to UINT restores all bits, even if the mask looked negative as a LONG.
  if (mask == BITBTN_CHANGED_MASK) SetMask(static_cast<UINT>(value.n[0]));
}
