#include "widgets/sudodrawlinerd.h"

#include "widgets/drawline.h"

namespace sudo {

// Applying sets all three, so the mask is not kept.
DrawLineRd::DrawLineRd(CDrawLine* obj, UINT)
    : m_obj(obj), m_pt1(obj->GetPoint1()), m_pt2(obj->GetPoint2()), m_color(obj->GetColor()) {}

void DrawLineRd::apply() {
  m_obj->SetPoint1(m_pt1.x, m_pt1.y);
  m_obj->SetPoint2(m_pt2.x, m_pt2.y);
  m_obj->SetColor(m_color);
}

}  // namespace sudo
