/*
 * Records one property of a scrolling text widget, either register address, the direction or the
 * interval, and writes it back on apply(). ValueOf() picks what to read, and apply() must list the
 * same masks.
 */
#include "widgets/sudotextscrollingrd.h"

#include "widgets/drawtextscrolling.h"

namespace sudo {

namespace {

int ValueOf(UINT mask, const CDrawTextScrolling& obj) {
  switch (mask) {
    case SCROLL_CHANGED_REG_TEXT: return obj.GetRegTextAddress();
    case SCROLL_CHANGED_REG_DISTANCE: return obj.GetRegDistanceAddress();
    case SCROLL_CHANGED_DIRECTION: return obj.GetDirection();
    case SCROLL_CHANGED_INTERVAL: return obj.GetInterval();
    default: return 0;
  }
}

}  // namespace

// ValueOf() gets the parameters, not the members, so the result does not depend on member order.
TextScrollingRd::TextScrollingRd(CDrawTextScrolling* obj, UINT mask)
    : m_mask(mask), m_obj(obj), m_value(ValueOf(mask, *obj)) {}

void TextScrollingRd::apply() {
  switch (m_mask) {
    case SCROLL_CHANGED_REG_TEXT: m_obj->SetRegText(m_value); break;
    case SCROLL_CHANGED_REG_DISTANCE: m_obj->SetRegDistance(m_value); break;
    case SCROLL_CHANGED_DIRECTION: m_obj->SetDirection(m_value); break;
    case SCROLL_CHANGED_INTERVAL: m_obj->SetInterval(m_value); break;
    default: break;
  }
}

}  // namespace sudo
