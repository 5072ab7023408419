// A picture of noise for the tests of picture readers and writers: no encoder can
// make it small, so a file of it cut short loses pixels, not just padding.
#pragma once

#include <QImage>
#include <cstdint>

// The same pixels on every call: opaque (RGB32), or of one `alpha` below 255
// (ARGB32).
inline QImage Noise(int w, int h, int alpha = 255) {
  QImage img(w, h, alpha == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  const uint32_t a = static_cast<uint32_t>(alpha) << 24;
  uint32_t seed = 7;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, ((seed = seed * 1103515245u + 12345u) & 0xFFFFFFu) | a);
  return img;
}
