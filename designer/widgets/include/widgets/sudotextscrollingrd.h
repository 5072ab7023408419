// The undo record of the scrolling text's own properties: one property (by its
// change mask) and its value, a register as its address (-1: none).
#pragma once

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawTextScrolling;

namespace sudo {

class TextScrollingRd : public SudoRd {
 public:
  // The widget's present value of `mask`.
  TextScrollingRd(CDrawTextScrolling* obj, UINT mask);
  TextScrollingRd(CDrawTextScrolling* obj, UINT mask, int value) : m_mask(mask), m_obj(obj), m_value(value) {}

  void apply() override;
  bool SameAs(const TextScrollingRd& other) const { return m_mask == other.m_mask && m_value == other.m_value; }

 private:
  UINT m_mask;
  CDrawTextScrolling* m_obj;
  int m_value;
};

}  // namespace sudo
