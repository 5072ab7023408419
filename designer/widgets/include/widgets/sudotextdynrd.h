// The undo record of the register text's own properties: one property (by its
// change mask) and its value, the register as its address (-1: none).
#pragma once

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawTextDyn;

namespace sudo {

class TextDynRd : public SudoRd {
 public:
  // The widget's present value of `mask`.
  TextDynRd(CDrawTextDyn* obj, UINT mask);
  TextDynRd(CDrawTextDyn* obj, UINT mask, int value) : m_mask(mask), m_obj(obj), m_value(value) {}

  void apply() override;
  bool SameAs(const TextDynRd& other) const { return m_mask == other.m_mask && m_value == other.m_value; }
  int GetValue() const { return m_value; }

 private:
  UINT m_mask;
  CDrawTextDyn* m_obj;
  int m_value;
};

}  // namespace sudo
