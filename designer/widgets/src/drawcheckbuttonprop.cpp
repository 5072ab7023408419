/*
 * Offers the look, register and value rows for a check button. The register link goes through
 * RegLinkAction, while OnValue parses the edit text and hands the number to SetValue.
 * UpdateFromObject rewrites the rows selected by the mask.
 */
#include "widgets/drawcheckbuttonprop.h"

#include "document/drawobjkinds.h"
#include "document/propctrledit.h"
#include "platform/numparse.h"
#include "widgets/drawcheckbutton.h"
#include "widgets/widgetkinds.h"

CDrawCheckButtonProp::CDrawCheckButtonProp() : CDrawButtonBaseProp(DRAWOBJ_CHECK_BUTTON, 2120) {
  CPropCtrlLink* reg = AddLinkRow(2121, QStringLiteral("寄存器："));
  m_value = AddEditRow(2122, QStringLiteral("选中数值："), [this] { OnValue(); });
  connect(reg, &QLabel::linkActivated, this, [this](const QString& link) {
    auto* obj = static_cast<CDrawCheckButton*>(ButtonObj());
    if (obj) RegLinkAction<sudo::DrawCheckButtonRd>(obj, obj->GetReg(), CHECKBTN_CHANGED_REG, link);
  });
}

void CDrawCheckButtonProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawCheckButton*>(object);
  if (!obj) return;
  if (mask & CHECKBTN_CHANGED_REG) Link(2121)->SetRegister(&obj->GetReg(), TRUE);
  if (mask & CHECKBTN_CHANGED_VALUE) m_value->setText(QString::number(obj->GetValue()));
}

void CDrawCheckButtonProp::OnValue() {
  auto* obj = static_cast<CDrawCheckButton*>(ButtonObj());
  if (!obj) return;
  uint32_t value = 0;
  if (!NumParse::ParseUInt32(m_value->text(), value)) {
    // Text that doesn't parse never reaches the widget; the stored value is supplied as the text
    // to fall back on.
    RefuseEntry(m_value, QString::number(obj->GetValue()));
    return;
  }
  sudo::SudoScope scope;
  obj->SetValue(value);
  // Rewrites the edit from the stored number, so it shows plain decimal whatever form was typed.
  Refresh(CHECKBTN_CHANGED_VALUE);
}
