// What every widget kind shares: registering the built kinds (creators and
// property pages) with the document, the designer-wide last colour, and the
// helpers of the two setter patterns, of register binding by address and of a
// refused page entry.
#pragma once

#include <QString>
#include <memory>
#include <utility>

#include "document/sudopagerd.h"
#include "document/sudoscope.h"
#include "modelcore/interfaces/fontlib.h"
#include "modelcore/interfaces/imagelib.h"
#include "platform/wintypes.h"

class CDrawObj;
class CImageRef;
class CRegRef;
class QLineEdit;
class QWidget;

// Makes the built kinds the creators of their rows of the kinds table and
// registers their property pages; the rows of kinds not built yet are left as
// they are (without a creator they create nothing).
void RegisterWidgetKinds();

// The colour new lines, shapes and text kinds start with: opaque black when the
// program starts, then the last colour chosen for a widget property. Never stored.
DWORD GetLastColor();
void SetLastColor(DWORD argb);

// The open project's history is recording.
bool IsRecording();

// The crop switch of a held image; no image counts as off.
BOOL CropOn(const CImageRef& image);

// The apply-only pattern of a page handler: a record of the property (Rd(obj,
// mask)) before `change`, one after it, and one history entry inside a
// recording scope only when the two differ (Rd::SameAs).
template <class Rd, class Obj, class Change>
void RecordChange(Obj* obj, UINT mask, Change&& change) {
  auto before = std::make_unique<Rd>(obj, mask);
  std::forward<Change>(change)();
  auto after = std::make_unique<Rd>(obj, mask);
  if (before->SameAs(*after)) return;
  sudo::SudoScope scope;
  sudo::PushPair(before.release(), after.release());
}

// The self-recording pattern of a setter that has validated a changed value:
// while the history records, the record before `assign` and the one after it
// become one entry; `assign` runs in any case.
template <class Rd, class Obj, class Assign>
void AssignRecorded(Obj* obj, UINT mask, Assign&& assign) {
  if (!IsRecording()) {
    std::forward<Assign>(assign)();
    return;
  }
  auto before = std::make_unique<Rd>(obj, mask);
  std::forward<Assign>(assign)();
  sudo::PushPair(before.release(), new Rd(obj, mask));
}

// A register property held by address: an unchanged address keeps the binding;
// otherwise the reference is cleared and bound at `address` (-1: none). FALSE
// when no register of an allowed type is there (the property stays unbound).
BOOL BindRegAddress(CRegRef& ref, int address);
// The bound register's address; -1 when none.
int RegAddressOf(const CRegRef& ref);

// A page entry that is not a number or that the widget refused: the edit shows
// `current` again and the status bar says "数值错误。".
void RefuseEntry(QLineEdit* edit, const QString& current);

// The page's title from its kind's row of the kinds table.
void SetKindPageTitle(QWidget* page, int type);
// A register link's action on `ref`: "Clear" unbinds a bound register, the
// other link runs the register manager in pick mode. TRUE when the bound
// register changed.
BOOL RunRegLink(CRegRef& ref, const QString& linkId);
// The full path of a held image; empty for none.
QString ImagePathOf(IProjImage* image);
// Two image paths name the same file: their canonical forms (the absolute
// clean form for a file that does not exist) are equal, exactly.
bool SameImagePath(const QString& a, const QString& b);
// The font `id` of the widget's project (the open project without an owner)
// when the project has it switched on; null otherwise.
CVelObjPtr<IProjFont> FindWidgetFont(const CDrawObj& obj, int id);

// A page control named by its control id, so that tests find it.
template <class Ctrl>
Ctrl* WithId(Ctrl* ctrl, int id) {
  ctrl->setObjectName(QString::number(id));
  return ctrl;
}
