/*
 * Implements undo records for two image widgets, each writing a stored value back through the
 * setter its mask selects. The dynamic image's record carries both address and id base but applies
 * only one, while the swipe image's record holds a single value.
 */
#include "widgets/sudodrawimageselrd.h"

#include "widgets/drawimagedyn.h"
#include "widgets/drawimageswipe.h"

namespace sudo {

DrawImageDynRd::DrawImageDynRd(CDrawImageDyn* obj, UINT mask, int address, int idBase)
    : m_obj(obj), m_mask(mask), m_address(address), m_idBase(idBase) {}

void DrawImageDynRd::apply() {
  if (m_mask == IMAGESEL_CHANGED_REG)
    m_obj->SetReg(m_address);
  else if (m_mask == IMAGESEL_CHANGED_IDBASE)
    m_obj->SetIDBase(m_idBase);
}

namespace {

// An unknown mask yields 0, which is never written back because apply ignores the same masks.
int ValueOf(CDrawImageSwipe* obj, UINT mask) {
  switch (mask) {
    case IMAGESEL_CHANGED_REG: return obj->GetRegAddress();
    case IMAGESEL_CHANGED_IDBASE: return obj->GetIDBase();
    case IMAGESEL_CHANGED_DISTANCE: return obj->GetDistance();
    case IMAGESEL_CHANGED_SWIPEMODE: return obj->GetSwipeMode();
    default: return 0;
  }
}

}  // namespace

// Captures the current value; the other constructor takes an explicit one, for a state the widget
// no longer has.
DrawImageSwipeRd::DrawImageSwipeRd(CDrawImageSwipe* obj, UINT mask)
    : DrawImageSwipeRd(obj, mask, ValueOf(obj, mask)) {}

DrawImageSwipeRd::DrawImageSwipeRd(CDrawImageSwipe* obj, UINT mask, int value)
    : m_obj(obj), m_mask(mask), m_value(value) {}

void DrawImageSwipeRd::apply() {
  switch (m_mask) {
    case IMAGESEL_CHANGED_REG: m_obj->SetReg(m_value); break;
    case IMAGESEL_CHANGED_IDBASE: m_obj->SetIDBase(m_value); break;
    case IMAGESEL_CHANGED_DISTANCE: m_obj->SetDistance(m_value); break;
    case IMAGESEL_CHANGED_SWIPEMODE: m_obj->SetSwipeMode(m_value); break;
    default: break;
  }
}

}  // namespace sudo
