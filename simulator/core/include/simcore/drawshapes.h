// The passive controls: lines, rectangles, rounded rectangles, ellipses, fixed
// and register-chosen images, and the canvas. They only draw; a touch only takes
// the focus away from the focused control.
#pragma once

#include "simcore/drawobj.h"

// A fixed image (kind 8) or one chosen by a register's value (kind 9).
class CDrawBitmap : public CDrawObj {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  // The register's changed flag; a fixed image is never dirty.
  bool IsDirty() override;
  void ClearDirty() override;

 private:
  PRJ_IMAGE_REF m_ref{};
  CRegObj* m_reg = nullptr;
};

// A line between two end points in the stored order; its rectangle is the
// normalised bounding box, at least one pixel wide and high.
class CDrawLine : public CDrawObj {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  // Hit when the point lies less than 10 pixels from the segment.
  bool HitTest(POINT point) override;
  POINT GetStart() const { return m_a; }
  POINT GetEnd() const { return m_b; }

 private:
  DWORD m_color = 0;
  POINT m_a{}, m_b{};
};

class CDrawRect : public CDrawObj {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;

 private:
  DWORD m_color = 0;
  bool m_filled = false;
};

class CDrawRoundRect : public CDrawObj {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;

 private:
  DWORD m_color = 0;
  int m_radius = 0;
  bool m_filled = false;
};

class CDrawEllipse : public CDrawObj {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;

 private:
  DWORD m_color = 0;
  bool m_filled = false;
};

// The area the host draws into on a module: an inverted dashed frame here.
class CDrawCanvas : public CDrawObj {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
};
