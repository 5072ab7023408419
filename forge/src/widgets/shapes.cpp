/*
 * Turns line, rectangle, rounded rectangle and ellipse items of a page into the small records the
 * module draws. Each shape copies its item in Load, is validated in Check, then writes a detail
 * record and a control record in Emit; Link comes last, because it works on what Emit has written.
 * Emit narrows values without testing them again, so it relies on Load and Check having run.
 * DrawLook is a separate path that paints the same fields into a picture through the graph
 * interface.
 */
#include "widgets/shapes.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "build/builderext.h"
#include "modelcore/graphics/dib.h"
#include "modelcore/project/shapepersist.h"
#include "pages/pageobj.h"

namespace ProjBuild {

namespace {

// Designer type codes.
constexpr int kTypeLine = 4;
constexpr int kTypeRect = 5;
constexpr int kTypeRoundRect = 6;
constexpr int kTypeEllipse = 7;

constexpr UINT kMsgBadId = 5001;  // "控件ID数值错误。"

// The variable exists for its initialiser, which runs during static initialisation and ties each
// persisted tag to its class. The `&=` does not short-circuit, so a failed registration does not
// keep the later ones from being tried.
[[maybe_unused]] const bool g_shapesRegistered = [] {
  bool ok = RegisterCompileKind<CDrawLine>(CDrawObjPersist::TagTypeLine());
  ok &= RegisterCompileKind<CDrawRect>(CDrawObjPersist::TagTypeRect());
  ok &= RegisterCompileKind<CDrawRoundRect>(CDrawObjPersist::TagTypeRoundRect());
  ok &= RegisterCompileKind<CDrawEllipse>(CDrawObjPersist::TagTypeEllipse());
  return ok;
}();

}  // namespace

// Products of two coordinate differences need up to 66 bits: they are taken in
// 128 so that far-off coordinates cannot overflow.
BOOL SegmentHitsRect(LONG l, LONG t, LONG r, LONG b, LONG x1, LONG y1, LONG x2, LONG y2) {
  using I = __int128;
  const auto inRect = [&](I x, I y) { return x >= l && x <= r && y >= t && y <= b; };
  // An end point inside settles the matter. Past this line both ends lie outside, so the segment
  // can touch the rectangle only by crossing its border.
  if (inRect(x1, y1) || inRect(x2, y2)) return TRUE;
  const I xLo = std::min(x1, x2), xHi = std::max(x1, x2);
  const I yLo = std::min(y1, y2), yHi = std::max(y1, y2);
  const auto between = [](I v, I lo, I hi) { return v >= lo && v <= hi; };
  // Vertical and horizontal segments are split off first, since dx or dy would be zero in the
  // divisions below. With both ends outside and x within l..r, the segment either spans the full
  // height, and so contains t and b, or misses.
  if (x1 == x2) {
    if (!between(x1, l, r)) return FALSE;
    return between(t, yLo, yHi) || between(b, yLo, yHi) ? TRUE : FALSE;
  }
  if (y1 == y2) {
    if (!between(y1, t, b)) return FALSE;
    return between(l, xLo, xHi) || between(r, xLo, xHi) ? TRUE : FALSE;
  }
  const I dx = I{x2} - x1, dy = I{y2} - y1;
  // The divisions find where the endless line through both points crosses an edge. The crossing
  // must therefore also lie between the end points, or a short segment merely pointing at the
  // rectangle would count as a hit.
  const auto onBoth = [&](I x, I y) { return inRect(x, y) && between(x, xLo, xHi) && between(y, yLo, yHi); };
  // For the rectangle 0..99 by 0..99 and the segment (-10, 50)-(50, -10), dx is 60 and dy is -60.
  // The top edge is crossed at x = -10 + (0 - 50) * 60 / -60 = 40, which lies on both, so the
  // answer is TRUE.
  if (onBoth(x1 + (I{t} - y1) * dx / dy, t)) return TRUE;
  if (onBoth(x2 + (I{b} - y2) * dx / dy, b)) return TRUE;
  if (onBoth(l, y1 + (I{x1} - l) * (I{y1} - y2) / dx)) return TRUE;
  if (onBoth(r, y2 + (I{r} - x2) * dy / dx)) return TRUE;
  return FALSE;
}

CDrawLine::CDrawLine() : CDrawObj(kTypeLine) {}

// Sets the id and rectangle itself instead of going through LoadCommon as the filled shapes do,
// because a line is given by two points and not by a rectangle.
void CDrawLine::Load(const CVelXmlNode& item) {
  CDrawLinePersist persist;
  persist.Load(item);
  m_nCtrlId = persist.m_nID;
  m_pt1 = persist.m_pt1;
  m_pt2 = persist.m_pt2;
  m_color = persist.m_color;
  m_rect = NormalizeRect(RECT{m_pt1.x, m_pt1.y, m_pt2.x, m_pt2.y});
}

BOOL CDrawLine::CheckVisible() const {
  if (!m_pOwner) BuildFailInternal();
  // The bounds are inclusive, hence the minus one: on a page 800 wide the last visible column is
  // 799.
  return SegmentHitsRect(0, 0, m_pOwner->GetWidth() - 1, m_pOwner->GetHeight() - 1, m_pt1.x, m_pt1.y, m_pt2.x, m_pt2.y);
}

BOOL CDrawLine::Check() {
  if (!CheckVisible()) return FALSE;
  // The control record keeps the points and the id in 16 bits; a line may have
  // no id (-1).
  BOOL ok = TRUE;
  // In 16 bits -1 reads as 0xFFFF, which is why the largest real id is 0xFFFE.
  if (m_nCtrlId < -1 || m_nCtrlId > 0xFFFE) {
    ReportId(kLevelError, kMsgBadId);
    ok = FALSE;
  }
  const std::pair<const char*, LONG> points[] = {{"X1", m_pt1.x}, {"Y1", m_pt1.y}, {"X2", m_pt2.x}, {"Y2", m_pt2.y}};
  // The loop goes on after a failure, so one run checks all four coordinates.
  for (const auto& [name, value] : points)
    if (!CheckRange(QString::fromLatin1(name), value, kPrjMinCoord, kPrjMaxCoord)) ok = FALSE;
  return ok;
}

void CDrawLine::Emit(CMainPack& pack) {
  const PRJ_LINE detail{CProjSpecific::ToPRJ_COLOR(m_color)};
  // The end points go out in drawn order, not as m_rect. A line (10, 50)-(60, 20) normalises to
  // (10, 20)-(60, 50), which is the other diagonal.
  EmitCtrl(pack, PRJ_CTRL_LINE, ToPrjRect(RECT{m_pt1.x, m_pt1.y, m_pt2.x, m_pt2.y}), EmitDetail(pack, detail));
}

void CDrawLine::DrawLook(CRenderGraphics& g, int, BOOL) {
  if (IProjGraph* graph = g.Graph()) graph->DrawLine(m_color, m_pt1.x, m_pt1.y, m_pt2.x, m_pt2.y);
}

CDrawRect::CDrawRect() : CDrawFillShape(kTypeRect) {}

void CDrawRect::Load(const CVelXmlNode& item) {
  CDrawRectPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_bFilled = persist.m_bFilled;
  m_color = persist.m_color;
}

void CDrawRect::Emit(CMainPack& pack) {
  const PRJ_RECT detail{CProjSpecific::ToPRJ_COLOR(m_color), static_cast<uint8_t>(m_bFilled ? 1 : 0), 0};
  EmitCtrl(pack, PRJ_CTRL_RECT, EmitDetail(pack, detail));
}

void CDrawRect::DrawLook(CRenderGraphics& g, int, BOOL) {
  IProjGraph* graph = g.Graph();
  if (!graph) return;
  if (m_bFilled)
    graph->FillRect(m_color, &m_rect);
  else
    graph->FrameRect(m_color, &m_rect);
}

CDrawRoundRect::CDrawRoundRect() : CDrawFillShape(kTypeRoundRect) {}

void CDrawRoundRect::Load(const CVelXmlNode& item) {
  CDrawRoundRectPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_bFilled = persist.m_bFilled;
  m_color = persist.m_color;
  // Held to the record's byte as the designer holds it when it reads the file,
  // so that the module draws the corners the designer shows.
  m_nRadius = std::clamp<LONG>(persist.m_nRadius, 0, kPrjMaxCornerRadius);
}

void CDrawRoundRect::Emit(CMainPack& pack) {
  // Narrow fits here because Load has clamped the radius; a stored -5, for instance, arrives as 0.
  const PRJ_ROUND_RECT detail{CProjSpecific::ToPRJ_COLOR(m_color), Narrow<uint8_t>(m_nRadius),
                              static_cast<uint8_t>(m_bFilled ? 1 : 0)};
  EmitCtrl(pack, PRJ_CTRL_ROUNDRECT, EmitDetail(pack, detail));
}

void CDrawRoundRect::DrawLook(CRenderGraphics& g, int, BOOL) {
  IProjGraph* graph = g.Graph();
  if (!graph) return;
  if (m_bFilled)
    graph->FillRoundRect(m_color, &m_rect, m_nRadius);
  else
    graph->FrameRoundRect(m_color, &m_rect, m_nRadius);
}

CDrawEllipse::CDrawEllipse() : CDrawFillShape(kTypeEllipse) {}

void CDrawEllipse::Load(const CVelXmlNode& item) {
  CDrawEllipsePersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_bFilled = persist.m_bFilled;
  m_color = persist.m_color;
}

void CDrawEllipse::Emit(CMainPack& pack) {
  // An ellipse uses the same detail layout as a rectangle; the control type passed to EmitCtrl
  // tells them apart.
  const PRJ_RECT detail{CProjSpecific::ToPRJ_COLOR(m_color), static_cast<uint8_t>(m_bFilled ? 1 : 0), 0};
  EmitCtrl(pack, PRJ_CTRL_ELLIPSE, EmitDetail(pack, detail));
}

void CDrawEllipse::DrawLook(CRenderGraphics& g, int, BOOL) {
  IProjGraph* graph = g.Graph();
  if (!graph) return;
  if (m_bFilled)
    graph->FillEllipse(m_color, &m_rect);
  else
    graph->FrameEllipse(m_color, &m_rect);
}

}  // namespace ProjBuild
