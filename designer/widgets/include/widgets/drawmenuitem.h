// Menu item (type 24, tag "MenuItem"): an entry of a pop-up menu copying a
// static text or another register's value into its target register.
#pragma once

#include "widgets/drawassignbase.h"

class CDrawMenuItem : public CDrawAssignBase {
 public:
  CDrawMenuItem(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
};

namespace sudo {
using DrawMenuItemRd = DrawAssignBaseRd;
}
