// The pixel memory a drawing object is attached to, and the table of raster
// primitives that draw into it (one table per pixel format).
#pragma once

#include <cstdint>

#include "platform/wintypes.h"

struct GraphSurface {
  int pixelFormat = 0;
  int stride = 0;  // bytes from one row to the next, rows top to bottom
  int width = 0;
  int height = 0;
  RECT clip;     // device clip; right and bottom exclusive; always inside the surface
  RECT clipBox;  // the logical rectangle last passed to SetClipRect
  POINT origin;  // device = logical + origin
  BYTE* bits = nullptr;
};

// Device coordinates are logical ones plus the origin, kept in 64 bits so that
// the sum never overflows; the primitives clip them to the 32-bit clip rectangle.
struct DevRect {
  int64_t left = 0;
  int64_t top = 0;
  int64_t right = 0;
  int64_t bottom = 0;
};

// Every primitive writes inside surface.clip only. Colours are 32-bit ARGB.
struct GraphPrimitiveTable {
  void (*clear)(const GraphSurface& s, DWORD color);
  void (*invertRect)(const GraphSurface& s, DevRect r);
  void (*focusFrame)(const GraphSurface& s, DevRect r);
  void (*line)(const GraphSurface& s, DWORD color, int64_t x1, int64_t y1, int64_t x2, int64_t y2);
  void (*frameRect)(const GraphSurface& s, DWORD color, DevRect r);
  void (*fillRect)(const GraphSurface& s, DWORD color, DevRect r);
  void (*frameRoundRect)(const GraphSurface& s, DWORD color, DevRect r, int radius);
  void (*fillRoundRect)(const GraphSurface& s, DWORD color, DevRect r, int radius);
  void (*frameEllipse)(const GraphSurface& s, DWORD color, DevRect r);
  void (*fillEllipse)(const GraphSurface& s, DWORD color, DevRect r);
  // `height` rows of ceil(width / 8) bytes, most significant bit leftmost.
  void (*monoBitmap)(const GraphSurface& s, DWORD color, int64_t x, int64_t y, int width, int height, const BYTE* bits);
};

const GraphPrimitiveTable& Rgb565Primitives();
const GraphPrimitiveTable& ArgbPrimitives();
