/*
 * Adds a jump target, a condition and a block of bytes to the common button. Each setter skips an
 * equal value, stores a new one through AssignRecorded and then marks its own change bit.
 * TakeField and ApplyField carry the same three fields in and out of a FieldValue, chosen by that
 * bit.
 */
#include "widgets/drawlinkbutton.h"

#include "document/drawobjkinds.h"
#include "modelcore/project/buttonpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawlinkbuttonprop.h"
#include "widgets/widgetkinds.h"

CDrawLinkButton::CDrawLinkButton(int x, int y) {
  m_nType = DRAWOBJ_LINK_BUTTON;
  m_pPageClass = &CDrawLinkButtonProp::staticMetaObject;
  m_nPlaceholder = kStrLinkButtonHint;
  InitRectAt(x, y);
}

void CDrawLinkButton::Load(const CVelXmlNode& item) {
  // The persist object is built around m_look, so the button's look is read and written through it
  // while the fields below are copied by hand.
  CDrawLinkButtonPersist persist(m_look);
  persist.Load(item);
  LoadButton(persist);
  m_nTarget = static_cast<int>(persist.m_nTarget);
  m_nCtrl = static_cast<UINT>(persist.m_nCtrl);
  m_data = persist.m_data;
}

void CDrawLinkButton::Save(CVelXmlNode& item) {
  CDrawLinkButtonPersist persist(m_look);
  SaveCommon(persist);
  persist.m_nTarget = m_nTarget;
  // The condition is unsigned here and signed in the file; Load casts it back.
  persist.m_nCtrl = static_cast<LONG>(m_nCtrl);
  persist.m_data = m_data;
  persist.Save(item);
}

void CDrawLinkButton::OnProjectChange(int kind, int newValue, int oldValue) {
  // The target is kept as a page id, not a pointer, so it has to be matched against the old and
  // new values of a project change.
  FollowContainerId(m_nTarget, kind, newValue, oldValue);
}

void CDrawLinkButton::SetTarget(int id) {
  if (id == m_nTarget) return;
  AssignRecorded<sudo::DrawLinkButtonRd>(this, LINKBTN_CHANGED_TARGET, [&] { m_nTarget = id; });
  MarkChanged(LINKBTN_CHANGED_TARGET);
}

void CDrawLinkButton::SetCtrl(UINT condition) {
  if (condition == m_nCtrl) return;
  AssignRecorded<sudo::DrawLinkButtonRd>(this, LINKBTN_CHANGED_CTRL, [&] { m_nCtrl = condition; });
  MarkChanged(LINKBTN_CHANGED_CTRL);
}

void CDrawLinkButton::SetData(const BYTE* data, UINT length) {
  // Bytes are compared only when both sides have some. An empty block therefore goes on to be
  // recorded and marked, even over an empty one.
  if (length && !m_data.IsEmpty() && m_data.IsEqual(data, length)) return;
  AssignRecorded<sudo::DrawLinkButtonRd>(this, LINKBTN_CHANGED_DATA, [&] { m_data.Set(data, length); });
  MarkChanged(LINKBTN_CHANGED_DATA);
}

sudo::FieldValue CDrawLinkButton::TakeField(UINT mask) const {
  sudo::FieldValue value;
  // The mask is compared whole, not bit by bit: one call carries one field, and combined bits
  // would return an empty value. Numbers travel in n[0], the data block in bytes.
  if (mask == LINKBTN_CHANGED_TARGET) value.n[0] = m_nTarget;
  if (mask == LINKBTN_CHANGED_CTRL) value.n[0] = static_cast<LONG>(m_nCtrl);
  if (mask == LINKBTN_CHANGED_DATA) value.bytes = m_data;
  return value;
}

// Works through the setters, so an equal value is skipped and a new one marks its change bit as a
// user's edit would.
void CDrawLinkButton::ApplyField(UINT mask, const sudo::FieldValue& value) {
  if (mask == LINKBTN_CHANGED_TARGET) SetTarget(static_cast<int>(value.n[0]));
  if (mask == LINKBTN_CHANGED_CTRL) SetCtrl(static_cast<UINT>(value.n[0]));
  if (mask == LINKBTN_CHANGED_DATA) SetData(value.bytes.GetData(), value.bytes.GetLength());
}
