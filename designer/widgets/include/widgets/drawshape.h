// Rectangle (type 5, "Rect"), rounded rectangle (6, "RoundRect") and ellipse
// (7, "Ellipse"): a shape filled or outlined in one colour inside the widget
// rectangle. Whether it is filled is fixed by the tool that made it.
#pragma once

#include <functional>

#include "document/drawobj.h"
#include "modelcore/format/prjbin.h"
#include "platform/wintypes.h"

namespace sudo {
class SudoRd;
}

enum : UINT {
  SHAPE_CHANGED_COLOR = 64,
  SHAPE_CHANGED_RADIUS = 128,
};

class CDrawFillShape : public CDrawObj {
 public:
  // Self-recording; FALSE for 0 or the present colour. Becomes the last colour.
  BOOL SetColor(DWORD argb);

  BOOL IsFilled() const { return m_bFilled; }
  DWORD GetColor() const { return m_color; }

 protected:
  CDrawFillShape(int type, int x, int y, BOOL filled);
  // The kind's undo record of its present colour (and radius).
  virtual sudo::SudoRd* NewRecord() = 0;
  // While the history records, the kind's record before `assign` and the one
  // after it become one entry; `assign` runs in any case.
  void AssignRecorded(const std::function<void()>& assign);
  void Changed(UINT mask);

  BOOL m_bFilled;
  DWORD m_color;
};

class CDrawRect : public CDrawFillShape {
 public:
  CDrawRect(int x, int y, BOOL filled = FALSE);
  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  void Draw(CDrawCtx& ctx) override;

 protected:
  sudo::SudoRd* NewRecord() override;
};

class CDrawEllipse : public CDrawFillShape {
 public:
  CDrawEllipse(int x, int y, BOOL filled = FALSE);
  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  void Draw(CDrawCtx& ctx) override;

 protected:
  sudo::SudoRd* NewRecord() override;
};

class CDrawRoundRect : public CDrawFillShape {
 public:
  static constexpr int kDefaultRadius = 5;
  // What SetRadius stores: the nearest radius the compiled record holds (a
  // negative one becomes 0).
  static constexpr ValueRange<int> kRadiusRange{0, static_cast<int>(kPrjMaxCornerRadius)};

  CDrawRoundRect(int x, int y, BOOL filled = FALSE);
  // The radius held to kRadiusRange, as SetRadius stores it.
  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // The radius goes to the renderer as it is, whatever the rectangle's size.
  void Draw(CDrawCtx& ctx) override;

  // Self-recording; FALSE for the present radius (compared before it is held
  // to kRadiusRange).
  BOOL SetRadius(int pixels);
  int GetRadius() const { return m_nRadius; }

 protected:
  sudo::SudoRd* NewRecord() override;

 private:
  int m_nRadius = kDefaultRadius;
};
