/*
 * Loads and paints the plain drawn controls: pictures, lines, rectangles, ellipses and the canvas
 * outline. Each LoadRecord reads the control's detail first and refuses the control when that
 * fails, then sets its kind and hands the shared part, the rectangle included, to LoadCommon.
 * Paint works from the members stored then and ignores the rectangle it is passed. A line also
 * keeps its two end points, which its hit test measures against.
 */
#include "simcore/drawshapes.h"

#include <algorithm>
#include <cmath>

#include "modelcore/graphics/dib.h"
#include "modelcore/interfaces/graph.h"
#include "simcore/regobj.h"

// ---- CDrawBitmap ---------------------------------------------------------------

bool CDrawBitmap::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_ref)) return false;
  m_reg = nullptr;
  // Bit 0 of mode marks a fixed picture. Without it, m_ref.image is the index of a register, and
  // the control is refused when there is no such register.
  if (m_ref.mode & 1) {
    m_kind = DRAW_KIND_IMAGE;
  } else {
    m_reg = RegByIndex(m_ref.image);
    if (!m_reg) return false;
    m_kind = DRAW_KIND_IMAGE_REG;
  }
  return LoadCommon(record);
}

void CDrawBitmap::Paint(IProjGraph* graph, const RECT&) { DrawImageRef(graph, m_rect, m_ref); }

// A fixed picture has no register, so it never reports a change.
bool CDrawBitmap::IsDirty() { return m_reg && m_reg->IsChanged(); }

void CDrawBitmap::ClearDirty() {
  if (m_reg) m_reg->ClearChanged();
}

// ---- CDrawLine -------------------------------------------------------------------

bool CDrawLine::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  PRJ_LINE detail;
  if (!ReadDetail(runtime, record, detail)) return false;
  m_kind = DRAW_KIND_LINE;
  m_color = CProjSpecific::ToSYS_COLOR(detail.color);
  LoadCommon(record);
  // The end points are taken before the rectangle is put in order, since the order loses the
  // slope. With left 50 and right 10, the line still starts at x = 50 while m_rect runs from 10 to
  // 50.
  m_a = {m_rect.left, m_rect.top};
  m_b = {m_rect.right, m_rect.bottom};
  m_rect = {std::min(m_a.x, m_b.x), std::min(m_a.y, m_b.y), std::max(m_a.x, m_b.x), std::max(m_a.y, m_b.y)};
  // A level or upright line would give an empty rectangle: (10,20) to (50,20) becomes 10, 20, 50,
  // 21.
  if (m_rect.right == m_rect.left) ++m_rect.right;
  if (m_rect.bottom == m_rect.top) ++m_rect.bottom;
  return true;
}

void CDrawLine::Paint(IProjGraph* graph, const RECT&) { graph->DrawLine(m_color, m_a.x, m_a.y, m_b.x, m_b.y); }

namespace {

// Dropping the fraction does not alter a test against 10: 9.9 gives 9 and passes, 10.0 gives 10
// and fails.
int Distance(double dx, double dy) { return static_cast<int>(std::sqrt(dx * dx + dy * dy)); }

}  // namespace

// Drops a perpendicular from the point onto the line and measures to its foot, or to the nearer
// end when the foot lies beyond the ends. For a line from (0,0) to (100,0), the point (40,7) gives
// t = 0.4, foot (40,0) and distance 7, a hit.
bool CDrawLine::HitTest(POINT p) {
  const double ax = m_a.x, ay = m_a.y, bx = m_b.x, by = m_b.y;
  const int toA = Distance(p.x - ax, p.y - ay);
  // Equal end points would make the divisor of t zero, so the line is tested as a single point.
  if (m_a.x == m_b.x && m_a.y == m_b.y) return toA < 10;
  const double vx = bx - ax, vy = by - ay;
  const double t = (vx * (p.x - ax) + vy * (p.y - ay)) / (vx * vx + vy * vy);
  const double fx = std::trunc(ax + t * vx), fy = std::trunc(ay + t * vy);
  int distance;
  if (fx >= std::min(ax, bx) && fx <= std::max(ax, bx) && fy >= std::min(ay, by) && fy <= std::max(ay, by))
    distance = Distance(p.x - fx, p.y - fy);
  else
    distance = std::min(toA, Distance(p.x - bx, p.y - by));
  return distance < 10;
}

// ---- Rectangles, ellipse, canvas ------------------------------------------------------

bool CDrawRect::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  PRJ_RECT detail;
  if (!ReadDetail(runtime, record, detail)) return false;
  m_kind = DRAW_KIND_RECT;
  m_color = CProjSpecific::ToSYS_COLOR(detail.color);
  m_filled = detail.filled != 0;
  return LoadCommon(record);
}

void CDrawRect::Paint(IProjGraph* graph, const RECT&) {
  if (m_filled)
    graph->FillRect(m_color, &m_rect);
  else
    graph->FrameRect(m_color, &m_rect);
}

bool CDrawRoundRect::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  PRJ_ROUND_RECT detail;
  if (!ReadDetail(runtime, record, detail)) return false;
  m_kind = DRAW_KIND_ROUNDRECT;
  m_color = CProjSpecific::ToSYS_COLOR(detail.color);
  m_radius = detail.radius;
  m_filled = detail.filled != 0;
  return LoadCommon(record);
}

void CDrawRoundRect::Paint(IProjGraph* graph, const RECT&) {
  if (m_filled)
    graph->FillRoundRect(m_color, &m_rect, m_radius);
  else
    graph->FrameRoundRect(m_color, &m_rect, m_radius);
}

bool CDrawEllipse::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  PRJ_RECT detail;
  if (!ReadDetail(runtime, record, detail)) return false;
  m_kind = DRAW_KIND_ELLIPSE;
  m_color = CProjSpecific::ToSYS_COLOR(detail.color);
  m_filled = detail.filled != 0;
  return LoadCommon(record);
}

void CDrawEllipse::Paint(IProjGraph* graph, const RECT&) {
  if (m_filled)
    graph->FillEllipse(m_color, &m_rect);
  else
    graph->FrameEllipse(m_color, &m_rect);
}

bool CDrawCanvas::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  // The detail is not kept; reading it only decides whether the record is accepted.
  PRJ_CANVAS detail;
  if (!ReadDetail(runtime, record, detail)) return false;
  m_kind = DRAW_KIND_CANVAS;
  return LoadCommon(record);
}

void CDrawCanvas::Paint(IProjGraph* graph, const RECT&) {
  graph->DrawFocusRect(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
}
