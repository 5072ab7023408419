// The spin button's page: look link 2130, register link 2131, step edit 2132,
// wrap check box 2133.
#pragma once

#include "widgets/drawbuttonbaseprop.h"

class QCheckBox;

class CDrawSpinButtonProp : public CDrawButtonBaseProp {
  Q_OBJECT

 public:
  CDrawSpinButtonProp();
  void UpdateFromObject(void* object, UINT mask) override;

 private:
  CPropCtrlEdit* m_delta;
  QCheckBox* m_wrap;
};
