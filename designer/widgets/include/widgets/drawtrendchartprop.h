// The trend chart's page: the link 2016 "设置..." opens the settings dialog;
// a change made there becomes one undo step.
#pragma once

#include "document/drawobjprop.h"

class CDrawTrendChartProp : public CDrawObjProp {
  Q_OBJECT

 public:
  CDrawTrendChartProp();
};
