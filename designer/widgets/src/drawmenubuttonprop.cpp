/*
 * Lets the user pick the menu page of a menu button, translating between the page pointers held by
 * the list and the id held by the button. The list is filled by FollowPageList.
 */
#include "widgets/drawmenubuttonprop.h"

#include "document/drawobjkinds.h"
#include "document/pageobj.h"
#include "document/propctrlpage.h"
#include "widgets/drawmenubutton.h"

CDrawMenuButtonProp::CDrawMenuButtonProp()
    : CDrawButtonBaseProp(DRAWOBJ_MENU_BUTTON, 1051), m_menu(new CPropCtrlPage(2)) {
  m_menu->setObjectName(QStringLiteral("1056"));
  AddRow(QStringLiteral("菜单："), m_menu);
  FollowPageList(m_menu, MENUBTN_CHANGED_MENU);
  connect(m_menu, &QComboBox::activated, this, [this] {
    auto* obj = static_cast<CDrawMenuButton*>(ButtonObj());
    LONG_PTR value = 0;
    // An empty selection or a page without an object changes nothing.
    if (!obj || !m_menu->GetCurSelData(&value)) return;
    sudo::SudoScope scope;
    // Zero data means a row without a page and is stored as -1.
    obj->SetMenu(value ? reinterpret_cast<CPageObj*>(value)->GetId() : -1);
    Refresh(MENUBTN_CHANGED_MENU);
  });
}

void CDrawMenuButtonProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawMenuButton*>(object);
  if (!obj || !(mask & MENUBTN_CHANGED_MENU)) return;
  // There is no fixed row to fall back on: when no page has the button's menu id, -1 clears the
  // selection.
  int index = -1;
  for (int i = 0; i < m_menu->count(); ++i) {
    const LONG_PTR data = m_menu->itemData(i).toLongLong();
    if (data && reinterpret_cast<CPageObj*>(data)->GetId() == obj->GetMenu()) index = i;
  }
  m_menu->setCurrentIndex(index);
}
