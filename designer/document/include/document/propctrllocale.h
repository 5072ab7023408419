// The list of the project's locales: value = LCID, drawn with the locale's
// language name.
#pragma once

#include "document/propctrlcbx.h"

class CPropCtrlLocale : public CPropCtrlCbx {
 public:
  explicit CPropCtrlLocale(QWidget* parent = nullptr);

  // Refills from the project's locale list.
  void FillLocales();
  QString GetItemText(int index, LONG_PTR data) const override;
  // The names of every known locale, so the box is as wide before the project
  // fills it as after.
  QStringList ShownTexts() const override;
};
