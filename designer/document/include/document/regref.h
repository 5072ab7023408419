// A widget field's reference to one register of the open project: the register
// types the field accepts, the register it holds and the widget's listener. While
// both are held the listener is attached to exactly that register; it leaves a
// register before the reference lets go of it.
#pragma once

#include <QString>

#include "modelcore/core/objbase.h"
#include "modelcore/interfaces/reglib.h"

class CRegRef {
 public:
  // Every type, the byte string included.
  static constexpr UINT kAllTypes = 0x1FF;

  CRegRef() = default;
  CRegRef(const CRegRef&) = delete;
  CRegRef& operator=(const CRegRef&) = delete;
  ~CRegRef() { Clear(); }

  // Copies another reference's state in: the old owner leaves the old register,
  // then types, owner and register are held and the owner attached.
  void Set(UINT types, IProjReg* reg, IProjRegOwner* owner);
  // Binds to the register at `address` of the project's library. FALSE, with the
  // old binding kept, when there is none or its type is not accepted.
  BOOL SetAddress(UINT address);
  // Holds a new register of the library that is not yet in it; the owner is
  // not attached (the register dialog adds and binds it afterwards).
  BOOL CreateReg();
  // The owner leaves the register, which is let go.
  void Clear();
  // The register manager on this reference; TRUE when the user confirmed.
  BOOL Choose();

  // "%04XH(%u)" of the address; FFFFFFFFH(4294967295) without a register.
  QString FormatAddress() const;
  // The register's owner count, whether it is a system register ("是"/"否")
  // and its type name; empty without a register.
  QString FormatOwnerCount() const;
  QString FormatMarked() const;
  QString GetTypeName() const;
  // One line "\n<name>\t<description>" per accepted type, in table order.
  void GetAllowedTypesText(QString& text) const;

  UINT GetAllowedTypes() const { return m_nTypes; }
  IProjReg* GetReg() const { return m_pReg.get(); }
  IProjRegOwner* GetOwner() const { return m_pOwner.get(); }

 private:
  // Holds `reg` (with the owner attached) in place of the present register.
  void Bind(IProjReg* reg, bool attach);

  UINT m_nTypes = kAllTypes;
  CVelObjPtr<IProjReg> m_pReg;
  CVelObjPtr<IProjRegOwner> m_pOwner;
};
