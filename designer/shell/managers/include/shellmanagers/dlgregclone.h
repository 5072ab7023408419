// Clones one register N times (at most 256) onto free user addresses: first
// upwards from the register's own address, then from 0 upwards below it. The
// copies keep the source's type, values, name, comment and flags; the edit mask
// and the system flag are a new register's.
#pragma once

#include <vector>

#include "document/regref.h"
#include "uilib/wuxdlgbase.h"

class QLineEdit;

class CDlgRegClone : public CWuxDlgBase {
 public:
  static constexpr UINT kMaxCopies = 256;

  explicit CDlgRegClone(IProjReg* source, QWidget* parent = nullptr);

  // The free user addresses 0..0xFEFF of the open project.
  static int CountFreeAddresses();
  // Up to `count` free addresses in the order the copies take them.
  std::vector<UINT> PickAddresses(UINT count) const;
  // A copy of the source at `address` added to the library; FALSE when the
  // source's type cannot be copied or the library refuses.
  BOOL CloneOne(UINT address);

  // After OK: the addresses of the copies made.
  const std::vector<UINT>& GetAddresses() const { return m_addresses; }

  void accept() override;

 private:
  CRegRef m_source;
  std::vector<UINT> m_addresses;
  QLineEdit* m_countEdit;
};
