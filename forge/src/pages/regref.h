// A widget's reference to one register it uses, limited to the register types
// the widget accepts. With an owner, the widget counts among the register's
// users for as long as the binding lasts.
#pragma once

#include "modelcore/interfaces/reglib.h"

class CMainPack;

namespace ProjBuild {

// Type masks, as IProjReg::GetType bits.
inline constexpr UINT kRegMaskAny = 0x1FF;
inline constexpr UINT kRegMaskNumeric = 0x7F;  // S8 to R32
inline constexpr UINT kRegMaskInteger = 0x3F;  // S8 to U32
inline constexpr UINT kRegMaskStr = 0x80;

class CRegRef {
 public:
  CRegRef(UINT typeMask, IProjRegOwner* owner) : m_mask(typeMask), m_owner(owner) {}
  CRegRef(const CRegRef&) = delete;
  CRegRef& operator=(const CRegRef&) = delete;
  ~CRegRef() { Reset(); }

  // Binds the build's register at `addr` when it exists and its type is one of
  // the mask; otherwise FALSE and any earlier binding stays.
  BOOL Bind(UINT addr);

  IProjReg* Get() const { return m_reg; }
  UINT GetTypeMask() const { return m_mask; }

 private:
  void Reset();

  UINT m_mask;
  IProjReg* m_reg = nullptr;  // one reference held
  IProjRegOwner* m_owner;
};

// Binds the register a widget stores, when one is set (a negative address is none).
inline void BindIfSet(CRegRef& ref, LONG addr) {
  if (addr >= 0) ref.Bind(static_cast<UINT>(addr));
}

// The register-table index of a bound reference in the merged main data; the
// internal error when it is unbound or its register is missing.
uint16_t RegIndexOf(const CMainPack& pack, const CRegRef& ref);
// The same, or 0xFFFF for an unbound reference.
uint16_t RegIndexOrNone(const CMainPack& pack, const CRegRef& ref);

}  // namespace ProjBuild
