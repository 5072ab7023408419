/*
 * Snapshots a pointer widget so that an undo or redo step can write the state back later. A record
 * holds either the register address or the whole look, chosen by the mask at construction, and
 * SameAs() and apply() read the same half. The widget is held by bare pointer and must outlive the
 * record.
 */
#include "widgets/sudodrawpointerrd.h"

#include <cmath>

#include "widgets/drawpointer.h"
#include "widgets/widgetkinds.h"

namespace sudo {

PointerParams PointerParams::Take(const CDrawPointer& obj) {
  PointerParams p;
  p.step = obj.GetStep();
  p.minAngle = obj.GetMinAngle();
  p.maxAngle = obj.GetMaxAngle();
  p.locationX = static_cast<int>(obj.GetPointerLocation().x);
  p.locationY = static_cast<int>(obj.GetPointerLocation().y);
  p.rotationX = static_cast<int>(obj.GetPointerRotation().x);
  p.rotationY = static_cast<int>(obj.GetPointerRotation().y);
  p.width = obj.GetPointerWidth();
  p.height = obj.GetPointerHeight();
  p.image = ImagePathOf(obj.GetPointerImage());
  return p;
}

// Float fields match within 1e-6, the rest exactly. From 16 upwards neighbouring floats lie
// further apart than that, so an angle of 90 matches only the identical value.
bool PointerParams::Equals(const PointerParams& o) const {
  const auto near = [](float a, float b) { return std::fabs(double{a} - double{b}) <= 1e-6; };
  return near(step, o.step) && near(minAngle, o.minAngle) && near(maxAngle, o.maxAngle) &&
         locationX == o.locationX && locationY == o.locationY && rotationX == o.rotationX &&
         rotationY == o.rotationY && width == o.width && height == o.height && SameImagePath(image, o.image);
}

DrawPointerRd::DrawPointerRd(CDrawPointer* obj, UINT mask) : m_obj(obj), m_mask(mask) {
  if (mask == POINTER_CHANGED_REG)
    m_address = obj->GetRegAddress();
  else
    m_look = PointerParams::Take(*obj);
}

// Takes a look the caller already has, for a state that is not the widget's current one. It suits
// the look masks only, as m_address is not filled here.
DrawPointerRd::DrawPointerRd(CDrawPointer* obj, UINT mask, PointerParams look)
    : m_obj(obj), m_mask(mask), m_look(std::move(look)) {}

bool DrawPointerRd::SameAs(const DrawPointerRd& other) const {
  if (m_obj != other.m_obj || m_mask != other.m_mask) return false;
  return m_mask == POINTER_CHANGED_REG ? m_address == other.m_address : m_look.Equals(other.m_look);
}

void DrawPointerRd::apply() {
  switch (m_mask) {
    case POINTER_CHANGED_REG: m_obj->SetReg(m_address); break;
    // Each look mask restores the full set, so a change that touched several fields comes back
    // whole.
    case POINTER_CHANGED_IMAGE:
    case POINTER_CHANGED_LOCATION:
    case POINTER_CHANGED_ROTATION:
    case POINTER_CHANGED_STEP:
    case POINTER_CHANGED_MINANGLE:
    case POINTER_CHANGED_MAXANGLE:
      m_obj->SetStep(m_look.step);
      m_obj->SetMinAngle(m_look.minAngle);
      m_obj->SetMaxAngle(m_look.maxAngle);
      m_obj->SetPointerLocation(m_look.locationX, m_look.locationY);
      m_obj->SetPointerRotation(m_look.rotationX, m_look.rotationY);
      m_obj->SetPointerSize(m_look.width, m_look.height);
      // The setter keeps the needle for an empty path; undo back to a pointer
      // without one lets it go.
      if (m_look.image.isEmpty())
        m_obj->ReleasePointerImage();
      else
        m_obj->SetPointerImage(m_look.image);
      break;
    default: break;
  }
}

}  // namespace sudo
