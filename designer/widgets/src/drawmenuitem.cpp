/*
 * Loads and saves a menu item that has a register of its own plus a source, which is either static
 * text or another register. The base class does the rest, starting with a register as its source.
 */
#include "widgets/drawmenuitem.h"

#include "document/drawobjkinds.h"
#include "modelcore/project/buttonpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawmenuitemprop.h"
#include "widgets/widgetkinds.h"

CDrawMenuItem::CDrawMenuItem(int x, int y) : CDrawAssignBase(kSrcReg) {
  m_nType = DRAWOBJ_MENU_ITEM;
  m_pPageClass = &CDrawMenuItemProp::staticMetaObject;
  m_nPlaceholder = kStrMenuItemHint;
  InitRectAt(x, y);
}

void CDrawMenuItem::Load(const CVelXmlNode& item) {
  CDrawMenuItemPersist persist(m_look);
  persist.Load(item);
  LoadButton(persist);
  // Registers are stored as addresses, so loading has to bind them again; Save asks RegAddressOf
  // for the reverse.
  BindRegAddress(m_reg, static_cast<int>(persist.m_nReg));
  LoadSource(persist.m_nSrcType, persist.m_strSrcStatic, persist.m_nSrcReg, -1);
}

void CDrawMenuItem::Save(CVelXmlNode& item) {
  CDrawMenuItemPersist persist(m_look);
  SaveCommon(persist);
  persist.m_nReg = RegAddressOf(m_reg);
  persist.m_nSrcType = m_nSrcType;
  persist.m_strSrcStatic = m_strSrcStatic;
  persist.m_nSrcReg = RegAddressOf(m_srcReg);
  persist.Save(item);
}
