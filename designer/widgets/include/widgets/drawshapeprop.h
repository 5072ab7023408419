// The pages of the filled shapes: the colour link (2011 rectangle, 2013 rounded
// rectangle, 2014 ellipse) and the rounded rectangle's radius 2012. Handlers
// run inside a recording scope; the shapes' setters record themselves.
#pragma once

#include "document/drawobjprop.h"
#include "platform/wintypes.h"

class CDrawFillShape;
class CPropCtrlLink;

class CDrawFillShapeProp : public CDrawObjProp {
  Q_OBJECT

 public:
  void UpdateFromObject(void* object, UINT mask) override;

 protected:
  CDrawFillShapeProp(int type, int colorId);
  CDrawFillShape* ShapeObj() const;

 private:
  void OnColor();

  CPropCtrlLink* m_color;
};

class CDrawRectProp : public CDrawFillShapeProp {
  Q_OBJECT

 public:
  CDrawRectProp();
};

class CDrawEllipseProp : public CDrawFillShapeProp {
  Q_OBJECT

 public:
  CDrawEllipseProp();
};

class CDrawRoundRectProp : public CDrawFillShapeProp {
  Q_OBJECT

 public:
  CDrawRoundRectProp();
  void UpdateFromObject(void* object, UINT mask) override;

 private:
  void OnRadius();
};
