/*
 * Edits one key code through two controls: a list of key kinds and a one-character edit.
 * UpdateFromObject splits the code between them: 65 selects the character kind and shows "A",
 * while 13 selects Enter and disables the edit. OnKind and OnChar join them again by writing to
 * SetCode.
 */
#include "widgets/drawkeybuttonprop.h"

#include <iterator>

#include "document/drawobjkinds.h"
#include "document/propctrlcbx.h"
#include "document/propctrledit.h"
#include "document/sudoscope.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawkeybutton.h"
#include "widgets/widgetkinds.h"

namespace {

// The 0 stands for the character kind as a whole; the other values are the codes themselves and
// must agree with IsEditingKey.
constexpr CPropCtrlCbx::Row kKinds[] = {
    {kStrKeyChar, 0},    {kStrKeyBackspace, 8}, {kStrKeyClear, 12},      {kStrKeyEnter, 13},
    {kStrKeyEscape, 27}, {kStrKeyCapital, 20},  {kStrKeyPinyin, 0xFFFF},
};

}  // namespace

CDrawKeyButtonProp::CDrawKeyButtonProp() : CDrawButtonBaseProp(DRAWOBJ_KEY_BUTTON, 2100), m_kind(new CPropCtrlCbx) {
  m_kind->setObjectName(QStringLiteral("2101"));
  AddRow(QStringLiteral("键码："), m_kind);
  m_kind->FillFromTable(kKinds, static_cast<int>(std::size(kKinds)));
  m_char = AddEditRow(2102, QStringLiteral("字符："), [this] { OnChar(); });
  // One UTF-16 unit is all a code can hold here, and OnChar reads just the first.
  m_char->setMaxLength(1);
  connect(m_kind, &QComboBox::activated, this, [this] { OnKind(); });
}

void CDrawKeyButtonProp::UpdateFromObject(void* object, UINT mask) {
  CDrawObjProp::UpdateFromObject(object, mask);
  auto* obj = static_cast<CDrawKeyButton*>(object);
  if (!obj || !(mask & KEYBTN_CHANGED_CODE)) return;
  const int code = obj->GetCode();
  if (CDrawKeyButton::IsEditingKey(code)) {
    m_kind->SelectByData(code);
    m_char->clear();
    m_char->setEnabled(false);
  } else {
    m_kind->SelectByData(0);
    // Code 0 means that no character is set, so it is shown as empty text and not as a null
    // character.
    m_char->setText(code ? QString(QChar(static_cast<char16_t>(code))) : QString());
    m_char->setEnabled(true);
  }
}

void CDrawKeyButtonProp::OnKind() {
  auto* obj = static_cast<CDrawKeyButton*>(ButtonObj());
  LONG_PTR code = 0;
  if (!obj || !m_kind->GetCurSelData(&code)) return;
  if (code == 0) {
    // The character comes next; the code stays until it does.
    m_char->setEnabled(true);
    m_char->setFocus();
    return;
  }
  sudo::SudoScope scope;
  obj->SetCode(static_cast<int>(code));
  Refresh(KEYBTN_CHANGED_CODE);
}

void CDrawKeyButtonProp::OnChar() {
  auto* obj = static_cast<CDrawKeyButton*>(ButtonObj());
  if (!obj) return;
  const QString text = m_char->text();
  // A lone surrogate is no character a key can give.
  if (!text.isEmpty() && text.at(0).isSurrogate()) {
    // The edit gets its former character back, or empty text if the code is 0 or an editing key,
    // which has none to show.
    const int code = obj->GetCode();
    RefuseEntry(m_char,
                code && !CDrawKeyButton::IsEditingKey(code) ? QString(QChar(static_cast<char16_t>(code))) : QString());
    return;
  }
  sudo::SudoScope scope;
  // Clearing the edit stores 0, and "A" stores 65.
  obj->SetCode(text.isEmpty() ? 0 : text.at(0).unicode());
  Refresh(KEYBTN_CHANGED_CODE);
}
