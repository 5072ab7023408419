/*
 * Adds loading, saving and page tracking to the shared assignment code for a button that may use
 * all source types up to the input source. Registers are stored as addresses, with -1 for none,
 * and are bound again on load.
 */
#include "widgets/drawassignbutton.h"

#include "document/drawobjkinds.h"
#include "modelcore/project/buttonpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawassignbuttonprop.h"
#include "widgets/widgetkinds.h"

CDrawAssignButton::CDrawAssignButton(int x, int y) : CDrawAssignBase(kSrcInput) {
  m_nType = DRAWOBJ_ASSIGN_BUTTON;
  m_pPageClass = &CDrawAssignButtonProp::staticMetaObject;
  m_nPlaceholder = kStrAssignButtonHint;
  InitRectAt(x, y);
}

void CDrawAssignButton::Load(const CVelXmlNode& item) {
  CDrawAssignButtonPersist persist(m_look);
  persist.Load(item);
  LoadButton(persist);
  BindRegAddress(m_reg, static_cast<int>(persist.m_nReg));
  // LoadSource checks the type and keeps only the value belonging to it, so leftovers of another
  // source type in the file are dropped.
  LoadSource(persist.m_nSrcType, persist.m_strSrcStatic, persist.m_nSrcReg, persist.m_nSrcInput);
}

void CDrawAssignButton::Save(CVelXmlNode& item) {
  CDrawAssignButtonPersist persist(m_look);
  SaveCommon(persist);
  persist.m_nReg = RegAddressOf(m_reg);
  persist.m_nSrcType = m_nSrcType;
  persist.m_strSrcStatic = m_strSrcStatic;
  persist.m_nSrcReg = RegAddressOf(m_srcReg);
  persist.m_nSrcInput = m_nSrcInput;
  persist.Save(item);
}

void CDrawAssignButton::OnProjectChange(int kind, int newValue, int oldValue) {
  // With other source types the id is -1 and there is nothing to follow.
  if (m_nSrcType == kSrcInput) FollowContainerId(m_nSrcInput, kind, newValue, oldValue);
}
