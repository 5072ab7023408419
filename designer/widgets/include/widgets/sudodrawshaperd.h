// The undo records of the filled shapes: the colour of a rectangle or an
// ellipse; colour and radius together of a rounded rectangle, so that each undo
// step puts both back.
#pragma once

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawEllipse;
class CDrawFillShape;
class CDrawRect;
class CDrawRoundRect;

namespace sudo {

class ShapeColorRd : public SudoRd {
 public:
  explicit ShapeColorRd(CDrawFillShape* obj);
  void apply() override;

 private:
  CDrawFillShape* m_obj;
  DWORD m_color;
};

class DrawRectRd : public ShapeColorRd {
 public:
  explicit DrawRectRd(CDrawRect* obj);
};

class DrawEllipseRd : public ShapeColorRd {
 public:
  explicit DrawEllipseRd(CDrawEllipse* obj);
};

class DrawRoundRectRd : public SudoRd {
 public:
  explicit DrawRoundRectRd(CDrawRoundRect* obj);
  // SetColor, then SetRadius.
  void apply() override;

 private:
  CDrawRoundRect* m_obj;
  DWORD m_color;
  int m_radius;
};

}  // namespace sudo
