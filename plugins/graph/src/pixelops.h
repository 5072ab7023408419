// Pixel formats and the clipped runs that every raster primitive is built from.
// One body serves both formats; a format only says how wide a pixel is and how
// an ARGB colour is stored.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cwchar>

#include "surface.h"

// 16-bit RGB565: the top 5, 6 and 5 bits of red, green and blue; alpha ignored.
struct Rgb565Format {
  // Rows may start at any byte (the stride is the caller's), so pixels are
  // accessed without assuming alignment.
  typedef uint16_t Pixel __attribute__((aligned(1)));
  static uint16_t Store(DWORD c) {
    return static_cast<uint16_t>(((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) | ((c >> 3) & 0x001F));
  }
};

// 32-bit ARGB: no blending, every write is opaque.
struct ArgbFormat {
  typedef uint32_t Pixel __attribute__((aligned(1)));
  static uint32_t Store(DWORD c) { return (c & 0x00FFFFFF) | 0xFF000000; }
};

template <class F>
struct PixelOps {
  using Pixel = typename F::Pixel;
  using Value = decltype(F::Store(0));

  static Pixel* At(const GraphSurface& s, int64_t x, int64_t y) {
    return reinterpret_cast<Pixel*>(s.bits + y * s.stride + x * static_cast<int64_t>(sizeof(Value)));
  }

  // Long runs go through glibc's wmemset, the tuned 32-bit fill (a wchar_t is
  // 32 bits here): an RGB565 run two pixels per store, then the odd pixel.
  static void FillRun(Pixel* p, int64_t n, Value v) {
    static_assert(sizeof(wchar_t) == 4);
    constexpr int64_t kWideRun = 128 / sizeof(Value);  // shorter runs are quicker inline
    const auto addr = reinterpret_cast<uintptr_t>(p);
    if (n >= kWideRun && addr % sizeof(Value) == 0) {
      if constexpr (sizeof(Value) == 2) {
        if (addr % 4) {
          *p++ = v;
          --n;
        }
        std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(v * 0x00010001u), n / 2);
        if (n % 2) p[n - 1] = v;
      } else {
        std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(v), n);
      }
      return;
    }
    for (int64_t i = 0; i < n; ++i) p[i] = v;
  }
  static void InvertRun(Pixel* p, int64_t n) {
    for (int64_t i = 0; i < n; ++i) p[i] = static_cast<Value>(~p[i]);
  }

  static bool InClip(const GraphSurface& s, int64_t x, int64_t y) {
    return x >= s.clip.left && x < s.clip.right && y >= s.clip.top && y < s.clip.bottom;
  }
  static void Plot(const GraphSurface& s, int64_t x, int64_t y, Value v) {
    if (InClip(s, x, y)) *At(s, x, y) = v;
  }

  // The row y from x0 to x1, both inclusive.
  static void HLine(const GraphSurface& s, int64_t y, int64_t x0, int64_t x1, Value v) {
    if (y < s.clip.top || y >= s.clip.bottom) return;
    x0 = std::max<int64_t>(x0, s.clip.left);
    x1 = std::min<int64_t>(x1, s.clip.right - 1);
    if (x0 <= x1) FillRun(At(s, x0, y), x1 - x0 + 1, v);
  }
  // The column x from y0 to y1, both inclusive.
  static void VLine(const GraphSurface& s, int64_t x, int64_t y0, int64_t y1, Value v) {
    if (x < s.clip.left || x >= s.clip.right) return;
    y0 = std::max<int64_t>(y0, s.clip.top);
    y1 = std::min<int64_t>(y1, s.clip.bottom - 1);
    for (int64_t y = y0; y <= y1; ++y) *At(s, x, y) = v;
  }

  // Intersects a normalised rectangle with the clip; false when nothing is left.
  static bool Clip(const GraphSurface& s, DevRect& r) {
    r.left = std::max<int64_t>(r.left, s.clip.left);
    r.top = std::max<int64_t>(r.top, s.clip.top);
    r.right = std::min<int64_t>(r.right, s.clip.right);
    r.bottom = std::min<int64_t>(r.bottom, s.clip.bottom);
    return r.left < r.right && r.top < r.bottom;
  }

  // Fills a rectangle that lies inside the clip; rows that follow each other
  // in memory are filled as one run.
  static void FillClipped(const GraphSurface& s, const DevRect& r, Value v) {
    const int64_t w = r.right - r.left;
    if (r.left == 0 && w == s.width && static_cast<int64_t>(s.stride) == w * static_cast<int64_t>(sizeof(Value))) {
      FillRun(At(s, 0, r.top), w * (r.bottom - r.top), v);
      return;
    }
    for (int64_t y = r.top; y < r.bottom; ++y) FillRun(At(s, r.left, y), w, v);
  }
};

// Swaps the edges of a reversed rectangle.
inline DevRect Normalised(DevRect r) {
  if (r.right < r.left) std::swap(r.left, r.right);
  if (r.bottom < r.top) std::swap(r.top, r.bottom);
  return r;
}
