// The property page of on-screen keyboards ("属性-键盘"): name 1041, default
// locale 1042, background image 1043 and colour 1044, and the check boxes of the
// input box 1046 and the range hint 1045. Its edits are not recorded.
#pragma once

#include "document/pageobjpropbase.h"

class QCheckBox;

class CKeyboardProp : public CPageObjPropBase {
  Q_OBJECT

 public:
  CKeyboardProp();

  // Adds the input box (0x80) and the range hint (0x100).
  void UpdateFromObject(void* object, UINT mask) override;

 private:
  // Adds the widget when checked; removes it after the user confirmed
  // `question`, else puts the check back.
  void OnCheck(bool input);

  QCheckBox* m_input;
  QCheckBox* m_limits;
};
