// The link button's page: look link 2110, target combo 2111 (the project's
// pages after "*无目标", kept in step with the page list), custom-data link
// 2112, execution condition combo 2113.
#pragma once

#include "widgets/drawbuttonbaseprop.h"

class CPropCtrlCbx;
class CPropCtrlPage;

class CDrawLinkButtonProp : public CDrawButtonBaseProp {
  Q_OBJECT

 public:
  // The value of the fixed "*无目标" item.
  static constexpr LONG_PTR kNoTarget = -1;

  CDrawLinkButtonProp();
  void UpdateFromObject(void* object, UINT mask) override;

 private:
  CPropCtrlCbx* m_ctrl;
  CPropCtrlPage* m_target;
};
