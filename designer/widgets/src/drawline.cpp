/*
 * Keeps a straight segment as two end points and derives its bounding rectangle from them, so the
 * points lead and the rectangle follows. Moves, resizes and handle drags check new coordinates
 * against kPointRange, store the points, call UpdateRect and then report the change with
 * MarkChanged. Hit and net tests work on the segment itself rather than its rectangle, in 128-bit
 * integers so that products of coordinate differences fit.
 */
#include "widgets/drawline.h"

#include <algorithm>
#include <cmath>

#include "document/drawctx.h"
#include "document/drawobjkinds.h"
#include "modelcore/project/shapepersist.h"
#include "widgets/drawlineprop.h"
#include "widgets/sudodrawlinerd.h"
#include "widgets/widgetkinds.h"

namespace {

using I = __int128;

// Drops the fraction: offsets (3, 4) give 5 and (1, 1) give 1.
int64_t Length(I dx, I dy) {
  return static_cast<int64_t>(std::sqrt(static_cast<long double>(dx * dx + dy * dy)));
}

// Both ends count and the bounds may come in either order, so callers need not sort the segment's
// points.
bool Between(I v, I a, I b) { return v >= std::min(a, b) && v <= std::max(a, b); }

}  // namespace

CDrawLine::CDrawLine(int x, int y) : m_pt1{x, y}, m_pt2{x, y}, m_color(GetLastColor()) {
  m_nType = DRAWOBJ_LINE;
  m_pPageClass = &CDrawLineProp::staticMetaObject;
  InitRectAt(x, y);
}

int64_t CDrawLine::SegmentDistance(POINT p, POINT a, POINT b) {
  const I dx = I{b.x} - a.x, dy = I{b.y} - a.y;
  // Equal end points would make the divisor below zero, so a dot is measured as a plain point
  // distance.
  if (dx == 0 && dy == 0) return Length(I{p.x} - a.x, I{p.y} - a.y);
  const double t = static_cast<double>((I{p.x} - a.x) * dx + (I{p.y} - a.y) * dy) / static_cast<double>(dx * dx + dy * dy);
  // The foot of the perpendicular at fraction t, cut to whole units. For a (0, 0), b (10, 0) and p
  // (4, 3), t is 0.4, the foot is (4, 0) and the distance is 3.
  const I fx = a.x + static_cast<I>(std::trunc(static_cast<double>(dx) * t));
  const I fy = a.y + static_cast<I>(std::trunc(static_cast<double>(dy) * t));
  if (Between(fx, a.x, b.x) && Between(fy, a.y, b.y)) return Length(p.x - fx, p.y - fy);
  // The foot lies beyond an end, so the nearer end counts: p (13, 4) on the same segment gets 5
  // from b, not 13 from a.
  return std::min(Length(I{p.x} - a.x, I{p.y} - a.y), Length(I{p.x} - b.x, I{p.y} - b.y));
}

BOOL CDrawLine::SegmentMeetsRect(const RECT& net, POINT a, POINT b) {
  const I l = std::min(net.left, net.right), r = std::max(net.left, net.right);
  const I t = std::min(net.top, net.bottom), btm = std::max(net.top, net.bottom);
  const auto inRect = [&](I x, I y) { return x >= l && x <= r && y >= t && y <= btm; };
  if (inRect(a.x, a.y) || inRect(b.x, b.y)) return TRUE;
  // With both ends outside, an upright segment has to span the top or bottom edge, a level one the
  // left or right. Settling both here keeps dx and dy non-zero for the divisions below.
  if (a.x == b.x) return Between(a.x, l, r) && (Between(t, a.y, b.y) || Between(btm, a.y, b.y)) ? TRUE : FALSE;
  if (a.y == b.y) return Between(a.y, t, btm) && (Between(l, a.x, b.x) || Between(r, a.x, b.x)) ? TRUE : FALSE;
  const I dx = I{b.x} - a.x, dy = I{b.y} - a.y;
  const auto onBoth = [&](I x, I y) { return inRect(x, y) && Between(x, a.x, b.x) && Between(y, a.y, b.y); };
  // Each edge is cut with the segment's line, and the cut must lie in both. For a net of 0 to 10
  // each way, a (-5, 0) and b (15, 20), the bottom edge is cut at (5, 10), which meets it.
  return onBoth(a.x + (t - a.y) * dx / dy, t) || onBoth(b.x + (btm - b.y) * dx / dy, btm) ||
                 onBoth(l, a.y + (l - a.x) * dy / dx) || onBoth(r, b.y + (r - b.x) * dy / dx)
             ? TRUE
             : FALSE;
}

void CDrawLine::UpdateRect() {
  RECT r{std::min(m_pt1.x, m_pt2.x), std::min(m_pt1.y, m_pt2.y), std::max(m_pt1.x, m_pt2.x),
         std::max(m_pt1.y, m_pt2.y)};
  // A level or upright line would give an empty rectangle, so it gets one unit of thickness: (5,
  // 5) to (5, 20) becomes 5, 5, 6, 20.
  if (r.right == r.left) ++r.right;
  if (r.bottom == r.top) ++r.bottom;
  AssignRect(r);
}

void CDrawLine::MoveTo(int x, int y) {
  if (IsLocked()) return;
  const RECT& r = GetRect();
  const int64_t dx = int64_t{x} - r.left, dy = int64_t{y} - r.top;
  if (dx == 0 && dy == 0) return;
  const int64_t moved[] = {m_pt1.x + dx, m_pt1.y + dy, m_pt2.x + dx, m_pt2.y + dy};
  // The move is all or nothing: one coordinate out of range leaves both points alone, so the line
  // never bends at the border. The 64-bit sums are checked before they are narrowed.
  for (const int64_t c : moved) {
    if (c < kPointRange.lo || c > kPointRange.hi) return;
  }
  m_pt1 = {static_cast<LONG>(moved[0]), static_cast<LONG>(moved[1])};
  m_pt2 = {static_cast<LONG>(moved[2]), static_cast<LONG>(moved[3])};
  UpdateRect();
  MarkChanged(LINE_CHANGED_POINT1 | LINE_CHANGED_POINT2);
}

void CDrawLine::SetRect(const RECT& rect) {
  const RECT& now = GetRect();
  if (rect == now) return;
  for (const LONG c : {rect.left, rect.top, rect.right, rect.bottom}) {
    if (!kPointRange.Holds(c)) return;
  }
  const LONG l = std::min(rect.left, rect.right), r = std::max(rect.left, rect.right);
  const LONG t = std::min(rect.top, rect.bottom), b = std::max(rect.top, rect.bottom);
  // A coordinate both points share stays shared; otherwise each keeps its side.
  const auto place = [](LONG& c1, LONG& c2, LONG lo, LONG hi) {
    // A line from (10, 50) to (30, 20) put into 0, 0, 100, 100 becomes (0, 100) to (100, 0), so it
    // still rises to the right.
    if (c1 == c2) {
      c1 = c2 = lo;
    } else if (c1 < c2) {
      c1 = lo, c2 = hi;
    } else {
      c1 = hi, c2 = lo;
    }
  };
  POINT p1 = m_pt1, p2 = m_pt2;
  place(p1.x, p2.x, l, r);
  place(p1.y, p2.y, t, b);
  // Widening the rectangle of an upright line can leave both points as they were; then there is
  // nothing to report.
  if (p1 == m_pt1 && p2 == m_pt2) return;
  m_pt1 = p1;
  m_pt2 = p2;
  UpdateRect();
  MarkChanged(LINE_CHANGED_POINT1 | LINE_CHANGED_POINT2);
}

BOOL CDrawLine::HitTest(POINT point) { return SegmentDistance(point, m_pt1, m_pt2) < kHitDistance ? TRUE : FALSE; }

BOOL CDrawLine::IntersectsRect(const RECT& net) { return SegmentMeetsRect(net, m_pt1, m_pt2); }

void CDrawLine::DrawOverlay(CDrawCtx& ctx) {
  if (!IsLocked()) return;
  QPainter* painter = ctx.Painter();
  if (!painter) return;
  const RECT& r = GetRect();
  // A side shorter than the icon gives a negative offset, so the icon overhangs the line evenly
  // instead of starting at its edge.
  painter->drawImage(QPoint(r.left + (r.right - r.left - kLockIconSize) / 2, r.top + (r.bottom - r.top - kLockIconSize) / 2),
                     LockIcon());
}

std::optional<Qt::CursorShape> CDrawLine::GetHandleCursor(int handle) {
  if (handle < 0 || handle > 1) return std::nullopt;
  return Qt::CrossCursor;
}

// Handle 0 sits on the first point and handle 1 on the second, each a square centred on its point.
// Other handles leave the output untouched.
BOOL CDrawLine::GetHandleRect(int handle, RECT* out) {
  if ((handle != 0 && handle != 1) || !out) return FALSE;
  const POINT p = handle == 0 ? m_pt1 : m_pt2;
  const int half = kHandleSize / 2;
  *out = RECT{p.x - half, p.y - half, p.x + half, p.y + half};
  return TRUE;
}

// Goes through the point setters, so the lock, the range check and the recording apply to drags
// too.
void CDrawLine::MoveHandleTo(int handle, int x, int y) {
  if (handle == 0)
    SetPoint1(x, y);
  else if (handle == 1)
    SetPoint2(x, y);
}

void CDrawLine::Load(const CVelXmlNode& item) {
  CDrawLinePersist persist;
  persist.Load(item);
  // The file keeps no name and no rectangle: the points give the rectangle.
  persist.m_strName.clear();
  // Stored points are pulled into range here, whereas the setters refuse such values.
  const auto held = [](POINT p) { return POINT{kPointRange.Clamp(p.x), kPointRange.Clamp(p.y)}; };
  m_pt1 = held(persist.m_pt1);
  m_pt2 = held(persist.m_pt2);
  m_color = persist.m_color;
  // An empty rectangle at the first point stands in while LoadCommon runs; UpdateRect then
  // replaces it with the real one.
  persist.m_rect = RECT{m_pt1.x, m_pt1.y, m_pt1.x, m_pt1.y};
  LoadCommon(persist);
  UpdateRect();
}

void CDrawLine::Save(CVelXmlNode& item) {
  CDrawLinePersist persist;
  SaveCommon(persist);
  persist.m_pt1 = m_pt1;
  persist.m_pt2 = m_pt2;
  persist.m_color = m_color;
  persist.Save(item);
}

void CDrawLine::Draw(CDrawCtx& ctx) {
  if (IProjGraph* graph = ctx.Graph()) graph->DrawLine(m_color, m_pt1.x, m_pt1.y, m_pt2.x, m_pt2.y);
}

BOOL CDrawLine::SetPoint(POINT& field, int x, int y, UINT mask) {
  if (IsLocked() || (field.x == x && field.y == y) || !kPointRange.Holds(x) || !kPointRange.Holds(y)) return FALSE;
  // The rectangle is updated in the same recorded step as the point, so the two cannot drift
  // apart.
  AssignRecorded<sudo::DrawLineRd>(this, mask, [&] {
    field = {x, y};
    UpdateRect();
  });
  MarkChanged(mask);
  return TRUE;
}

BOOL CDrawLine::SetPoint1(int x, int y) { return SetPoint(m_pt1, x, y, LINE_CHANGED_POINT1); }

BOOL CDrawLine::SetPoint2(int x, int y) { return SetPoint(m_pt2, x, y, LINE_CHANGED_POINT2); }

BOOL CDrawLine::SetColor(DWORD argb) {
  // Zero is refused as a color. A color that passes is also handed to SetLastColor; the
  // constructor takes its starting color from GetLastColor.
  if (argb == 0 || argb == m_color) return FALSE;
  SetLastColor(argb);
  AssignRecorded<sudo::DrawLineRd>(this, LINE_CHANGED_COLOR, [&] { m_color = argb; });
  Invalidate();
  MarkChanged(LINE_CHANGED_COLOR);
  return TRUE;
}
