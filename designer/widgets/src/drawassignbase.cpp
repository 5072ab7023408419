/*
 * Holds the shared part of the assigning widgets: a target register and a source that is a fixed
 * text, a register or an input id, as the source type says. Fields that the current type does not
 * use stay empty or at -1. The setters drop unchanged values and write their own history entry
 * while the history records; undo comes back through ApplyField and the same setters.
 */
#include "widgets/drawassignbase.h"

#include "widgets/widgetkinds.h"

CDrawAssignBase::CDrawAssignBase(int lastType) : m_nLastType(lastType) {
  m_reg.Set(CRegRef::kAllTypes, nullptr, &m_regOwner);
  m_srcReg.Set(CRegRef::kAllTypes, nullptr, &m_regOwner);
}

void CDrawAssignBase::LoadSource(LONG type, const QString& text, LONG reg, LONG input) {
  // A type outside 0 to the kind's last type falls back to the static source, which then takes the
  // stored text.
  m_nSrcType = type >= 0 && type <= m_nLastType ? static_cast<int>(type) : kSrcStatic;
  m_strSrcStatic.clear();
  m_srcReg.Clear();
  m_nSrcInput = -1;
  if (m_nSrcType == kSrcStatic) m_strSrcStatic = text;
  if (m_nSrcType == kSrcReg) BindRegAddress(m_srcReg, static_cast<int>(reg));
  if (m_nSrcType == kSrcInput) m_nSrcInput = static_cast<int>(input);
}

BOOL CDrawAssignBase::SetSrcType(int type) {
  if (type == m_nSrcType) return TRUE;
  if (type < kSrcStatic || type > m_nLastType) return FALSE;
  // The record for this mask covers the whole source, so undo also restores the text, address or
  // id cleared here.
  AssignRecorded<sudo::DrawAssignBaseRd>(this, ASSIGN_CHANGED_SRCTYPE, [&] {
    m_nSrcType = type;
    if (type != kSrcReg) m_srcReg.Clear();
    if (type != kSrcInput) m_nSrcInput = -1;
    if (type != kSrcStatic) m_strSrcStatic.clear();
  });
  Invalidate();
  MarkChanged(ASSIGN_CHANGED_SRCTYPE);
  return TRUE;
}

void CDrawAssignBase::SetSrcStatic(const QString& text) {
  if (m_nSrcType != kSrcStatic || text == m_strSrcStatic) return;
  AssignRecorded<sudo::DrawAssignBaseRd>(this, ASSIGN_CHANGED_SRCSTATIC, [&] { m_strSrcStatic = text; });
  Invalidate();
  MarkChanged(ASSIGN_CHANGED_SRCSTATIC);
}

void CDrawAssignBase::SetSrcReg(int address) { RebindReg(m_srcReg, address, ASSIGN_CHANGED_SRCREG); }

void CDrawAssignBase::SetInput(int id) {
  if (m_nSrcType != kSrcInput || id == m_nSrcInput) return;
  AssignRecorded<sudo::DrawAssignBaseRd>(this, ASSIGN_CHANGED_SRCINPUT, [&] { m_nSrcInput = id; });
  Invalidate();
  MarkChanged(ASSIGN_CHANGED_SRCINPUT);
}

// For every mask but the target register's, n[0] is the source type, n[1] the source address and
// n[2] the input id.
sudo::FieldValue CDrawAssignBase::TakeField(UINT mask) const {
  sudo::FieldValue value;
  if (mask == ASSIGN_CHANGED_REG) {
    value.n[0] = RegAddressOf(m_reg);
  } else {
    value.n[0] = m_nSrcType;
    value.text = m_strSrcStatic;
    value.n[1] = RegAddressOf(m_srcReg);
    value.n[2] = m_nSrcInput;
  }
  return value;
}

// A source record sets the type first, so that the fields after it find the
// type they belong to.
void CDrawAssignBase::ApplyField(UINT mask, const sudo::FieldValue& value) {
  if (mask == ASSIGN_CHANGED_REG) {
    SetReg(static_cast<int>(value.n[0]));
    return;
  }
  SetSrcType(static_cast<int>(value.n[0]));
  SetSrcStatic(value.text);
  SetSrcReg(static_cast<int>(value.n[1]));
  SetInput(static_cast<int>(value.n[2]));
}
