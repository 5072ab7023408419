// The property page of pages ("属性-页面"): name 1031, id 1032, default locale
// 1033, the bytes sent when the page is shown 1034 or hidden 1035, background
// image 1036 and colour 1037, default control 1038. Every edit is one undo step.
#pragma once

#include "document/pageobjpropbase.h"

class CPageProp : public CPageObjPropBase {
  Q_OBJECT

 public:
  CPageProp();

  // Adds id (1), show bytes (0x20), hide bytes (0x40) and default control (0x80).
  void UpdateFromObject(void* object, UINT mask) override;

 private:
  void OnId();
  void OnDefaultCtrl();

  CPropCtrlEdit* m_id;
  CPropCtrlLink* m_onShow;
  CPropCtrlLink* m_onHide;
  CPropCtrlEdit* m_defaultCtrl;
};
