/*
 * Implements the undo record for a canvas address: construction captures it, and apply restores it
 * only when the mask is exactly CANVAS_CHANGED_ADDR.
 */
#include "widgets/sudodrawcanvasrd.h"

#include "widgets/drawcanvas.h"

namespace sudo {

DrawCanvasRd::DrawCanvasRd(CDrawCanvas* obj, UINT mask) : m_obj(obj), m_mask(mask), m_addr(obj->GetAddr()) {}

void DrawCanvasRd::apply() {
  if (m_mask == CANVAS_CHANGED_ADDR) m_obj->SetAddr(m_addr);
}

bool DrawCanvasRd::SameAs(const DrawCanvasRd& other) const {
  return m_obj == other.m_obj && m_mask == other.m_mask && m_addr == other.m_addr;
}

}  // namespace sudo
