// The list of the open project's fonts: one item per font id that has a checked
// font, value = font id, drawn with the font's name.
#pragma once

#include "document/propctrlcbx.h"

class CPropCtrlFont : public CPropCtrlCbx {
 public:
  explicit CPropCtrlFont(QWidget* parent = nullptr);

  // Refills from the project's font library; untouched without one.
  void FillFonts();
  QString GetItemText(int index, LONG_PTR data) const override;
};
