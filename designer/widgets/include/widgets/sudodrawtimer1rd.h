// The undo record of the timer: one property (by its change mask) and its
// value, the register as its address (-1: none), the value as its text.
#pragma once

#include <QString>

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawTimer1;

namespace sudo {

class DrawTimer1Rd : public SudoRd {
 public:
  // The widget's present value of `mask`.
  DrawTimer1Rd(CDrawTimer1* obj, UINT mask);

  void apply() override;
  bool SameAs(const DrawTimer1Rd& other) const {
    return m_mask == other.m_mask && m_value == other.m_value && m_text == other.m_text;
  }

 private:
  CDrawTimer1* m_obj;
  UINT m_mask;
  long long m_value = 0;  // the interval is unsigned, the rest signed
  QString m_text;
};

}  // namespace sudo
