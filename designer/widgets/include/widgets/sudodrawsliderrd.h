// The undo record of the slider: one property (by its change mask) of one
// slider. Images are held by their full path; the crop record holds the crop
// switch, origin and the widget's size. A background-mode record also keeps the
// background image with its crop, so that undoing a switch away from the image
// mode brings the image back.
#pragma once

#include <QString>

#include "document/sudord.h"
#include "platform/wintypes.h"

class CDrawSlider;

namespace sudo {

class DrawSliderRd : public SudoRd {
 public:
  // The widget's present value of `mask`.
  DrawSliderRd(CDrawSlider* obj, UINT mask);

  void apply() override;
  bool SameAs(const DrawSliderRd& other) const;

 private:
  void RestoreBkImage();

  CDrawSlider* m_obj;
  UINT m_mask;
  int m_value = 0;  // colours as their 32 bits
  QString m_path;   // background image (4096, 2048) or thumb image
  BOOL m_crop = FALSE;
  POINT m_origin{0, 0};
  SIZE m_size{0, 0};
};

}  // namespace sudo
