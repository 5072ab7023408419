/*
 * Maps alignment flags to XML names and display ids through one table, and places a text box in a
 * rectangle by the same flags. Unknown names and flags fall back to a default instead of failing.
 */
#include "textalign.h"

#include <algorithm>

#include "modelcore/interfaces/texteffect.h"

namespace {

// Each value adds a horizontal part (1, 2 or 4) to a vertical one (8, 16 or 32): 20 = 16 + 4 is
// MiddleRight.
constexpr TextAlignRow kRows[] = {
    {9, "TopLeft", 20300},     {10, "TopCenter", 20301},    {12, "TopRight", 20302},
    {17, "MiddleLeft", 20303}, {18, "Center", 20304},       {20, "MiddleRight", 20305},
    {33, "BottomLeft", 20306}, {34, "BottomCenter", 20307}, {36, "BottomRight", 20308},
};

}  // namespace

std::span<const TextAlignRow> TextAlignRows() { return kRows; }

QString TextAlignName(UINT flags) {
  for (const TextAlignRow& row : kRows) {
    if (row.flags == flags) return QString::fromLatin1(row.xmlName);
  }
  return QStringLiteral("Center");
}

UINT TextAlignFromName(const QString& name) {
  for (const TextAlignRow& row : kRows) {
    if (name == QLatin1String(row.xmlName)) return row.flags;
  }
  return kDefaultTextAlign;
}

// Leaves one flag per axis: left wins over right, top over bottom, and an axis with neither is
// centred.
UINT NormalizeTextAlign(UINT flags) {
  const UINT h = (flags & PROJ_TEXT_ALIGN_LEFT)    ? PROJ_TEXT_ALIGN_LEFT
                 : (flags & PROJ_TEXT_ALIGN_RIGHT) ? PROJ_TEXT_ALIGN_RIGHT
                                                   : PROJ_TEXT_ALIGN_CENTER;
  const UINT v = (flags & PROJ_TEXT_ALIGN_TOP)      ? PROJ_TEXT_ALIGN_TOP
                 : (flags & PROJ_TEXT_ALIGN_BOTTOM) ? PROJ_TEXT_ALIGN_BOTTOM
                                                    : PROJ_TEXT_ALIGN_MIDDLE;
  return h | v;
}

QRectF TextDrawBox(const RECT& rect, float w, float h, UINT flags) {
  const float l = float(rect.left), t = float(rect.top), r = float(rect.right), b = float(rect.bottom);
  float x;
  if (flags & PROJ_TEXT_ALIGN_LEFT) {
    x = l;
  } else if (flags & PROJ_TEXT_ALIGN_RIGHT) {
    x = std::max(r - w, l);
  } else {
    // In a rectangle from 0 to 100, a width of 40 starts at 30; a width of 120 would start at -10
    // and is moved to 0.
    x = std::max(l + (r - l - w) / 2, l);
  }
  float y;
  if (flags & PROJ_TEXT_ALIGN_TOP) {
    y = t;
  } else if (flags & PROJ_TEXT_ALIGN_BOTTOM) {
    y = std::max(b - h, t);
  } else {
    y = std::max(t + (b - t - h) / 2, t);
  }
  const float left = std::max(x, l), top = std::max(y, t);
  // Text larger than the rectangle gets a box that ends at its edge.
  const float right = std::min(r, x + w), bottom = std::min(b, y + h);
  return QRectF(left, top, right - left, bottom - top);
}
