// The RGB565 <-> 8-bit RGB mappings used by the JPEG conversions.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pixconv {

// Each channel moves to the top of its byte; the low bits stay 0.
inline void Expand565(uint16_t pixel, uint8_t rgb[3]) {
  rgb[0] = static_cast<uint8_t>((pixel & 0xF800) >> 8);
  rgb[1] = static_cast<uint8_t>((pixel >> 3) & 0xFC);
  rgb[2] = static_cast<uint8_t>(pixel << 3);
}

inline uint16_t Pack565(const uint8_t rgb[3]) {
  return static_cast<uint16_t>((rgb[0] >> 3) << 11 | (rgb[1] >> 2) << 5 | (rgb[2] >> 3));
}

// Rows are converted a strip at a time through libjpeg-turbo's four-byte pixels
// (red, green, blue, a spare byte), which whole-word loops fill and read fast:
// this many rows are all the conversions hold beside the caller's pixels.
inline constexpr unsigned kStripRows = 16;
inline constexpr unsigned kStripPixelBytes = 4;

// The mappings above over `count` pixels; `rgbx` holds 4 x count bytes, and
// ExpandRows leaves each pixel's spare byte 0.
void ExpandRows(const uint16_t* pixels, size_t count, uint8_t* rgbx);
void PackRows(const uint8_t* rgbx, size_t count, uint16_t* pixels);

}  // namespace pixconv
