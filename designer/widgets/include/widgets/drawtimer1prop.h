// The property page of the timer: register link 1650, value 1651, interval
// 2134, loop count 2135, wrap 1652 and started-by-command 1653. A refused
// number puts the widget's value back without a message; every change becomes
// one undo step (sudo::DrawTimer1Rd).
#pragma once

#include "document/drawobjprop.h"
#include "platform/wintypes.h"

class CDrawTimer1;
class CPropCtrlLink;
class QCheckBox;

class CDrawTimer1Prop : public CDrawObjProp {
  Q_OBJECT

 public:
  CDrawTimer1Prop();

  void UpdateFromObject(void* object, UINT mask) override;

 private:
  CDrawTimer1* TimerObj() const;
  void OnReg(const QString& linkId);
  void OnValue();
  void OnInterval();
  void OnLoop();

  CPropCtrlLink* m_reg;
  QCheckBox* m_wrap;
  QCheckBox* m_disabled;
};
