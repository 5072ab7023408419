// Menu button (type 23, tag "MenuBtn"): opens the pop-up menu Menu (-1 none).
#pragma once

#include "widgets/drawbuttonbase.h"

enum : UINT { MENUBTN_CHANGED_MENU = 128 };

class CDrawMenuButton : public CDrawButtonBase {
 public:
  CDrawMenuButton(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // Follows a change of the menu's id.
  void OnProjectChange(int kind, int newValue, int oldValue) override;

  void SetMenu(int id);
  int GetMenu() const { return m_nMenu; }

  sudo::FieldValue TakeField(UINT mask) const;
  void ApplyField(UINT mask, const sudo::FieldValue& value);

 private:
  int m_nMenu = -1;
};

namespace sudo {
using DrawMenuButtonRd = FieldRd<CDrawMenuButton>;
}
