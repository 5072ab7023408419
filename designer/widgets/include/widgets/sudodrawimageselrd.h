// The undo records of the register-selected images. The register-selected
// image's record holds both the register address and the image-id base and
// applies the one its mask names; the swiped image's holds the one value of
// its mask (register 64, base 128, distance 256, mode 512).
#pragma once

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawImageDyn;
class CDrawImageSwipe;

namespace sudo {

class DrawImageDynRd : public SudoRd {
 public:
  DrawImageDynRd(CDrawImageDyn* obj, UINT mask, int address, int idBase);
  void apply() override;

 private:
  CDrawImageDyn* m_obj;
  UINT m_mask;
  int m_address;
  int m_idBase;
};

class DrawImageSwipeRd : public SudoRd {
 public:
  // The widget's present value of `mask`.
  DrawImageSwipeRd(CDrawImageSwipe* obj, UINT mask);
  DrawImageSwipeRd(CDrawImageSwipe* obj, UINT mask, int value);
  void apply() override;

 private:
  CDrawImageSwipe* m_obj;
  UINT m_mask;
  int m_value;
};

}  // namespace sudo
