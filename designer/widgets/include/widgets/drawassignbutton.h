// Assign button (type 16, tag "AssignBtn"): copies a static text, another
// register's value or a keyboard's input into its target register.
#pragma once

#include "widgets/drawassignbase.h"

class CDrawAssignButton : public CDrawAssignBase {
 public:
  CDrawAssignButton(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // Follows a change of the source keyboard's id.
  void OnProjectChange(int kind, int newValue, int oldValue) override;

  void SetSrcInput(int id) { SetInput(id); }
};

namespace sudo {
using DrawAssignButtonRd = DrawAssignBaseRd;
}
