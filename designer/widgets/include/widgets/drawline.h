// Line (type 4, tag "Line"): a straight line between two end points in one
// colour. Unlike every other kind it is defined by its points: the rectangle is
// derived from them, it has a handle on each end, is hit near the segment and
// has its own net-selection test. A line's name is not kept in the project file.
#pragma once

#include "document/drawobj.h"
#include "modelcore/format/prjbin.h"
#include "platform/wintypes.h"

enum : UINT {
  LINE_CHANGED_POINT1 = 64,
  LINE_CHANGED_POINT2 = 128,
  LINE_CHANGED_COLOR = 256,
};

class CDrawLine : public CDrawObj {
 public:
  static constexpr int kHitDistance = 5;
  // The end points the compiled line record holds: a line's points are kept
  // as they are, not placed on the page.
  static constexpr ValueRange<LONG> kPointRange{kPrjMinCoord, kPrjMaxCoord};

  // Both points at (x, y), the shared last colour.
  CDrawLine(int x, int y);

  // Refused while locked and when a point would leave kPointRange; both points
  // move by the offset of the rectangle's top-left; marks both points. Records
  // nothing (the editor records positions).
  void MoveTo(int x, int y) override;
  // A line is resized only through its end points.
  void SetSize(int, int) override {}
  // Each end point goes to the corner of `rect` it held, so the line keeps its
  // direction and a horizontal or vertical line stays straight; marks both
  // points. Nothing for an edge outside kPointRange.
  void SetRect(const RECT& rect) override;
  // Closer than 5 pixels to the segment.
  BOOL HitTest(POINT point) override;
  BOOL IntersectsRect(const RECT& net) override;
  // Only the lock icon, centred on the rectangle.
  void DrawOverlay(CDrawCtx& ctx) override;
  int GetHandleCount() override { return 2; }
  std::optional<Qt::CursorShape> GetHandleCursor(int handle) override;
  // The 8 x 8 square centred on point 1 (0) or point 2 (1).
  BOOL GetHandleRect(int handle, RECT* out) override;
  void MoveHandleTo(int handle, int x, int y) override;
  // Id, lock, colour and the points, each coordinate held to kPointRange.
  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  void Draw(CDrawCtx& ctx) override;

  // Self-recording. FALSE while locked, when unchanged and for a coordinate
  // outside kPointRange.
  BOOL SetPoint1(int x, int y);
  BOOL SetPoint2(int x, int y);
  // Self-recording; FALSE for 0 or the present colour. Becomes the last colour.
  BOOL SetColor(DWORD argb);

  POINT GetPoint1() const { return m_pt1; }
  POINT GetPoint2() const { return m_pt2; }
  DWORD GetColor() const { return m_color; }

  // Distance from `p` to the segment a-b, whole pixels truncated; 64-bit so that
  // coordinates from a file cannot overflow.
  static int64_t SegmentDistance(POINT p, POINT a, POINT b);
  // The net-selection test of the segment a-b against `net` (normalised here,
  // bounds inclusive).
  static BOOL SegmentMeetsRect(const RECT& net, POINT a, POINT b);

 private:
  BOOL SetPoint(POINT& field, int x, int y, UINT mask);
  // The bounding box of the points, one pixel wide or high when they share an
  // x or y.
  void UpdateRect();

  POINT m_pt1;
  POINT m_pt2;
  DWORD m_color;
};
