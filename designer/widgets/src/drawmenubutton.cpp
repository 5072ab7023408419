/*
 * Adds one field to the common button, the id of the menu it opens. SetMenu is the one path for
 * edits and for ApplyField, so both skip equal values, record the change and mark it.
 */
#include "widgets/drawmenubutton.h"

#include "document/drawobjkinds.h"
#include "modelcore/project/buttonpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawmenubuttonprop.h"
#include "widgets/widgetkinds.h"

CDrawMenuButton::CDrawMenuButton(int x, int y) {
  m_nType = DRAWOBJ_MENU_BUTTON;
  m_pPageClass = &CDrawMenuButtonProp::staticMetaObject;
  m_nPlaceholder = kStrMenuButtonHint;
  InitRectAt(x, y);
}

void CDrawMenuButton::Load(const CVelXmlNode& item) {
  CDrawMenuButtonPersist persist(m_look);
  persist.Load(item);
  // LoadButton takes over the common part; the menu id is then set directly, so loading records
  // and marks nothing for it.
  LoadButton(persist);
  m_nMenu = static_cast<int>(persist.m_nMenu);
}

void CDrawMenuButton::Save(CVelXmlNode& item) {
  CDrawMenuButtonPersist persist(m_look);
  SaveCommon(persist);
  persist.m_nMenu = m_nMenu;
  persist.Save(item);
}

void CDrawMenuButton::OnProjectChange(int kind, int newValue, int oldValue) {
  // Keeps the stored id in step when the project's ids change, as it is not tied to a page object.
  FollowContainerId(m_nMenu, kind, newValue, oldValue);
}

void CDrawMenuButton::SetMenu(int id) {
  if (id == m_nMenu) return;
  AssignRecorded<sudo::DrawMenuButtonRd>(this, MENUBTN_CHANGED_MENU, [&] { m_nMenu = id; });
  MarkChanged(MENUBTN_CHANGED_MENU);
}

// With a single field there is nothing to choose, so the mask is ignored here; ApplyField still
// checks it.
sudo::FieldValue CDrawMenuButton::TakeField(UINT) const {
  sudo::FieldValue value;
  value.n[0] = m_nMenu;
  return value;
}

void CDrawMenuButton::ApplyField(UINT mask, const sudo::FieldValue& value) {
  if (mask == MENUBTN_CHANGED_MENU) SetMenu(static_cast<int>(value.n[0]));
}
