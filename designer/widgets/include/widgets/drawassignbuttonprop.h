// The assign button's page: look link 2140, target 2141, source type 2142,
// static text 2143, source register 2144, keyboard 2145.
#pragma once

#include "widgets/drawassignbaseprop.h"

class CDrawAssignButtonProp : public CDrawAssignBaseProp {
  Q_OBJECT

 public:
  CDrawAssignButtonProp();
};
