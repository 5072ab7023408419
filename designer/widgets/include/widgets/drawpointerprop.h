// The property page of the pointer gauge: the appearance link 2501 (the pointer
// editor, one history entry when the look changed), the register link 2500
// (one sudo::DrawPointerRd pair when the binding changed) and the step and
// angles 2502 .. 2504, shown read-only.
#pragma once

#include "document/drawobjprop.h"
#include "platform/wintypes.h"

class CDrawPointer;
class CPropCtrlLink;

class CDrawPointerProp : public CDrawObjProp {
  Q_OBJECT

 public:
  CDrawPointerProp();

  void UpdateFromObject(void* object, UINT mask) override;

 private:
  CDrawPointer* Pointer() const;
  void OnReg(const QString& link);

  CPropCtrlLink* m_look;
  CPropCtrlLink* m_reg;
};
