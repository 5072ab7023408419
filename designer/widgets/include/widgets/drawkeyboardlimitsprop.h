// The property page of the keyboard limits box: the text page without the active state.
#pragma once

#include "widgets/drawtextbaseprop.h"

class CDrawKeyboardLimitsProp : public CDrawTextBaseProp {
  Q_OBJECT

 public:
  CDrawKeyboardLimitsProp();
};
