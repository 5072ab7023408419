/*
 * Lists the project's fonts in a combo box. Items hold only the font id and a blank text; the name
 * is looked up whenever an item is shown, so a renamed font needs no refill.
 */
#include "document/propctrlfont.h"

#include "document/project.h"
#include "modelcore/interfaces/font.h"
#include "modelcore/interfaces/fontlib.h"

namespace {

IProjFontLib* FontLib() {
  CProject* project = TheProject();
  return project ? project->GetFontLib() : nullptr;
}

// The checked font of the id; null when there is none.
CVelObjPtr<IProjFont> CheckedFont(IProjFontLib* lib, int id) {
  CVelObjPtr<IProjFont> font;
  if (lib && FAILED(lib->GetFont(id, &font, TRUE))) font.Reset();
  return font;
}

}  // namespace

CPropCtrlFont::CPropCtrlFont(QWidget* parent) : CPropCtrlCbx(parent) { SetOwnerDraw(); }

void CPropCtrlFont::FillFonts() {
  IProjFontLib* lib = FontLib();
  if (!lib) return;
  clear();
  // This starting range is empty, so the loop adds nothing if GetIdRange leaves it untouched. Ids
  // without a checked font are skipped.
  int first = 0, last = -1;
  lib->GetIdRange(&first, &last);
  for (int id = first; id <= last; ++id) {
    if (CheckedFont(lib, id)) AddItem(QString(), id);
  }
}

QString CPropCtrlFont::GetItemText(int, LONG_PTR data) const {
  const CVelObjPtr<IProjFont> font = CheckedFont(FontLib(), static_cast<int>(data));
  return font ? font->GetName() : QString();
}
