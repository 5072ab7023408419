// Gives the registers at the listed addresses consecutive new addresses from a
// start address, in list order. Only user registers move; a new address held by
// a register that is not moving is refused.
#pragma once

#include <vector>

#include "platform/wintypes.h"
#include "uilib/wuxdlgbase.h"

class QLineEdit;

class CDlgRegID : public CWuxDlgBase {
 public:
  explicit CDlgRegID(std::vector<UINT> addresses, QWidget* parent = nullptr);

  // TRUE when every register can move to start + its index; else FALSE after
  // the message of the first that cannot.
  BOOL CheckMove(UINT start) const;
  // After OK: the start address.
  UINT GetStart() const { return m_nStart; }

  void accept() override;

 private:
  std::vector<UINT> m_addresses;
  UINT m_nStart = 0;
  QLineEdit* m_startEdit;
};
