/*
 * Adds the rows of the register text widget to the common text page: register, precision,
 * password, input method and append mode. Each handler opens a SudoScope, calls the widget's
 * setter and then refreshes its control from the widget, so a refused value is replaced by the
 * stored one. The keyboard list also follows the project through OnKeyboardEvent. Its rows hold
 * page pointers while the widget stores ids, and the code converts between the two in both
 * directions.
 */
#include "widgets/drawtextdynprop.h"

#include <QCheckBox>

#include "document/designerevents.h"
#include "document/drawobjkinds.h"
#include "document/pageobj.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/propctrlpage.h"
#include "document/sudoscope.h"
#include "platform/numparse.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawtextdyn.h"
#include "widgets/widgetkinds.h"

namespace {

constexpr int kRegId = 2090, kPrecisionId = 2091, kPasswordId = 2092, kKeyboardId = 2093, kAppendId = 2094;

}  // namespace

CDrawTextDynProp::CDrawTextDynProp()
    : CDrawTextBaseProp(TRUE),
      m_reg(new CPropCtrlLink),
      m_password(new QCheckBox),
      m_keyboard(new CPropCtrlPage(PAGE_KIND_KEYBOARD)),
      m_append(new QCheckBox(QStringLiteral("弹出键盘输入时保留原内容"))) {
  SetTitleOf(DRAWOBJ_TEXT_DYN);
  m_reg->setObjectName(QString::number(kRegId));
  m_password->setObjectName(QString::number(kPasswordId));
  m_keyboard->setObjectName(QString::number(kKeyboardId));
  m_append->setObjectName(QString::number(kAppendId));
  auto* precision = new CPropCtrlEdit;
  precision->setObjectName(QString::number(kPrecisionId));
  AddRow(QStringLiteral("寄存器："), m_reg);
  AddRow(QStringLiteral("输出位数："), precision);
  AddRow(QStringLiteral("密码显示："), m_password);
  AddRow(QStringLiteral("输入方式："), m_keyboard);
  AddRow(QString(), m_append);
  m_reg->SetLinkText(QString());
  // Item data in this list is of two kinds: these fixed values, and CPageObj pointers for the
  // keyboards. Whoever reads the data must rule out the fixed values before casting it to a
  // pointer.
  m_keyboard->AddFixedItem(kStrInputHost, CDrawTextDyn::kInputHost);
  m_keyboard->AddFixedItem(kStrInputHostAndKeys, CDrawTextDyn::kInputHostAndKeys);
  FillKeyboards();
  connect(m_reg, &QLabel::linkActivated, this, [this](const QString& link) { OnReg(link); });
  connect(precision, &CMyNotifyEdit::EntryFinished, this, [this] { OnPrecision(); });
  connect(m_keyboard, &QComboBox::activated, this, [this] { OnKeyboard(); });
  // `clicked` comes from the user only, not from setChecked, so UpdateFromObject can set the box
  // without causing another edit.
  connect(m_password, &QCheckBox::clicked, this, [this](bool on) {
    if (CDrawTextDyn* obj = DynObj()) {
      sudo::SudoScope scope;
      obj->SetPassword(on);
      UpdateFromObject(obj, TEXTDYN_CHANGED_PASSWORD);
    }
  });
  connect(m_append, &QCheckBox::clicked, this, [this](bool on) {
    if (CDrawTextDyn* obj = DynObj()) {
      sudo::SudoScope scope;
      obj->SetKbAppendMode(on);
      UpdateFromObject(obj, TEXTDYN_CHANGED_KBAPPEND);
    }
  });
  // The base unregisters every listener of this page when it goes.
  if (theApp.m_pAppData) {
    // OnKeyboardEvent treats the last of these codes as its `else` case, so a code added here
    // needs a branch there.
    static const UINT codes[] = {EVT_PROJECT_OPENED, EVT_KEYBOARD_ADDED, EVT_KEYBOARD_REMOVING};
    theApp.m_pAppData->m_eventLib.Register(this, &CDrawTextDynProp::OnKeyboardEvent, codes, 3);
  }
}

CDrawTextDyn* CDrawTextDynProp::DynObj() const { return static_cast<CDrawTextDyn*>(GetObject()); }

// Refilling can lose the current row, so the bound widget's keyboard is selected again afterwards.
void CDrawTextDynProp::FillKeyboards() {
  m_keyboard->FillPages();
  if (DynObj()) UpdateFromObject(DynObj(), TEXTDYN_CHANGED_KEYBOARD);
}

long CDrawTextDynProp::OnKeyboardEvent(void* user, UINT code, ULONG_PTR p1, ULONG_PTR) {
  auto* self = static_cast<CDrawTextDynProp*>(user);
  // `p1` is used as a page only for the two keyboard events; when a project opens, the pointer is
  // left untouched.
  auto* keyboard = reinterpret_cast<CPageObj*>(p1);
  if (code == EVT_PROJECT_OPENED) {
    self->FillKeyboards();
  } else if (code == EVT_KEYBOARD_ADDED) {
    self->m_keyboard->AddPage(keyboard);
  } else {
    // The page leaves the list before the refresh, because UpdateFromObject calls GetId on the
    // pages it finds there. A widget that used this keyboard then finds no match and shows no
    // selection.
    self->m_keyboard->RemovePage(keyboard);
    if (self->DynObj()) self->UpdateFromObject(self->DynObj(), TEXTDYN_CHANGED_KEYBOARD);
  }
  return 0;
}

void CDrawTextDynProp::UpdateFromObject(void* object, UINT mask) {
  CDrawTextBaseProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawTextDyn*>(object);
  if (!obj) return;
  if (mask & TEXTDYN_CHANGED_REG) {
    m_reg->SetRegister(&obj->GetRegRef(), TRUE);
    IProjReg* reg = obj->GetRegRef().GetReg();
    m_password->setEnabled(reg && reg->GetType() == PROJ_REG_STR);
    // The register's type decides whether the password box is enabled, so its check mark is worked
    // out again below. With a numeric register the box is disabled and unchecked, while the widget
    // keeps its own flag.
    mask |= TEXTDYN_CHANGED_PASSWORD;
  }
  if (mask & TEXTDYN_CHANGED_PRECISION) Edit(kPrecisionId)->setText(QString::number(obj->GetPrecision()));
  if (mask & TEXTDYN_CHANGED_PASSWORD) m_password->setChecked(obj->GetPassword() && m_password->isEnabled());
  if (mask & TEXTDYN_CHANGED_KBAPPEND) m_append->setChecked(obj->GetKbAppendMode() != FALSE);
  if (mask & TEXTDYN_CHANGED_KEYBOARD) {
    const int value = obj->GetKeyboard();
    // Stays -1 when the stored keyboard is not in the list, which makes setCurrentIndex show an
    // empty choice rather than a wrong one.
    int index = -1;
    if (value == CDrawTextDyn::kInputHost || value == CDrawTextDyn::kInputHostAndKeys) {
      index = m_keyboard->FindItem(value);
    } else {
      for (int i = 0; i < m_keyboard->count() && index < 0; ++i) {
        const auto data = static_cast<LONG_PTR>(m_keyboard->itemData(i).toLongLong());
        // A fixed value is no address; reading it as a page would access invalid memory.
        if (data == CDrawTextDyn::kInputHost || data == CDrawTextDyn::kInputHostAndKeys) continue;
        if (reinterpret_cast<CPageObj*>(data)->GetId() == value) index = i;
      }
    }
    m_keyboard->setCurrentIndex(index);
  }
}

void CDrawTextDynProp::OnReg(const QString& linkId) {
  CDrawTextDyn* obj = DynObj();
  if (!obj) return;
  sudo::SudoScope scope;
  // Any link action other than Clear opens the register choice.
  if (CPropCtrlLink::GetAction(linkId) == CPropCtrlLink::kActionClear)
    obj->ClearReg();
  else
    obj->ChooseReg();
  UpdateFromObject(obj, TEXTDYN_CHANGED_REG);
}

void CDrawTextDynProp::OnPrecision() {
  CDrawTextDyn* obj = DynObj();
  if (!obj) return;
  int32_t digits = 0;
  BOOL taken = FALSE;
  // Text that is no number and a number out of range both leave `taken` FALSE, so they are refused
  // alike. Retyping the present precision is accepted.
  if (NumParse::ParseInt32(Edit(kPrecisionId)->text().trimmed(), digits)) {
    sudo::SudoScope scope;
    taken = obj->SetPrecision(digits);
  }
  if (!taken) RefuseEntry(Edit(kPrecisionId), QString::number(obj->GetPrecision()));
  UpdateFromObject(obj, TEXTDYN_CHANGED_PRECISION);
}

void CDrawTextDynProp::OnKeyboard() {
  CDrawTextDyn* obj = DynObj();
  LONG_PTR data = 0;
  if (!obj || !m_keyboard->GetCurSelData(&data)) return;
  // Tested before the cast: fixed values are stored as they are, while a page pointer is turned
  // into its id, the form SetKeyboard expects.
  const bool fixed = data == CDrawTextDyn::kInputHost || data == CDrawTextDyn::kInputHostAndKeys;
  sudo::SudoScope scope;
  obj->SetKeyboard(fixed ? static_cast<int>(data) : reinterpret_cast<CPageObj*>(data)->GetId());
  UpdateFromObject(obj, TEXTDYN_CHANGED_KEYBOARD);
}
