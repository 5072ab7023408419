// The module's blend of one ARGB pixel into one RGB565 pixel, shared by the
// simulator, which shows pictures as the module does, and the designer, which
// draws them the same way. Alpha 0 keeps the target and 255 replaces it;
// otherwise each target channel, taken as a byte without its low bits, and each
// picture channel are scaled by (255 - alpha) >> 8 and alpha >> 8 and added,
// the sums kept to a byte.
#pragma once

#include <cstdint>

inline uint16_t Pack565(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>(((r << 8) & 0xF800) | ((g << 3) & 0x7E0) | ((b >> 3) & 0x1F));
}

inline uint16_t BlendArgb(uint16_t target, uint32_t argb) {
  const uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  if (a == 0) return target;
  if (a == 255) return Pack565(r, g, b);
  const uint32_t d = 255 - a;
  const uint32_t tr = ((target & 0xF800u) >> 8) * d >> 8;
  const uint32_t tg = ((target & 0x7E0u) >> 3) * d >> 8;
  const uint32_t tb = ((target & 0x1Fu) << 3) * d >> 8;
  return Pack565((tr + (r * a >> 8)) & 0xFF, (tg + (g * a >> 8)) & 0xFF, (tb + (b * a >> 8)) & 0xFF);
}
