// The key button's page: look link 2100, key kind combo 2101, character edit
// 2102 (enabled only for "字符").
#pragma once

#include "widgets/drawbuttonbaseprop.h"

class CPropCtrlCbx;
class CPropCtrlEdit;

class CDrawKeyButtonProp : public CDrawButtonBaseProp {
  Q_OBJECT

 public:
  CDrawKeyButtonProp();
  void UpdateFromObject(void* object, UINT mask) override;

 private:
  void OnKind();
  void OnChar();

  CPropCtrlCbx* m_kind;
  CPropCtrlEdit* m_char;
};
