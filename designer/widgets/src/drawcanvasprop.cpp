/*
 * Shows the canvas address in one edit row and writes valid entries back to the widget. OnAddr
 * parses the text and sets the address through RecordChange, because SetAddr makes no record; it
 * then calls ShowAddr, which UpdateFromObject also uses.
 */
#include "widgets/drawcanvasprop.h"

#include "document/drawobjkinds.h"
#include "document/propctrledit.h"
#include "modelcore/project/valueparser.h"
#include "platform/strformat.h"
#include "widgets/drawcanvas.h"
#include "widgets/sudodrawcanvasrd.h"
#include "widgets/widgetkinds.h"

namespace {

constexpr int kAddrId = 2006;
constexpr int kMaxEntry = 255;

}  // namespace

CDrawCanvasProp::CDrawCanvasProp() {
  SetKindPageTitle(this, DRAWOBJ_CANVAS);
  auto* edit = new CPropCtrlEdit;
  edit->setObjectName(QString::number(kAddrId));
  AddRow(QStringLiteral("变量地址："), edit);
  connect(edit, &CMyNotifyEdit::EntryFinished, this, [this] { OnAddr(); });
}

CDrawCanvas* CDrawCanvasProp::CanvasObj() const { return static_cast<CDrawCanvas*>(GetObject()); }

void CDrawCanvasProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  if (object && (mask & CANVAS_CHANGED_ADDR)) ShowAddr();
}

void CDrawCanvasProp::ShowAddr() {
  const UINT addr = CanvasObj()->GetAddr();
  // The address appears in hex, padded to five digits, and again in decimal: 31 is shown as
  // 0001FH(31).
  findChild<CPropCtrlEdit*>(QString::number(kAddrId))->setText(FormatV(QStringLiteral("%05XH(%u)"), addr, addr));
}

void CDrawCanvasProp::OnAddr() {
  CDrawCanvas* obj = CanvasObj();
  if (!obj) return;
  const QString text = findChild<CPropCtrlEdit*>(QString::number(kAddrId))->text().left(kMaxEntry);
  CValueParser parser;
  // The parsed address is compared with the stored one before anything is recorded, so entering
  // the same address again leaves no record.
  uint32_t addr = 0;
  // Anything not stored shows the stored address again, so the edit never
  // holds a value the widget does not have.
  if (!text.isEmpty() && parser.ParseUInt32(text, addr) && addr <= CDrawCanvas::kMaxAddr && addr != obj->GetAddr())
    RecordChange<sudo::DrawCanvasRd>(obj, CANVAS_CHANGED_ADDR, [&] { obj->SetAddr(addr); });
  ShowAddr();
}
