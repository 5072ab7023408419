// The menu item's page: look link 2544, target 2540, source type 2541, source
// register 2542, static text 2543.
#pragma once

#include "widgets/drawassignbaseprop.h"

class CDrawMenuItemProp : public CDrawAssignBaseProp {
  Q_OBJECT

 public:
  CDrawMenuItemProp();
};
