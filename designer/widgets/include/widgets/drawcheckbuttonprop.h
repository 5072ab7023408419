// The check button's page: look link 2120, register link 2121, value edit 2122.
#pragma once

#include "widgets/drawbuttonbaseprop.h"

class CDrawCheckButtonProp : public CDrawButtonBaseProp {
  Q_OBJECT

 public:
  CDrawCheckButtonProp();
  void UpdateFromObject(void* object, UINT mask) override;

 private:
  void OnValue();
  CPropCtrlEdit* m_value;
};
