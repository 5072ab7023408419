/*
 * Registers the property page for menus and lays out its four rows. The controls and their
 * handlers come from the base class, which is told here not to open a recording scope for edits.
 */
#include "document/menuprop.h"

#include "document/pageobj.h"
#include "document/propwnd.h"
#include "shellbase/designerstrings.h"

namespace {

// Menus open this page from the property window.
const bool kMenuPropRegistered = [] {
  CPropWnd::RegisterPageClass<CMenuProp>();
  CPageObj::SetPropPageClass(PAGE_KIND_MENU, &CMenuProp::staticMetaObject);
  return true;
}();

}  // namespace

CMenuProp::CMenuProp() : CPageObjPropBase({1052, 1053, 1054, 1055, kStrBadMenuName}, false) {
  setWindowTitle(QStringLiteral("属性-菜单"));
  AddRow(QStringLiteral("名称："), m_name);
  AddRow(QStringLiteral("默认语言："), m_locale);
  AddRow(QStringLiteral("背景图像："), m_image);
  AddRow(QStringLiteral("背景颜色："), m_color);
}
