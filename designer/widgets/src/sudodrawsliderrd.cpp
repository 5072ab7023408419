/*
 * Records one property of a slider and puts it back on apply(), while SameAs() compares two
 * records to spot a step that changed nothing. Plain numbers share m_value. Background records
 * also carry the image path, crop state and widget size, since one edit can alter several of these
 * together. The constructor, SameAs() and apply() each switch on the mask and must agree on which
 * fields count for it.
 */
#include "widgets/sudodrawsliderrd.h"

#include "widgets/drawslider.h"
#include "widgets/widgetkinds.h"

namespace sudo {

DrawSliderRd::DrawSliderRd(CDrawSlider* obj, UINT mask) : m_obj(obj), m_mask(mask) {
  const RECT& r = obj->GetRect();
  // Stored as width and height, not as a position: left 10 and right 110 give cx 100. Undoing a
  // crop therefore does not move the slider back to an old place.
  m_size = SIZE{r.right - r.left, r.bottom - r.top};
  // Read for every mask, before the switch. With no background image the path and crop fields keep
  // their initial values.
  if (IProjImage* bk = obj->GetBkImage()) {
    m_path = bk->GetFilePath();
    m_crop = bk->GetCropEnabled() ? TRUE : FALSE;
    m_origin = bk->GetCropOrigin();
  }
  switch (mask) {
    case SLIDER_CHANGED_HORZ: m_value = obj->GetHorz(); break;
    case SLIDER_CHANGED_TOUCH: m_value = obj->GetTouch(); break;
    case SLIDER_CHANGED_NOTIFICATION: m_value = obj->GetNotification(); break;
    case SLIDER_CHANGED_REG: m_value = obj->GetRegAddress(); break;
    case SLIDER_CHANGED_STEPS: m_value = obj->GetSteps(); break;
    case SLIDER_CHANGED_BKMODE: m_value = obj->GetBkMode(); break;
    case SLIDER_CHANGED_BK: m_value = static_cast<int>(obj->GetBkColor()); break;
    case SLIDER_CHANGED_TICKSTYPE: m_value = obj->GetTicksType(); break;
    case SLIDER_CHANGED_TICKSDISTANCE: m_value = obj->GetTicksDistance(); break;
    case SLIDER_CHANGED_TICKSCOLOR: m_value = static_cast<int>(obj->GetTicksColor()); break;
    case SLIDER_CHANGED_TICKSSHOWNUM: m_value = obj->GetTicksShowNum(); break;
    case SLIDER_CHANGED_TICKSFONT: m_value = obj->GetTicksFont(); break;
    // Replaces the background path read above, so for this mask m_path means the thumb image.
    case SLIDER_CHANGED_THUMBIMAGE: m_path = ImagePathOf(obj->GetThumbImage()); break;
    case SLIDER_CHANGED_THUMBX: m_value = obj->GetThumbX(); break;
    case SLIDER_CHANGED_THUMBY: m_value = obj->GetThumbY(); break;
    case SLIDER_CHANGED_THUMBWIDTH: m_value = obj->GetThumbWidth(); break;
    case SLIDER_CHANGED_THUMBHEIGHT: m_value = obj->GetThumbHeight(); break;
    default: break;
  }
}

bool DrawSliderRd::SameAs(const DrawSliderRd& other) const {
  // m_value is compared for every mask. BKCROP and THUMBIMAGE never fill it, so there it holds its
  // initial value in both records.
  if (m_obj != other.m_obj || m_mask != other.m_mask || m_value != other.m_value) return false;
  switch (m_mask) {
    case SLIDER_CHANGED_BK:
    case SLIDER_CHANGED_THUMBIMAGE: return SameImagePath(m_path, other.m_path);
    case SLIDER_CHANGED_BKMODE:
    case SLIDER_CHANGED_BKCROP:
      return SameImagePath(m_path, other.m_path) && m_crop == other.m_crop && m_origin.x == other.m_origin.x &&
             m_origin.y == other.m_origin.y && m_size.cx == other.m_size.cx && m_size.cy == other.m_size.cy;
    // For the remaining masks the number compared above is the whole state; the background fields
    // were captured too but do not count.
    default: return true;
  }
}

void DrawSliderRd::RestoreBkImage() {
  // The image is set again only when the path differs. The crop follows because it is read from
  // the image and has to land on the restored one.
  if (!SameImagePath(ImagePathOf(m_obj->GetBkImage()), m_path)) m_obj->SetBkImage(m_path);
  m_obj->SetBkImageCrop(m_crop);
  m_obj->SetBkImageCropPos(static_cast<int>(m_origin.x), static_cast<int>(m_origin.y));
}

void DrawSliderRd::apply() {
  switch (m_mask) {
    case SLIDER_CHANGED_HORZ: m_obj->SetHorz(m_value); break;
    case SLIDER_CHANGED_TOUCH: m_obj->SetTouch(m_value); break;
    case SLIDER_CHANGED_NOTIFICATION: m_obj->SetNotification(m_value); break;
    case SLIDER_CHANGED_REG: m_obj->SetRegPos(m_value); break;
    case SLIDER_CHANGED_STEPS: m_obj->SetSteps(m_value); break;
    case SLIDER_CHANGED_BKMODE:
      m_obj->SetBkMode(m_value);
      // The picture matters only in image mode; for other modes the current image and crop are
      // left alone.
      if (m_value == CDrawSlider::kBkImage) RestoreBkImage();
      break;
    // Color and image path are restored together, but not the crop, matching what SameAs()
    // compares for this mask.
    case SLIDER_CHANGED_BK:
      m_obj->SetBkColor(static_cast<DWORD>(m_value));
      if (!SameImagePath(ImagePathOf(m_obj->GetBkImage()), m_path)) m_obj->SetBkImage(m_path);
      break;
    // A crop step brings back the widget size along with the crop, and leaves the image path as it
    // is.
    case SLIDER_CHANGED_BKCROP:
      m_obj->SetBkImageCrop(m_crop);
      m_obj->SetBkImageCropPos(static_cast<int>(m_origin.x), static_cast<int>(m_origin.y));
      m_obj->SetSize(m_size.cx, m_size.cy);
      break;
    case SLIDER_CHANGED_TICKSTYPE: m_obj->SetTicksType(m_value); break;
    case SLIDER_CHANGED_TICKSDISTANCE: m_obj->SetTicksDistance(m_value); break;
    case SLIDER_CHANGED_TICKSCOLOR: m_obj->SetTicksColor(static_cast<DWORD>(m_value)); break;
    case SLIDER_CHANGED_TICKSSHOWNUM: m_obj->SetTicksShowNum(m_value); break;
    case SLIDER_CHANGED_TICKSFONT: m_obj->SetTicksFont(m_value); break;
    case SLIDER_CHANGED_THUMBIMAGE: m_obj->SetThumbImage(m_path); break;
    case SLIDER_CHANGED_THUMBX: m_obj->SetThumbX(m_value); break;
    case SLIDER_CHANGED_THUMBY: m_obj->SetThumbY(m_value); break;
    case SLIDER_CHANGED_THUMBWIDTH: m_obj->SetThumbWidth(m_value); break;
    case SLIDER_CHANGED_THUMBHEIGHT: m_obj->SetThumbHeight(m_value); break;
    default: break;
  }
}

}  // namespace sudo
