// The bar graph's undo record: one property by its change mask (register
// bindings by address, -1 when none).
#pragma once

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawBar;

namespace sudo {

class DrawBarRd : public SudoRd {
 public:
  DrawBarRd(CDrawBar* obj, UINT mask);

  void apply() override;
  bool SameAs(const DrawBarRd& other) const;

 private:
  CDrawBar* m_obj;
  UINT m_mask;
  int64_t m_value = 0;
};

}  // namespace sudo
