/*
 * Builds the bar's property page and turns user actions into widget changes with undo. The bar's
 * setters do not record, so each handler wraps its change in RecordChange, which adds a history
 * entry only if the property differs afterwards. UpdateFromObject carries the widget's state back
 * to the controls, and most handlers call it for the property they touched.
 */
#include "widgets/drawbarprop.h"

#include <QCheckBox>
#include <QLabel>
#include <iterator>

#include "document/drawobjkinds.h"
#include "document/propctrlcbx.h"
#include "document/propctrllink.h"
#include "document/shellservices.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawbar.h"
#include "widgets/sudodrawbarrd.h"
#include "widgets/widgetkinds.h"

namespace {

constexpr CPropCtrlCbx::Row kBkModes[] = {{kStrModeNone, CDrawBar::kBkTransparent},
                                          {kStrModeSolid, CDrawBar::kBkColor}};

}  // namespace

CDrawBarProp::CDrawBarProp() : m_horz(new QCheckBox), m_bkMode(new CPropCtrlCbx) {
  SetKindPageTitle(this, DRAWOBJ_BAR);
  m_horz->setObjectName(QStringLiteral("2550"));
  m_bkMode->setObjectName(QStringLiteral("2551"));
  AddRow(QStringLiteral("水平模式："), m_horz);
  AddRow(QStringLiteral("背景模式："), m_bkMode);
  m_bkColor = AddLink(2552, QStringLiteral("背景颜色："), &m_bkColorLabel);
  m_fillPos1 = AddLink(2554, QStringLiteral("填充起点："));
  m_fillPos2 = AddLink(2555, QStringLiteral("填充终点："));
  m_fillColor = AddLink(2553, QStringLiteral("填充颜色："));
  m_bkMode->FillFromTable(kBkModes, static_cast<int>(std::size(kBkModes)));
  // A user's click only: refreshing the box from the widget records nothing.
  connect(m_horz, &QCheckBox::clicked, this, [this] { OnHorz(); });
  // Qt emits activated only for a user's choice, so SelectByData during a refresh does not come
  // back into OnBkMode.
  connect(m_bkMode, &QComboBox::activated, this, [this] { OnBkMode(); });
  connect(m_bkColor, &QLabel::linkActivated, this, [this] { OnBkColor(); });
  connect(m_fillPos1, &QLabel::linkActivated, this,
          [this](const QString& link) { OnRegLink(&CDrawBar::FillPos1, BAR_CHANGED_FILLPOS1, link); });
  connect(m_fillPos2, &QLabel::linkActivated, this,
          [this](const QString& link) { OnRegLink(&CDrawBar::FillPos2, BAR_CHANGED_FILLPOS2, link); });
  connect(m_fillColor, &QLabel::linkActivated, this,
          [this](const QString& link) { OnRegLink(&CDrawBar::FillColor, BAR_CHANGED_FILLCOLOR, link); });
}

// The row's label is handed out through `caption` for a row that must later be hidden together
// with its link.
CPropCtrlLink* CDrawBarProp::AddLink(int id, const QString& label, QLabel** caption) {
  auto* link = new CPropCtrlLink;
  link->setObjectName(QString::number(id));
  link->SetLinkText(QString());
  QLabel* row = AddRow(label, link);
  if (caption) *caption = row;
  return link;
}

CDrawBar* CDrawBarProp::BarObj() const { return static_cast<CDrawBar*>(GetObject()); }

void CDrawBarProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawBar*>(object);
  if (!obj) return;
  if (mask & BAR_CHANGED_HORZ) m_horz->setChecked(obj->GetHorz());
  if (mask & BAR_CHANGED_BKMODE) {
    m_bkMode->SelectByData(obj->GetBkMode());
    // The colour matters only in the solid mode. Link and label are switched together, or the
    // label would stand alone in the row.
    const bool shown = obj->GetBkMode() == CDrawBar::kBkColor;
    m_bkColor->setVisible(shown);
    m_bkColorLabel->setVisible(shown);
  }
  if (mask & BAR_CHANGED_BKCOLOR) m_bkColor->SetColor(obj->GetBkColor(), FALSE);
  if (mask & BAR_CHANGED_FILLPOS1) m_fillPos1->SetRegister(&obj->FillPos1(), TRUE);
  if (mask & BAR_CHANGED_FILLPOS2) m_fillPos2->SetRegister(&obj->FillPos2(), TRUE);
  if (mask & BAR_CHANGED_FILLCOLOR) m_fillColor->SetRegister(&obj->FillColor(), TRUE);
}

void CDrawBarProp::OnHorz() {
  CDrawBar* obj = BarObj();
  if (!obj) return;
  const BOOL horz = m_horz->isChecked() ? TRUE : FALSE;
  RecordChange<sudo::DrawBarRd>(obj, BAR_CHANGED_HORZ, [&] { obj->SetHorz(horz); });
}

void CDrawBarProp::OnBkMode() {
  CDrawBar* obj = BarObj();
  LONG_PTR mode = 0;
  if (!obj || !m_bkMode->GetCurSelData(&mode)) return;
  RecordChange<sudo::DrawBarRd>(obj, BAR_CHANGED_BKMODE, [&] { obj->SetBkMode(static_cast<int>(mode)); });
  // The refresh shows or hides the colour row to match the mode the widget now has.
  UpdateFromObject(obj, BAR_CHANGED_BKMODE);
}

void CDrawBarProp::OnBkColor() {
  CDrawBar* obj = BarObj();
  if (!obj) return;
  DWORD chosen = obj->GetBkColor();
  // The dialog starts at the present colour and works on a local copy, so cancelling or choosing
  // the same colour leaves the widget and the history alone.
  if (ShellServicesOrDefault().ChooseColor(&chosen) != IDOK || chosen == obj->GetBkColor()) return;
  RecordChange<sudo::DrawBarRd>(obj, BAR_CHANGED_BKCOLOR, [&] { obj->SetBkColor(chosen); });
  UpdateFromObject(obj, BAR_CHANGED_BKCOLOR);
}

// Serves all three registers. `ref` and `mask` must name the same property, because the undo
// record finds its value by the mask alone.
void CDrawBarProp::OnRegLink(CRegRef& (CDrawBar::*ref)(), UINT mask, const QString& linkId) {
  CDrawBar* obj = BarObj();
  if (!obj) return;
  RecordChange<sudo::DrawBarRd>(obj, mask, [&] {
    // RunRegLink changes the reference directly and bypasses the bar's setters, so the repaint and
    // the change mark have to be requested here. If the binding stays as it was, neither happens,
    // and the equal records before and after leave no history entry.
    if (RunRegLink((obj->*ref)(), linkId)) obj->Changed(mask);
  });
  UpdateFromObject(obj, mask);
}
