// The eleven raster primitives, one body for both pixel formats. Outlines are
// one pixel wide; nothing blends; every write stays inside the clip rectangle.
#include <algorithm>

#include "pixelops.h"

namespace {

using i128 = __int128;

// The focus frame's dash: of every 25 pixels the first is skipped, then three
// are inverted and three left alone, four times.
bool FocusDash(int64_t k) {
  const int64_t m = k % 25;
  return m != 0 && (m - 1) % 6 < 3;
}

// The corner radius actually drawn: a radius that does not fit draws square
// corners rather than the largest one that would. A radius below 2 is square
// too, negative ones included, so that nothing is drawn outside the rectangle.
int64_t EffectiveRadius(int64_t r, int64_t w, int64_t h) {
  if (r < 2) return 0;
  const int64_t s = std::min(w, h);
  if (r + 1 < s) return r - 1;
  if (r + 1 == s) return r - 2;
  return 0;
}

// Whether the box [l, r) x [t, b) misses the clip entirely.
bool OutsideClip(const GraphSurface& s, int64_t l, int64_t t, int64_t r, int64_t b) {
  return r <= s.clip.left || l >= s.clip.right || b <= s.clip.top || t >= s.clip.bottom;
}

template <class F>
struct Raster : PixelOps<F> {
  using Ops = PixelOps<F>;
  using Ops::At;
  using Ops::HLine;
  using Ops::Plot;
  using Ops::VLine;
  using typename Ops::Value;

  static void Clear(const GraphSurface& s, DWORD color) {
    DevRect r{s.clip.left, s.clip.top, s.clip.right, s.clip.bottom};
    if (Ops::Clip(s, r)) Ops::FillClipped(s, r, F::Store(color));
  }

  static void FillRect(const GraphSurface& s, DWORD color, DevRect r) {
    r = Normalised(r);
    if (Ops::Clip(s, r)) Ops::FillClipped(s, r, F::Store(color));
  }

  static void InvertRect(const GraphSurface& s, DevRect r) {
    r = Normalised(r);
    if (!Ops::Clip(s, r)) return;
    for (int64_t y = r.top; y < r.bottom; ++y) Ops::InvertRun(At(s, r.left, y), r.right - r.left);
  }

  // Left column, top row, right column, bottom row; a reversed rectangle is empty.
  static void FrameRect(const GraphSurface& s, DWORD color, DevRect r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    const Value v = F::Store(color);
    VLine(s, r.left, r.top, r.bottom - 1, v);
    HLine(s, r.top, r.left, r.right - 1, v);
    VLine(s, r.right - 1, r.top, r.bottom - 1, v);
    HLine(s, r.bottom - 1, r.left, r.right - 1, v);
  }

  // Inverts the dash pixels k = 0 ... count - 1 of a side that starts at (x, y)
  // and runs along (dx, dy); the dash counts from the side's start even where
  // the side is clipped.
  static void DashSide(const GraphSurface& s, int64_t x, int64_t y, int dx, int dy, int64_t count) {
    int64_t k0 = 0;
    int64_t k1 = count;
    if (dx) {
      if (y < s.clip.top || y >= s.clip.bottom) return;
      k0 = std::max<int64_t>(k0, s.clip.left - x);
      k1 = std::min<int64_t>(k1, s.clip.right - x);
    } else {
      if (x < s.clip.left || x >= s.clip.right) return;
      k0 = std::max<int64_t>(k0, s.clip.top - y);
      k1 = std::min<int64_t>(k1, s.clip.bottom - y);
    }
    for (int64_t k = k0; k < k1; ++k) {
      if (!FocusDash(k)) continue;
      auto* p = At(s, x + k * dx, y + k * dy);
      *p = static_cast<Value>(~*p);
    }
  }

  static void FocusFrame(const GraphSurface& s, DevRect r) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    const int64_t w = r.right - r.left;
    const int64_t h = r.bottom - r.top;
    DashSide(s, r.left, r.top, 0, 1, h);
    DashSide(s, r.left, r.top, 1, 0, w);
    DashSide(s, r.right - 1, r.top, 0, 1, h);
    DashSide(s, r.left, r.bottom - 1, 1, 0, w);
  }

  // Pixel-count stepping from (x1, y1). Step i of the major axis lands on minor
  // offset floor(i * minor / major), so the walk starts where it enters the clip
  // and costs at most one clip width or height, however long the line.
  static void Line(const GraphSurface& s, DWORD color, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const Value v = F::Store(color);
    if (y1 == y2) {
      HLine(s, y1, std::min(x1, x2), std::max(x1, x2), v);
      return;
    }
    if (x1 == x2) {
      VLine(s, x1, std::min(y1, y2), std::max(y1, y2), v);
      return;
    }
    const int64_t n = (x2 > x1 ? x2 - x1 : x1 - x2) + 1;
    const int64_t m = (y2 > y1 ? y2 - y1 : y1 - y2) + 1;
    const int sx = x2 > x1 ? 1 : -1;
    const int sy = y2 > y1 ? 1 : -1;
    if (n >= m)
      Walk(s, v, x1, y1, sx, sy, n, m, s.clip.left, s.clip.right, false);
    else
      Walk(s, v, y1, x1, sy, sx, m, n, s.clip.top, s.clip.bottom, true);
  }

  // Walks `count` steps along the major axis (a, from a1 by sa) while the minor
  // axis (b, from b1 by sb) advances `minor` times in all; lo/hi bound a.
  static void Walk(const GraphSurface& s, Value v, int64_t a1, int64_t b1, int sa, int sb, int64_t count, int64_t minor,
                   int64_t lo, int64_t hi, bool swapped) {
    int64_t i0 = 0;
    int64_t i1 = count - 1;
    if (sa > 0) {
      i0 = std::max(i0, lo - a1);
      i1 = std::min(i1, hi - 1 - a1);
    } else {
      i0 = std::max(i0, a1 - (hi - 1));
      i1 = std::min(i1, a1 - lo);
    }
    if (i0 > i1) return;
    const i128 start = static_cast<i128>(i0) * minor;
    int64_t sum = static_cast<int64_t>(start % count);
    int64_t a = a1 + sa * i0;
    int64_t b = b1 + sb * static_cast<int64_t>(start / count);
    for (int64_t i = i0; i <= i1; ++i) {
      if (swapped)
        Plot(s, b, a, v);
      else
        Plot(s, a, b, v);
      sum += minor;
      if (sum >= count) {
        b += sb;
        sum -= count;
      }
      a += sa;
    }
  }

  // The integer circle of radius b: calls f(x, y) for every step while x <= y.
  template <class Fn>
  static void Circle(int64_t b, Fn f) {
    int64_t x = 0;
    int64_t y = b;
    int64_t d = 3 - 2 * b;
    while (x <= y) {
      f(x, y);
      if (d < 0) {
        d += 4 * x + 6;
      } else {
        d += 4 * (x - y) + 10;
        --y;
      }
      ++x;
    }
  }

  static void FrameRoundRect(const GraphSurface& s, DWORD color, DevRect r, int radius) {
    r = Normalised(r);
    const int64_t w = r.right - r.left;
    const int64_t h = r.bottom - r.top;
    if (w == 0 || h == 0 || OutsideClip(s, r.left, r.top, r.right, r.bottom)) return;
    const int64_t b = EffectiveRadius(radius, w, h);
    const Value v = F::Store(color);
    if (w - 2 * b > 0) {
      HLine(s, r.top, r.left + b, r.left + w - b - 1, v);
      HLine(s, r.bottom - 1, r.left + b, r.left + w - b - 1, v);
    }
    if (h - 2 * b > 0) {
      VLine(s, r.left, r.top + b, r.top + h - b - 1, v);
      VLine(s, r.right - 1, r.top + b, r.top + h - b - 1, v);
    }
    const int64_t l = r.left + b, t = r.top + b, rr = r.right - 1 - b, bb = r.bottom - 1 - b;
    Circle(b, [&](int64_t x, int64_t y) {
      Plot(s, l - y, t - x, v);
      Plot(s, l - x, t - y, v);
      Plot(s, rr + x, t - y, v);
      Plot(s, rr + y, t - x, v);
      Plot(s, rr + x, bb + y, v);
      Plot(s, rr + y, bb + x, v);
      Plot(s, l - x, bb + y, v);
      Plot(s, l - y, bb + x, v);
    });
  }

  static void FillRoundRect(const GraphSurface& s, DWORD color, DevRect r, int radius) {
    r = Normalised(r);
    const int64_t w = r.right - r.left;
    const int64_t h = r.bottom - r.top;
    if (w == 0 || h == 0 || OutsideClip(s, r.left, r.top, r.right, r.bottom)) return;
    const int64_t b = EffectiveRadius(radius, w, h);
    const Value v = F::Store(color);
    // The band goes through the fill rule: when 2b exceeds the height its rows
    // come reversed and are filled normalised.
    DevRect band = Normalised({r.left, r.top + b, r.right, r.bottom - b});
    if (Ops::Clip(s, band)) Ops::FillClipped(s, band, v);
    const int64_t l = r.left + b, t = r.top + b, rr = r.right - 1 - b, bb = r.bottom - 1 - b;
    Circle(b, [&](int64_t x, int64_t y) {
      HLine(s, t - x, l - y, rr + y, v);
      HLine(s, bb + x, l - y, rr + y, v);
      HLine(s, t - y, l - x, rr + x, v);
      HLine(s, bb + y, l - x, rr + x, v);
    });
  }

  // Midpoint stepping over the quarter ellipse of semi-axes a and b, from its
  // top (0, b) to its side (a, 0). The terms grow with a^2 * b, so they are kept
  // in 128 bits. row(y, x0, x1) is called once for every y = b ... 0 with the
  // columns the outline covers on that row. The stepping of a flat ellipse
  // reaches y = 0 before x = a, so the last row runs out to a.
  template <class Fn>
  static void QuarterEllipse(int64_t a, int64_t b, Fn row) {
    int64_t rowY = b, rowX0 = 0, rowX1 = 0;
    auto point = [&](int64_t x, int64_t y) {
      if (y != rowY) {
        row(rowY, rowX0, rowX1);
        rowY = y;
        rowX0 = x;
      }
      rowX1 = x;
    };
    const i128 A = static_cast<i128>(a) * a;
    const i128 B = static_cast<i128>(b) * b;
    int64_t x = 0;
    int64_t y = b;
    i128 dx = 0;
    i128 dy = 2 * A * b;
    i128 d = (A >> 2) + B - A * b;
    while (dx < dy) {
      point(x, y);
      if (d > 0) {
        --y;
        d += 2 * A - dy;
        dy -= 2 * A;
      }
      d += 3 * B + dx;
      ++x;
      dx += 2 * B;
    }
    const i128 q = 3 * (A - B) / 2;
    d += (q - dy - dx) >> 1;
    while (y >= 0) {
      point(x, y);
      const bool step = d < 0;
      if (step) {
        d += dx + 2 * B;
        dx += 2 * B;
      }
      d += 3 * A - dy;
      if (step) ++x;
      dy -= 2 * A;
      --y;
    }
    row(0, rowX0, a);
  }

  // The ellipse inscribed in a rectangle w x h: the quarter of semi-axes
  // a = (w - 1) / 2 and b = (h - 1) / 2 is mirrored about the centre columns
  // x0, x1 and rows y0, y1. An odd size has one centre column or row, an even
  // size two neighbouring ones, so the shape is symmetric and covers exactly
  // the rectangle's columns left ... right - 1 and rows top ... bottom - 1
  // (drawn clipped to its own rectangle, nothing of it is lost).
  struct EllipseBox {
    int64_t a, b, x0, x1, y0, y1;
  };
  static bool Inscribe(const GraphSurface& s, DevRect r, EllipseBox& e) {
    r = Normalised(r);
    if (r.right == r.left || r.bottom == r.top || OutsideClip(s, r.left, r.top, r.right, r.bottom)) return false;
    e.a = (r.right - r.left - 1) / 2;
    e.b = (r.bottom - r.top - 1) / 2;
    e.x0 = r.left + e.a;
    e.x1 = r.right - 1 - e.a;
    e.y0 = r.top + e.b;
    e.y1 = r.bottom - 1 - e.b;
    return true;
  }

  static void FrameEllipse(const GraphSurface& s, DWORD color, DevRect r) {
    EllipseBox e;
    if (!Inscribe(s, r, e)) return;
    const Value v = F::Store(color);
    QuarterEllipse(e.a, e.b, [&](int64_t y, int64_t x0, int64_t x1) {
      for (const int64_t row : {e.y0 - y, e.y1 + y}) {
        HLine(s, row, e.x0 - x1, e.x0 - x0, v);
        HLine(s, row, e.x1 + x0, e.x1 + x1, v);
        if (e.y0 - y == e.y1 + y) break;
      }
    });
  }

  // Each row from the outline's leftmost to its rightmost pixel.
  static void FillEllipse(const GraphSurface& s, DWORD color, DevRect r) {
    EllipseBox e;
    if (!Inscribe(s, r, e)) return;
    const Value v = F::Store(color);
    QuarterEllipse(e.a, e.b, [&](int64_t y, int64_t, int64_t x1) {
      HLine(s, e.y0 - y, e.x0 - x1, e.x1 + x1, v);
      if (e.y1 + y != e.y0 - y) HLine(s, e.y1 + y, e.x0 - x1, e.x1 + x1, v);
    });
  }

  // Set bits paint, clear bits leave the pixel. Rows and columns are cut to the
  // clip once, so a bitmap inside the clip is painted without per-pixel tests.
  static void MonoBitmap(const GraphSurface& s, DWORD color, int64_t x, int64_t y, int width, int height,
                         const BYTE* bits) {
    if (!bits || x >= s.clip.right || y >= s.clip.bottom || x + width < s.clip.left || y + height < s.clip.top) return;
    const int64_t rowBytes = (static_cast<int64_t>(width) + 7) / 8;
    const int64_t j0 = std::max<int64_t>(0, s.clip.top - y);
    const int64_t j1 = std::min<int64_t>(height, s.clip.bottom - y);
    const int64_t i0 = std::max<int64_t>(0, s.clip.left - x);
    const int64_t i1 = std::min<int64_t>(width, s.clip.right - x);
    if (i0 >= i1) return;
    const Value v = F::Store(color);
    for (int64_t j = j0; j < j1; ++j) {
      const BYTE* src = bits + j * rowBytes;
      auto* dst = At(s, x + i0, y + j);  // dst[i - i0] is pixel x + i
      for (int64_t i = i0; i < i1;) {
        const int64_t first = i & ~int64_t{7};
        const int64_t end = std::min(first + 8, i1);
        // The byte's bits from i up to end, then one write per set bit.
        unsigned ink = src[i >> 3] & (0xFFu >> (i - first)) & (0xFFu << (first + 8 - end));
        if (ink == 0xFF) {
          Ops::FillRun(dst + (first - i0), 8, v);
          ink = 0;
        }
        while (ink) {
          const int bit = __builtin_clz(ink) - 24;
          dst[first + bit - i0] = v;
          ink &= ~(0x80u >> bit);
        }
        i = end;
      }
    }
  }

  static const GraphPrimitiveTable& Table() {
    static const GraphPrimitiveTable t{&Clear,        &InvertRect,  &FocusFrame,     &Line,
                                       &FrameRect,    &FillRect,    &FrameRoundRect, &FillRoundRect,
                                       &FrameEllipse, &FillEllipse, &MonoBitmap};
    return t;
  }
};

}  // namespace

const GraphPrimitiveTable& Rgb565Primitives() { return Raster<Rgb565Format>::Table(); }
const GraphPrimitiveTable& ArgbPrimitives() { return Raster<ArgbFormat>::Table(); }
