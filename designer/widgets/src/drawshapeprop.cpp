/*
 * Property pages for the three shapes. The base page handles the colour link that they all share,
 * and the rounded rectangle page adds an edit for the corner radius. Handlers call the object's
 * setter within a SudoScope and then refresh the control from the object.
 */
#include "widgets/drawshapeprop.h"

#include "document/drawobjkinds.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/shellservices.h"
#include "document/sudoscope.h"
#include "platform/numparse.h"
#include "widgets/drawshape.h"
#include "widgets/widgetkinds.h"

namespace {

// The page keeps no member for the radius edit; it is found through Edit with this id, so the
// object name set in the constructor must use the same number.
constexpr int kRadiusId = 2012;

}  // namespace

CDrawFillShapeProp::CDrawFillShapeProp(int type, int colorId) : m_color(new CPropCtrlLink) {
  if (const DrawObjKind* kind = FindDrawObjKind(type)) setWindowTitle(QString::fromUtf8(kind->pageTitle));
  m_color->setObjectName(QString::number(colorId));
  m_color->SetLinkText(QString());
  AddRow(QStringLiteral("绘制颜色："), m_color);
  connect(m_color, &QLabel::linkActivated, this, [this] { OnColor(); });
}

CDrawFillShape* CDrawFillShapeProp::ShapeObj() const { return static_cast<CDrawFillShape*>(GetObject()); }

void CDrawFillShapeProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawFillShape*>(object);
  if (obj && (mask & SHAPE_CHANGED_COLOR)) m_color->SetColor(obj->GetColor(), FALSE);
}

void CDrawFillShapeProp::OnColor() {
  CDrawFillShape* obj = ShapeObj();
  if (!obj) return;
  DWORD chosen = obj->GetColor();
  if (ShellServicesOrDefault().ChooseColor(&chosen) != IDOK) return;
  {
    // The setter takes its records in AssignRecorded, so the scope must enclose the call. The
    // braces end it before the page is refreshed.
    sudo::SudoScope scope;
    obj->SetColor(chosen);
  }
  UpdateFromObject(obj, SHAPE_CHANGED_COLOR);
}

CDrawRectProp::CDrawRectProp() : CDrawFillShapeProp(DRAWOBJ_RECT, 2011) {}

CDrawEllipseProp::CDrawEllipseProp() : CDrawFillShapeProp(DRAWOBJ_ELLIPSE, 2014) {}

CDrawRoundRectProp::CDrawRoundRectProp() : CDrawFillShapeProp(DRAWOBJ_ROUND_RECT, 2013) {
  auto* radius = new CPropCtrlEdit;
  radius->setObjectName(QString::number(kRadiusId));
  AddRow(QStringLiteral("圆角半径："), radius);
  connect(radius, &CMyNotifyEdit::EntryFinished, this, [this] { OnRadius(); });
}

void CDrawRoundRectProp::UpdateFromObject(void* object, UINT mask) {
  CDrawFillShapeProp::UpdateFromObject(object, mask);
  // Only CDrawRoundRect names this page as its own, which is what makes the downcast valid.
  auto* obj = static_cast<CDrawRoundRect*>(object);
  if (obj && (mask & SHAPE_CHANGED_RADIUS)) Edit(kRadiusId)->setText(QString::number(obj->GetRadius()));
}

void CDrawRoundRectProp::OnRadius() {
  auto* obj = static_cast<CDrawRoundRect*>(ShapeObj());
  if (!obj) return;
  uint32_t value = 0;
  // Parsing as unsigned leaves only the upper limit to test here. A value that passes is no larger
  // than hi, an int, so the cast in the SetRadius call cannot overflow. Refused text is answered
  // with the stored radius, and the object stays as it was.
  if (!NumParse::ParseUInt32(Edit(kRadiusId)->text(), value) ||
      value > static_cast<uint32_t>(CDrawRoundRect::kRadiusRange.hi)) {
    RefuseEntry(Edit(kRadiusId), QString::number(obj->GetRadius()));
    return;
  }
  {
    sudo::SudoScope scope;
    obj->SetRadius(static_cast<int>(value));
  }
  UpdateFromObject(obj, SHAPE_CHANGED_RADIUS);
}
