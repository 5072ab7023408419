// The drawn shapes: line, rectangle, rounded rectangle and ellipse. The module
// draws them from small detail records; forge draws them only into the pictures
// of widgets that lie above them.
#pragma once

#include "pages/drawobj.h"

namespace ProjBuild {

// Whether the segment (x1, y1)-(x2, y2) meets the rectangle l, t, r, b (all
// bounds included).
BOOL SegmentHitsRect(LONG l, LONG t, LONG r, LONG b, LONG x1, LONG y1, LONG x2, LONG y2);

class CDrawLine final : public CDrawObj {
 public:
  CDrawLine();
  // The rectangle spans the end points, normalised; the end points stay as drawn.
  void Load(const CVelXmlNode& item) override;
  // Whether the segment meets the page, silently; then whether the id (-1 for
  // none, else 0..0xFFFE: no table, no duplicate check) and the end points fit
  // the control record.
  BOOL Check() override;
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override { LinkDetail(pack); }
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;
  void FreeLook() override {}
  BOOL IsDynamic() override { return FALSE; }

  BOOL CheckVisible() const;

  POINT m_pt1{};
  POINT m_pt2{};
  DWORD m_color = 0;
};

// Rectangle, rounded rectangle and ellipse: filled or outlined, in one colour.
class CDrawFillShape : public CDrawObj {
 public:
  BOOL Check() override { return CheckCommon(); }
  void Link(CMainPack& pack) override { LinkDetail(pack); }
  void FreeLook() override {}
  BOOL IsDynamic() override { return FALSE; }

  BOOL m_bFilled = FALSE;
  DWORD m_color = 0;

 protected:
  using CDrawObj::CDrawObj;
};

class CDrawRect final : public CDrawFillShape {
 public:
  CDrawRect();
  void Load(const CVelXmlNode& item) override;
  void Emit(CMainPack& pack) override;
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;
};

class CDrawRoundRect final : public CDrawFillShape {
 public:
  CDrawRoundRect();
  void Load(const CVelXmlNode& item) override;
  void Emit(CMainPack& pack) override;
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;

  LONG m_nRadius = 0;  // 0..kPrjMaxCornerRadius
};

class CDrawEllipse final : public CDrawFillShape {
 public:
  CDrawEllipse();
  void Load(const CVelXmlNode& item) override;
  void Emit(CMainPack& pack) override;
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;
};

}  // namespace ProjBuild
