/*
 * Builds the property page shared by the assigning widgets and moves values between its controls
 * and the selected widget. The text edit, the register link and the optional keyboard list sit in
 * one row, and the source type decides which of them is visible. Handlers change the widget
 * through its self-recording setters or a register link action, while UpdateFromObject carries the
 * widget's state back to the controls.
 */
#include "widgets/drawassignbaseprop.h"

#include <QHBoxLayout>

#include "document/pageobj.h"
#include "document/propctrledit.h"
#include "document/propctrlpage.h"
#include "widgets/drawassignbase.h"
#include "widgets/drawassignbutton.h"

CDrawAssignBaseProp::CDrawAssignBaseProp(const Ids& ids, const CPropCtrlCbx::Row* types, int typeCount)
    : CDrawButtonBaseProp(ids.type, ids.look), m_ids(ids), m_type(new CPropCtrlCbx) {
  CPropCtrlLink* target = AddLinkRow(ids.target, QStringLiteral("目标寄存器："));
  m_type->setObjectName(QString::number(ids.srcType));
  AddRow(QStringLiteral("源类型："), m_type);
  m_type->FillFromTable(types, typeCount);
  // The source controls share one place.
  auto* place = new QWidget;
  auto* layout = new QHBoxLayout(place);
  layout->setContentsMargins(0, 0, 0, 0);
  m_edit = new CPropCtrlEdit;
  m_edit->setObjectName(QString::number(ids.edit));
  m_srcReg = new CPropCtrlLink;
  m_srcReg->setObjectName(QString::number(ids.srcReg));
  m_srcReg->SetLinkText(QString());
  layout->addWidget(m_edit);
  layout->addWidget(m_srcReg);
  // An id of 0 leaves the list out, so m_keyboard stays null and the code that refreshes the page
  // has to test it.
  if (ids.keyboard) {
    m_keyboard = new CPropCtrlPage(1);
    m_keyboard->setObjectName(QString::number(ids.keyboard));
    layout->addWidget(m_keyboard);
    FollowPageList(m_keyboard, ASSIGN_CHANGED_SRCINPUT);
    connect(m_keyboard, &QComboBox::activated, this, [this] { OnKeyboard(); });
  }
  AddRow(QStringLiteral("源数据："), place);
  m_srcReg->hide();
  if (m_keyboard) m_keyboard->hide();
  connect(target, &QLabel::linkActivated, this, [this](const QString& link) {
    if (CDrawAssignBase* obj = AssignObj())
      RegLinkAction<sudo::DrawAssignBaseRd>(obj, obj->GetReg(), ASSIGN_CHANGED_REG, link);
  });
  connect(m_type, &QComboBox::activated, this, [this] { OnSrcType(); });
  connect(m_edit, &CMyNotifyEdit::EntryFinished, this, [this] {
    CDrawAssignBase* obj = AssignObj();
    if (!obj) return;
    // The setter writes its history entry only while the history records, so the scope has to be
    // open before the call. An unchanged text returns early in the setter and adds no entry.
    sudo::SudoScope scope;
    obj->SetSrcStatic(m_edit->text());
    Refresh(ASSIGN_CHANGED_SRCSTATIC);
  });
  connect(m_srcReg, &QLabel::linkActivated, this, [this](const QString& link) { OnSrcReg(link); });
}

CDrawAssignBase* CDrawAssignBaseProp::AssignObj() const { return static_cast<CDrawAssignBase*>(GetObject()); }

void CDrawAssignBaseProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawAssignBase*>(object);
  // The base class is told first even when there is no object; the code below needs one.
  if (!obj) return;
  if (mask & ASSIGN_CHANGED_REG) Link(m_ids.target)->SetRegister(&obj->GetReg(), TRUE);
  const int type = obj->GetSrcType();
  // A new type shows a control that may still hold another state, so its content bits are added to
  // the mask. For the static type, for example, the type bit alone also refills the edit.
  if (mask & ASSIGN_CHANGED_SRCTYPE) {
    m_type->SelectByData(type);
    m_edit->setVisible(type == CDrawAssignBase::kSrcStatic);
    m_srcReg->setVisible(type == CDrawAssignBase::kSrcReg);
    if (m_keyboard) m_keyboard->setVisible(type == CDrawAssignBase::kSrcInput);
    // The shown control is refreshed whatever the mask.
    mask |= ASSIGN_CHANGED_SRCSTATIC | ASSIGN_CHANGED_SRCREG | ASSIGN_CHANGED_SRCINPUT;
  }
  if (type == CDrawAssignBase::kSrcStatic && (mask & ASSIGN_CHANGED_SRCSTATIC)) m_edit->setText(obj->GetSrcStatic());
  if (type == CDrawAssignBase::kSrcReg && (mask & ASSIGN_CHANGED_SRCREG))
    m_srcReg->SetRegister(&obj->GetSrcReg(), FALSE);
  if (m_keyboard && type == CDrawAssignBase::kSrcInput && (mask & ASSIGN_CHANGED_SRCINPUT)) {
    // Entries without a page pointer are skipped. If no page has the widget's input id, the index
    // stays -1 and the list shows no selection.
    int index = -1;
    for (int i = 0; i < m_keyboard->count(); ++i) {
      const LONG_PTR data = m_keyboard->itemData(i).toLongLong();
      if (data && reinterpret_cast<CPageObj*>(data)->GetId() == obj->GetSrcInput()) index = i;
    }
    m_keyboard->setCurrentIndex(index);
  }
}

void CDrawAssignBaseProp::OnSrcType() {
  CDrawAssignBase* obj = AssignObj();
  LONG_PTR type = 0;
  if (!obj || !m_type->GetCurSelData(&type)) return;
  sudo::SudoScope scope;
  obj->SetSrcType(static_cast<int>(type));
  Refresh(ASSIGN_CHANGED_SRCTYPE);
}

// Only "Link" acts, and only for the register source: one pair of the whole
// source with the old and the new address.
void CDrawAssignBaseProp::OnSrcReg(const QString& link) {
  CDrawAssignBase* obj = AssignObj();
  if (!obj || obj->GetSrcType() != CDrawAssignBase::kSrcReg ||
      CPropCtrlLink::GetAction(link) == CPropCtrlLink::kActionClear)
    return;
  RegLinkAction<sudo::DrawAssignBaseRd>(obj, obj->GetSrcReg(), ASSIGN_CHANGED_SRCREG, link, false);
}

void CDrawAssignBaseProp::OnKeyboard() {
  // The cast holds only for a CDrawAssignButton. This handler is connected only when the page was
  // given a keyboard id, so a page for another kind must pass 0 there.
  auto* obj = static_cast<CDrawAssignButton*>(AssignObj());
  LONG_PTR data = 0;
  if (!obj || !m_keyboard->GetCurSelData(&data) || !data) return;
  sudo::SudoScope scope;
  obj->SetSrcInput(reinterpret_cast<CPageObj*>(data)->GetId());
  Refresh(ASSIGN_CHANGED_SRCINPUT);
}
