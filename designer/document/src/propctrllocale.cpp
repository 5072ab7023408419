/*
 * Lists the project's locales in a combo box, with the locale id as item data and the language
 * name worked out when shown.
 */
#include "document/propctrllocale.h"

#include "document/project.h"
#include "modelcore/text/locales.h"

CPropCtrlLocale::CPropCtrlLocale(QWidget* parent) : CPropCtrlCbx(parent) { SetOwnerDraw(); }

void CPropCtrlLocale::FillLocales() {
  clear();
  CProject* project = TheProject();
  CProjLocales* locales = project ? project->GetLocales() : nullptr;
  if (!locales) return;
  for (int i = 0; i < locales->GetCount(); ++i) AddItem(QString(), static_cast<LONG_PTR>(locales->GetAt(i)));
}

QString CPropCtrlLocale::GetItemText(int, LONG_PTR data) const {
  return ProjLocaleLanguageName(static_cast<LCID>(data));
}

// Measuring the whole locale table, not just the items in the list, keeps the preferred width
// independent of the project.
QStringList CPropCtrlLocale::ShownTexts() const {
  QStringList names;
  for (const ProjLocaleInfo& locale : ProjLocaleTable()) names << ProjLocaleLanguageName(locale.lcid);
  return names;
}
