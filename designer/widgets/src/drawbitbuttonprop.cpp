/*
 * Builds the property page of the bit button and passes edits on to the widget. Each handler
 * fetches the current object again, calls its setter inside a SudoScope and then refreshes the row
 * from the object. UpdateFromObject works the other way and rewrites the rows whose flags are set
 * in the mask.
 */
#include "widgets/drawbitbuttonprop.h"

#include "document/drawobjkinds.h"
#include "document/propctrlcbx.h"
#include "document/shellservices.h"
#include "widgets/drawbitbutton.h"

CDrawBitButtonProp::CDrawBitButtonProp() : CDrawButtonBaseProp(DRAWOBJ_BIT_BUTTON, 1673), m_type(new CPropCtrlCbx) {
  CPropCtrlLink* reg = AddLinkRow(1674, QStringLiteral("目标寄存器："));
  CPropCtrlLink* mask = AddLinkRow(1676, QStringLiteral("位设置："));
  m_type->setObjectName(QStringLiteral("1675"));
  AddRow(QStringLiteral("类型："), m_type);
  const char* const actions[] = {"置位", "复位", "开关", "瞬变"};
  // The item data is the index, so types 0 to 3 follow the label order; reordering the labels
  // would change what stored numbers mean.
  for (int i = 0; i < 4; ++i) m_type->AddItem(QString::fromUtf8(actions[i]), i);
  connect(reg, &QLabel::linkActivated, this, [this](const QString& link) {
    auto* obj = static_cast<CDrawBitButton*>(ButtonObj());
    if (obj) RegLinkAction<sudo::DrawBitButtonRd>(obj, obj->GetReg(), BITBTN_CHANGED_REG, link);
  });
  connect(mask, &QLabel::linkActivated, this, [this] { OnMask(); });
  connect(m_type, &QComboBox::activated, this, [this] {
    auto* obj = static_cast<CDrawBitButton*>(ButtonObj());
    LONG_PTR type = 0;
    if (!obj || !m_type->GetCurSelData(&type)) return;
    sudo::SudoScope scope;
    obj->SetType(static_cast<int>(type));
    Refresh(BITBTN_CHANGED_TYPE);
  });
}

void CDrawBitButtonProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawBitButton*>(object);
  if (!obj) return;
  if (mask & BITBTN_CHANGED_REG) Link(1674)->SetRegister(&obj->GetReg(), TRUE);
  if (mask & BITBTN_CHANGED_MASK) {
    const UINT bits = obj->GetMask();
    // Zero gives an empty link text; otherwise the value is padded to eight hex digits, so 0x1F
    // becomes #0000001F.
    Link(1676)->SetLinkText(bits ? QStringLiteral("#%1").arg(bits, 8, 16, QLatin1Char('0')).toUpper() : QString());
  }
  if (mask & BITBTN_CHANGED_TYPE) m_type->SelectByData(obj->GetBitType());
}

void CDrawBitButtonProp::OnMask() {
  auto* obj = static_cast<CDrawBitButton*>(ButtonObj());
  if (!obj) return;
  UINT bits = obj->GetMask();
  // The dialog edits a local copy, so cancelling leaves the widget untouched.
  if (ShellServicesOrDefault().RunBitButtonDialog(bits) != IDOK) return;
  sudo::SudoScope scope;
  obj->SetMask(bits);
  Refresh(BITBTN_CHANGED_MASK);
}
