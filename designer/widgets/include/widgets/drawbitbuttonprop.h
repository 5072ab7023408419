// The bit button's page: look link 1673, register link 1674, action combo
// 1675, mask link 1676 (the bit dialog). Its links act on clicks only.
#pragma once

#include "widgets/drawbuttonbaseprop.h"

class CPropCtrlCbx;

class CDrawBitButtonProp : public CDrawButtonBaseProp {
  Q_OBJECT

 public:
  CDrawBitButtonProp();
  void UpdateFromObject(void* object, UINT mask) override;

 private:
  void OnMask();
  CPropCtrlCbx* m_type;
};
