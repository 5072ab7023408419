// The undo record of the progress bar: one property (by its change mask) of one
// progress bar; the register by address (-1: none).
#pragma once

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawProgress;

namespace sudo {

class DrawProgressRd : public SudoRd {
 public:
  // The widget's present value of `mask`.
  DrawProgressRd(CDrawProgress* obj, UINT mask);

  void apply() override;
  bool SameAs(const DrawProgressRd& other) const {
    return m_obj == other.m_obj && m_mask == other.m_mask && m_value == other.m_value;
  }

 private:
  CDrawProgress* m_obj;
  UINT m_mask;
  int m_value = 0;  // colours as their 32 bits
};

}  // namespace sudo
