// The property page of the static text: the text page without the active state.
#pragma once

#include "widgets/drawtextbaseprop.h"

class CDrawTextStcProp : public CDrawTextBaseProp {
  Q_OBJECT

 public:
  CDrawTextStcProp();
};
