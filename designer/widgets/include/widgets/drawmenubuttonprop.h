// The menu button's page: look link 1051, menu combo 1056 (the project's
// menus, kept in step with the menu list).
#pragma once

#include "widgets/drawbuttonbaseprop.h"

class CDrawMenuButtonProp : public CDrawButtonBaseProp {
  Q_OBJECT

 public:
  CDrawMenuButtonProp();
  void UpdateFromObject(void* object, UINT mask) override;

 private:
  CPropCtrlPage* m_menu;
};
