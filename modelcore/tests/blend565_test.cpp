#include "modelcore/graphics/blend565.h"

#include <gtest/gtest.h>

namespace {

TEST(Blend565, TheModulesRule) {
  struct Case {
    uint16_t target;
    uint32_t argb;
    uint16_t expected;
  };
  const Case cases[] = {
      {0xFFFF, 0x80000000, (15 << 11) | (31 << 5) | 15},  // black at half over white
      {0xFFFF, 0x00000000, 0xFFFF},                       // alpha 0 keeps the target
      {0xFFFF, 0xFF00FF00, 0x07E0},                       // alpha 255 replaces it
      {0x0000, 0xFFFFFFFF, 0xFFFF},
      {0x0000, 0x40FFFFFF, (7 << 11) | (15 << 5) | 7},  // 255 x 64 >> 8 = 63 in each channel
      {0xF800, 0xC00000FF, (7 << 11) | (0 << 5) | 23},  // red 248 x 63 >> 8 = 61; blue 255 x 192 >> 8 = 191
  };
  for (const Case& c : cases) EXPECT_EQ(BlendArgb(c.target, c.argb), c.expected) << std::hex << c.argb;
}

}  // namespace
