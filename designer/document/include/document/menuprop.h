// The property page of pop-up menus ("属性-菜单"): name 1052, default locale
// 1053, background image 1054 and colour 1055. Its edits are not recorded.
#pragma once

#include "document/pageobjpropbase.h"

class CMenuProp : public CPageObjPropBase {
  Q_OBJECT

 public:
  CMenuProp();
};
