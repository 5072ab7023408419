// The 32 check boxes of the bit dialogs: box i (object name first + i, caption
// "i") stands for bit i, laid out in four rows of eight.
#pragma once

#include <array>

#include "platform/wintypes.h"

class QCheckBox;
class QGridLayout;

class CBitBoxes {
 public:
  // The boxes with those of `mask`'s set bits checked.
  CBitBoxes(int firstId, UINT mask);

  QGridLayout* Layout() const { return m_layout; }
  // Bit i set for every box that is checked (a partly checked one counts as clear).
  UINT GetMask() const;

 private:
  std::array<QCheckBox*, 32> m_boxes{};
  QGridLayout* m_layout;
};
