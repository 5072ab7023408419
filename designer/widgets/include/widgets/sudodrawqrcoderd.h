// The QR code's undo record: one property by its change mask (the register by
// address, -1 when none).
#pragma once

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawQRCode;

namespace sudo {

class DrawQRCodeRd : public SudoRd {
 public:
  DrawQRCodeRd(CDrawQRCode* obj, UINT mask);

  void apply() override;
  bool SameAs(const DrawQRCodeRd& other) const;

 private:
  CDrawQRCode* m_obj;
  UINT m_mask;
  int64_t m_value = 0;
};

}  // namespace sudo
