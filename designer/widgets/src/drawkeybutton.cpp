/*
 * Implements a button that carries one key code, which is either a character or one of a few
 * editing keys. After loading, changes go through SetCode, which skips an equal value, records and
 * notifies; ApplyField uses the same path.
 */
#include "widgets/drawkeybutton.h"

#include "document/drawobjkinds.h"
#include "modelcore/project/buttonpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawkeybuttonprop.h"
#include "widgets/widgetkinds.h"

CDrawKeyButton::CDrawKeyButton(int x, int y) {
  m_nType = DRAWOBJ_KEY_BUTTON;
  m_pPageClass = &CDrawKeyButtonProp::staticMetaObject;
  m_nPlaceholder = kStrKeyButtonHint;
  InitRectAt(x, y);
}

// These are the nonzero codes of the page's kind list. A code added there but not here would be
// shown as a character.
bool CDrawKeyButton::IsEditingKey(int code) {
  return code == 8 || code == 12 || code == 13 || code == 20 || code == 27 || code == 0xFFFF;
}

void CDrawKeyButton::Load(const CVelXmlNode& item) {
  CDrawKeyButtonPersist persist(m_look);
  persist.Load(item);
  LoadButton(persist);
  m_nCode = static_cast<int>(persist.m_nCode);
}

void CDrawKeyButton::Save(CVelXmlNode& item) {
  CDrawKeyButtonPersist persist(m_look);
  SaveCommon(persist);
  persist.m_nCode = m_nCode;
  persist.Save(item);
}

BOOL CDrawKeyButton::SetCode(int code) {
  if (code == m_nCode) return FALSE;
  AssignRecorded<sudo::DrawKeyButtonRd>(this, KEYBTN_CHANGED_CODE, [&] { m_nCode = code; });
  MarkChanged(KEYBTN_CHANGED_CODE);
  return TRUE;
}

sudo::FieldValue CDrawKeyButton::TakeField(UINT) const {
  sudo::FieldValue value;
  value.n[0] = m_nCode;
  return value;
}

// The record has no mask of its own: it always sets the code.
void CDrawKeyButton::ApplyField(UINT, const sudo::FieldValue& value) { SetCode(static_cast<int>(value.n[0])); }
