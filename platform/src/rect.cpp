/*
 * Intersects and joins rectangles. Inputs are read in full before *dst is written, so dst may be a
 * or b. An empty input is ignored by the union, so its coordinates cannot stretch the result.
 */
#include <algorithm>

#include "platform/wintypes.h"

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(r)) {
    *dst = RECT{};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
  const bool ea = IsRectEmpty(*a);
  const bool eb = IsRectEmpty(*b);
  if (ea && eb) {
    *dst = RECT{};
    return FALSE;
  }
  if (ea) {
    *dst = *b;
  } else if (eb) {
    *dst = *a;
  } else {
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
  }
  return TRUE;
}
