// The inching button's page: look link 2150, byte links 2152 (press), 2151
// (release), 2153 (repeat), interval edit 2154 (enabled only with repeat bytes).
#pragma once

#include "widgets/drawbuttonbaseprop.h"

class CDrawInchingButtonProp : public CDrawButtonBaseProp {
  Q_OBJECT

 public:
  CDrawInchingButtonProp();
  void UpdateFromObject(void* object, UINT mask) override;

 private:
  void OnInterval();
  CPropCtrlEdit* m_interval;
};
