// The undo record of the pointer gauge: the register by address (mask 128), or
// the whole look of the needle (PointerParams) under any of the masks 256 ..
// 8192, because its setters depend on each other.
#pragma once

#include <QString>

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawPointer;

namespace sudo {

// The needle's look: step, the two angles, pivot, rotation centre, size and the
// image's full path (empty: none).
struct PointerParams {
  float step = 0, minAngle = 0, maxAngle = 0;
  int locationX = 0, locationY = 0, rotationX = 0, rotationY = 0, width = 0, height = 0;
  QString image;

  static PointerParams Take(const CDrawPointer& obj);
  // Floats within 1e-6, integers equal, the same image file.
  bool Equals(const PointerParams& other) const;
};

class DrawPointerRd : public SudoRd {
 public:
  // The widget's present value of `mask`.
  DrawPointerRd(CDrawPointer* obj, UINT mask);
  // A look record holding `look`.
  DrawPointerRd(CDrawPointer* obj, UINT mask, PointerParams look);

  // 128: the register; else step, angles, pivot, rotation centre, size and
  // image in this order.
  void apply() override;
  bool SameAs(const DrawPointerRd& other) const;

 private:
  CDrawPointer* m_obj;
  UINT m_mask;
  int m_address = -1;
  PointerParams m_look;
};

}  // namespace sudo
