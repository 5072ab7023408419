/*
 * Turns the common position and size rows of the property page into the two end points of a line
 * and adds a color link. An entry is parsed and range-checked, sent to the line inside a
 * SudoScope, and then read back from the line, so the page shows what was really stored.
 */
#include "widgets/drawlineprop.h"

#include <QLabel>

#include "document/drawobjkinds.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/shellservices.h"
#include "document/sudoscope.h"
#include "platform/numparse.h"
#include "widgets/drawline.h"
#include "widgets/widgetkinds.h"

namespace {

constexpr int kColorId = 2010;

// The common edits the line takes over, with their new labels.
struct Coordinate {
  int id;
  const char* oldLabel;  // UTF-8
  const char* label;
};
// The ids must stay consecutive and in this order, because OnCoordinate subtracts 2001 to get an
// index. Each old label has to match the existing text exactly, or the row keeps its former label.
constexpr Coordinate kCoordinates[] = {
    {2001, "X：", "X1："}, {2002, "Y：", "Y1："}, {2003, "宽度：", "X2："}, {2004, "高度：", "Y2："}};

}  // namespace

CDrawLineProp::CDrawLineProp() : m_color(new CPropCtrlLink) {
  if (const DrawObjKind* kind = FindDrawObjKind(DRAWOBJ_LINE)) setWindowTitle(QString::fromUtf8(kind->pageTitle));
  const auto labels = findChildren<QLabel*>();
  for (const Coordinate& c : kCoordinates) {
    CPropCtrlEdit* edit = Edit(c.id);
    // Must come before the connect below, since it drops every connection from this edit to the
    // page.
    edit->disconnect(this);  // the base's position and size handlers
    connect(edit, &CMyNotifyEdit::EntryFinished, this, [this, id = c.id] { OnCoordinate(id); });
    for (QLabel* label : labels) {
      if (label->text() == QString::fromUtf8(c.oldLabel)) label->setText(QString::fromUtf8(c.label));
    }
  }
  m_color->setObjectName(QString::number(kColorId));
  m_color->SetLinkText(QString());
  AddRow(QStringLiteral("绘制颜色："), m_color);
  connect(m_color, &QLabel::linkActivated, this, [this] { OnColor(); });
}

// The cast is unchecked: CDrawLine names this page as its own page class. Without an object the
// result is null, which callers test.
CDrawLine* CDrawLineProp::LineObj() const { return static_cast<CDrawLine*>(GetObject()); }

void CDrawLineProp::UpdateFromObject(void* object, UINT mask) {
  // Position and size bits are held back because those edits now show the points.
  CDrawObjProp::UpdateFromObject(object, mask & ~(DRAWOBJ_CHANGED_POS | DRAWOBJ_CHANGED_SIZE));
  auto* obj = static_cast<CDrawLine*>(object);
  if (!obj) return;
  if (mask & LINE_CHANGED_POINT1) {
    Edit(2001)->setText(QString::number(obj->GetPoint1().x));
    Edit(2002)->setText(QString::number(obj->GetPoint1().y));
  }
  if (mask & LINE_CHANGED_POINT2) {
    Edit(2003)->setText(QString::number(obj->GetPoint2().x));
    Edit(2004)->setText(QString::number(obj->GetPoint2().y));
  }
  if (mask & LINE_CHANGED_COLOR) m_color->SetColor(obj->GetColor(), FALSE);
}

void CDrawLineProp::OnCoordinate(int id) {
  CDrawLine* obj = LineObj();
  if (!obj) return;
  const POINT p1 = obj->GetPoint1(), p2 = obj->GetPoint2();
  // Taken before the change: a refused entry gets its old number back, and each setter needs the
  // partner coordinate. Id 2003 gives index 2, so the new x is stored with the present p2.y.
  const LONG current[] = {p1.x, p1.y, p2.x, p2.y};
  const int index = id - 2001;
  int32_t value = 0;
  if (!NumParse::ParseInt32(Edit(id)->text(), value) || !CDrawLine::kPointRange.Holds(value)) {
    RefuseEntry(Edit(id), QString::number(current[index]));
    return;
  }
  {
    sudo::SudoScope scope;
    switch (index) {
      case 0: obj->SetPoint1(value, p1.y); break;
      case 1: obj->SetPoint1(p1.x, value); break;
      case 2: obj->SetPoint2(value, p2.y); break;
      default: obj->SetPoint2(p2.x, value); break;
    }
  }
  // A locked line keeps its points: show them again.
  UpdateFromObject(obj, index < 2 ? LINE_CHANGED_POINT1 : LINE_CHANGED_POINT2);
}

void CDrawLineProp::OnColor() {
  CDrawLine* obj = LineObj();
  if (!obj) return;
  DWORD chosen = obj->GetColor();
  // The dialog starts from the present color, and any answer but OK leaves the line as it is.
  if (ShellServicesOrDefault().ChooseColor(&chosen) != IDOK) return;
  {
    sudo::SudoScope scope;
    obj->SetColor(chosen);
  }
  // Read back from the line, because SetColor may have refused the choice.
  UpdateFromObject(obj, LINE_CHANGED_COLOR);
}
