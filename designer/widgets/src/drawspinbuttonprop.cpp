/*
 * Adds the spin button's register, step and wrap rows to the common button page. Each handler
 * fetches the current object, does nothing without one, and passes the entry to the setter;
 * UpdateFromObject carries values the other way.
 */
#include "widgets/drawspinbuttonprop.h"

#include <QCheckBox>

#include "document/drawobjkinds.h"
#include "document/propctrledit.h"
#include "widgets/drawspinbutton.h"

CDrawSpinButtonProp::CDrawSpinButtonProp() : CDrawButtonBaseProp(DRAWOBJ_SPIN_BUTTON, 2130), m_wrap(new QCheckBox) {
  CPropCtrlLink* reg = AddLinkRow(2131, QStringLiteral("目标寄存器："));
  m_delta = AddEditRow(2132, QStringLiteral("步进值："), [this] {
    auto* obj = static_cast<CDrawSpinButton*>(ButtonObj());
    if (!obj) return;
    // Opened before the setter, so that the record made inside SetDelta falls within the scope.
    sudo::SudoScope scope;
    obj->SetDelta(m_delta->text());
    // Shows the stored text again, which SetDelta may have trimmed.
    Refresh(SPINBTN_CHANGED_DELTA);
  });
  m_wrap->setObjectName(QStringLiteral("2133"));
  AddRow(QStringLiteral("数值环绕："), m_wrap);
  connect(reg, &QLabel::linkActivated, this, [this](const QString& link) {
    auto* obj = static_cast<CDrawSpinButton*>(ButtonObj());
    if (obj) RegLinkAction<sudo::DrawSpinButtonRd>(obj, obj->GetReg(), SPINBTN_CHANGED_REG, link);
  });
  // Qt emits clicked for the user's action but not for setChecked, so a refresh does not lead back
  // into SetWrap.
  connect(m_wrap, &QCheckBox::clicked, this, [this](bool checked) {
    auto* obj = static_cast<CDrawSpinButton*>(ButtonObj());
    if (!obj) return;
    sudo::SudoScope scope;
    obj->SetWrap(checked ? TRUE : FALSE);
  });
}

void CDrawSpinButtonProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawSpinButton*>(object);
  if (!obj) return;
  if (mask & SPINBTN_CHANGED_REG) Link(2131)->SetRegister(&obj->GetReg(), TRUE);
  if (mask & SPINBTN_CHANGED_DELTA) m_delta->setText(obj->GetDelta());
  if (mask & SPINBTN_CHANGED_WRAP) m_wrap->setChecked(obj->GetWrap());
}
