/*
 * Holds a reference to one project register together with the types allowed for it and the owner
 * to enter in that register. Changes go through Bind, which takes the owner off the old register
 * before adding it to the new one. The Format methods turn the register into text for display.
 */
#include "document/regref.h"

#include "document/project.h"
#include "document/regtypes.h"
#include "document/shellservices.h"
#include "platform/strformat.h"
#include "platform/strtable.h"
#include "shellbase/designerstrings.h"

void CRegRef::Bind(IProjReg* reg, bool attach) {
  const CVelObjPtr<IProjReg> keep(reg);  // `reg` may be the one held now
  if (m_pReg && m_pOwner) m_pReg->RemoveOwner(m_pOwner.get());
  m_pReg = keep;
  if (attach && m_pReg && m_pOwner) m_pReg->AddOwner(m_pOwner.get());
}

void CRegRef::Set(UINT types, IProjReg* reg, IProjRegOwner* owner) {
  // The old register must be released while m_pOwner is still the owner it was given.
  Bind(nullptr, false);
  m_nTypes = types;
  m_pOwner.Reset(owner);
  Bind(reg, true);
}

BOOL CRegRef::SetAddress(UINT address) {
  // The address already held succeeds without a new lookup or type check.
  if (m_pReg && static_cast<UINT>(m_pReg->GetAddr()) == address) return TRUE;
  CProject* project = TheProject();
  IProjRegLib* lib = project ? project->GetRegLib() : nullptr;
  CVelObjPtr<IProjReg> reg;
  if (!lib || FAILED(lib->GetRegByAddr(address, &reg)) || !reg) return FALSE;
  // A register of a type outside the mask is refused and the present one is kept.
  if ((reg->GetType() & m_nTypes) == 0) return FALSE;
  Bind(reg.get(), true);
  return TRUE;
}

BOOL CRegRef::CreateReg() {
  Bind(nullptr, false);
  CProject* project = TheProject();
  IProjRegLib* lib = project ? project->GetRegLib() : nullptr;
  CVelObjPtr<IProjReg> reg;
  if (!lib || FAILED(lib->CreateReg(&reg)) || !reg) return FALSE;
  // The new register is held here without being given the owner.
  Bind(reg.get(), false);
  return TRUE;
}

void CRegRef::Clear() { Bind(nullptr, false); }

BOOL CRegRef::Choose() {
  IShellServices* shell = ShellServices();
  return shell && shell->RunRegisterDialog(*this) == IDOK ? TRUE : FALSE;
}

QString CRegRef::FormatAddress() const {
  // Address 16 gives "0010H(16)". With no register the address is 0xFFFFFFFF, giving
  // "FFFFFFFFH(4294967295)".
  const UINT address = m_pReg ? static_cast<UINT>(m_pReg->GetAddr()) : 0xFFFFFFFFu;
  return FormatV(QStringLiteral("%04XH(%u)"), address, address);
}

QString CRegRef::FormatOwnerCount() const {
  return m_pReg ? FormatV(QStringLiteral("%u"), static_cast<UINT>(m_pReg->GetOwnerCount())) : QString();
}

QString CRegRef::FormatMarked() const {
  if (!m_pReg) return QString();
  return LoadStr(m_pReg->GetMarked() ? kStrYes : kStrNo);
}

QString CRegRef::GetTypeName() const {
  return m_pReg ? GetRegTypeName(static_cast<int>(m_pReg->GetType())) : QString();
}

void CRegRef::GetAllowedTypesText(QString& text) const {
  text.clear();
  const RegTypeInfo* rows = nullptr;
  const int count = GetRegTypeTable(&rows);
  for (int i = 0; i < count; ++i) {
    // A mask of 5 lists the rows of types 1 and 4, each starting with a line break, the first
    // included.
    if (rows[i].type & m_nTypes)
      text += FormatV(QStringLiteral("\n%s\t%s"), LoadStr(rows[i].nameId), LoadStr(rows[i].descId));
  }
}
