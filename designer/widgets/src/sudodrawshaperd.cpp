/*
 * Snapshots the color of the filled shapes and puts it back on apply(). Rectangle and ellipse
 * share one base for this, while the round rectangle keeps its radius as well.
 */
#include "widgets/sudodrawshaperd.h"

#include "widgets/drawshape.h"

namespace sudo {

ShapeColorRd::ShapeColorRd(CDrawFillShape* obj) : m_obj(obj), m_color(obj->GetColor()) {}

void ShapeColorRd::apply() { m_obj->SetColor(m_color); }

DrawRectRd::DrawRectRd(CDrawRect* obj) : ShapeColorRd(obj) {}

DrawEllipseRd::DrawEllipseRd(CDrawEllipse* obj) : ShapeColorRd(obj) {}

DrawRoundRectRd::DrawRoundRectRd(CDrawRoundRect* obj)
    : m_obj(obj), m_color(obj->GetColor()), m_radius(obj->GetRadius()) {}

void DrawRoundRectRd::apply() {
  m_obj->SetColor(m_color);
  m_obj->SetRadius(m_radius);
}

}  // namespace sudo
