// The property page of the keyboard input box: the text page without the active state.
#pragma once

#include "widgets/drawtextbaseprop.h"

class CDrawKeyboardInputProp : public CDrawTextBaseProp {
  Q_OBJECT

 public:
  CDrawKeyboardInputProp();
};
