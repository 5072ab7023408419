/*
 * Implements a button that holds separate bytes for press, release and a timed pulse, along with
 * the pulse interval. The three data setters meet in SetBytes, which compares, records and
 * notifies. TakeField and ApplyField move a single field, chosen by its mask, out of the object
 * and back in; the way back uses the ordinary setters, so their checks and notifications apply
 * there too.
 */
#include "widgets/drawinchingbutton.h"

#include <algorithm>

#include "document/drawobjkinds.h"
#include "modelcore/project/buttonpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawinchingbuttonprop.h"
#include "widgets/widgetkinds.h"

CDrawInchingButton::CDrawInchingButton(int x, int y) {
  m_nType = DRAWOBJ_INCHING_BUTTON;
  m_pPageClass = &CDrawInchingButtonProp::staticMetaObject;
  m_nPlaceholder = kStrInchingButtonHint;
  InitRectAt(x, y);
}

void CDrawInchingButton::Load(const CVelXmlNode& item) {
  CDrawInchingButtonPersist persist(m_look);
  persist.Load(item);
  LoadButton(persist);
  m_up = persist.m_dataUp;
  m_down = persist.m_dataDown;
  m_pulse = persist.m_dataPulse;
  // An interval outside the limits is pulled to the nearer one when loading, whereas SetInterval
  // refuses it.
  m_nInterval = static_cast<int>(std::clamp<LONG>(persist.m_nInterval, kMinInterval, kMaxInterval));
}

void CDrawInchingButton::Save(CVelXmlNode& item) {
  CDrawInchingButtonPersist persist(m_look);
  SaveCommon(persist);
  persist.m_dataUp = m_up;
  persist.m_dataDown = m_down;
  persist.m_dataPulse = m_pulse;
  persist.m_nInterval = m_nInterval;
  persist.Save(item);
}

void CDrawInchingButton::SetBytes(CBinData& field, const BYTE* data, UINT length, UINT mask, UINT marks) {
  // Contents are compared only when both sides hold bytes; a call with length 0 goes on to the
  // assignment.
  if (length && !field.IsEmpty() && field.IsEqual(data, length)) return;
  // The mask names the one field to record, while marks may name more when other displayed values
  // depend on it.
  AssignRecorded<sudo::DrawInchingButtonRd>(this, mask, [&] { field.Set(data, length); });
  MarkChanged(marks);
}

void CDrawInchingButton::SetUpData(const BYTE* data, UINT length) {
  SetBytes(m_up, data, length, INCHBTN_CHANGED_UP, INCHBTN_CHANGED_UP);
}

void CDrawInchingButton::SetDownData(const BYTE* data, UINT length) {
  SetBytes(m_down, data, length, INCHBTN_CHANGED_DOWN, INCHBTN_CHANGED_DOWN);
}

void CDrawInchingButton::SetPulseData(const BYTE* data, UINT length) {
  // The interval is marked as well because the page shows and enables it only while there is pulse
  // data.
  SetBytes(m_pulse, data, length, INCHBTN_CHANGED_PULSE, INCHBTN_CHANGED_PULSE | INCHBTN_CHANGED_INTERVAL);
}

BOOL CDrawInchingButton::SetInterval(int ms) {
  if (ms < kMinInterval || ms > kMaxInterval) return FALSE;
  if (ms == m_nInterval) return TRUE;
  AssignRecorded<sudo::DrawInchingButtonRd>(this, INCHBTN_CHANGED_INTERVAL, [&] { m_nInterval = ms; });
  MarkChanged(INCHBTN_CHANGED_INTERVAL);
  return TRUE;
}

sudo::FieldValue CDrawInchingButton::TakeField(UINT mask) const {
  sudo::FieldValue value;
  // The mask is compared for equality and not tested bitwise: a value carries one field, and a
  // combined mask would leave it empty.
  if (mask == INCHBTN_CHANGED_UP) value.bytes = m_up;
  if (mask == INCHBTN_CHANGED_DOWN) value.bytes = m_down;
  if (mask == INCHBTN_CHANGED_PULSE) value.bytes = m_pulse;
  if (mask == INCHBTN_CHANGED_INTERVAL) value.n[0] = m_nInterval;
  return value;
}

void CDrawInchingButton::ApplyField(UINT mask, const sudo::FieldValue& value) {
  const BYTE* bytes = value.bytes.GetData();
  const UINT length = value.bytes.GetLength();
  if (mask == INCHBTN_CHANGED_UP) SetUpData(bytes, length);
  if (mask == INCHBTN_CHANGED_DOWN) SetDownData(bytes, length);
  if (mask == INCHBTN_CHANGED_PULSE) SetPulseData(bytes, length);
  if (mask == INCHBTN_CHANGED_INTERVAL) SetInterval(static_cast<int>(value.n[0]));
}
