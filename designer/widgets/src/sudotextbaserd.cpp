/*
 * Records one property of a text widget and restores it on apply(), for the normal look and, where
 * the widget has one, the active look. Numbers and colors share m_value, text has m_text, and the
 * two background pictures and the widget size are captured for every mask. SameAs() and apply()
 * then use just the fields that belong to the mask. The widget is held by bare pointer, so it has
 * to outlive the record.
 */
#include "widgets/sudotextbaserd.h"

#include "widgets/drawtextbase.h"

namespace sudo {

namespace {

// Masks that touch the active look. apply() tests them with a bitwise AND, which relies on each
// TEXT_CHANGED value having a bit of its own.
constexpr UINT kActiveMasks =
    TEXT_CHANGED_COLOR_ACTIVE | TEXT_CHANGED_BK_ACTIVE | TEXT_CHANGED_BKCROP_ACTIVE | TEXT_CHANGED_BKCROPPOS_ACTIVE;

}  // namespace

// Copies path and crop by value, so the record does not depend on the image object staying alive.
// A null image gives a default Picture.
TextBaseRd::Picture TextBaseRd::Take(IProjImage* image) {
  Picture picture;
  if (!image) return picture;
  picture.path = image->GetFilePath();
  picture.crop = image->GetCropEnabled() ? TRUE : FALSE;
  picture.origin = image->GetCropOrigin();
  return picture;
}

TextBaseRd::TextBaseRd(CDrawTextBase* obj, UINT mask) : m_obj(obj), m_mask(mask) {
  const RECT& r = obj->GetRect();
  // Only width and height are kept, for the crop masks; the position is not part of any record.
  m_size = SIZE{r.right - r.left, r.bottom - r.top};
  m_normal = Take(obj->GetBkImage());
  m_active = Take(obj->GetBkImageActive());
  switch (mask) {
    case TEXT_CHANGED_FONT: m_value = obj->GetFont(); break;
    case TEXT_CHANGED_ALIGN: m_value = obj->GetAlign(); break;
    case TEXT_CHANGED_BKMODE: m_value = obj->GetBkMode(); break;
    case TEXT_CHANGED_MARGINH: m_value = obj->GetMarginH(); break;
    case TEXT_CHANGED_MARGINV: m_value = obj->GetMarginV(); break;
    case TEXT_CHANGED_LINEGAP: m_value = obj->GetLineGap(); break;
    case TEXT_CHANGED_CHARGAP: m_value = obj->GetCharGap(); break;
    case TEXT_CHANGED_TEXT: m_text = obj->GetText(); break;
    case TEXT_CHANGED_COLOR: m_value = static_cast<int>(obj->GetColor()); break;
    case TEXT_CHANGED_BK: m_value = static_cast<int>(obj->GetBkColor()); break;
    case TEXT_CHANGED_COLOR_ACTIVE: m_value = static_cast<int>(obj->GetColorActive()); break;
    case TEXT_CHANGED_BK_ACTIVE: m_value = static_cast<int>(obj->GetBkColorActive()); break;
    // The four crop masks land here: their state is in the pictures and the size, and m_value
    // stays at its initial value.
    default: break;
  }
}

// Builds a text record for a string the widget need not hold yet. The constructor first reads the
// current text, which is then replaced.
std::unique_ptr<TextBaseRd> TextBaseRd::ForText(CDrawTextBase* obj, const QString& text) {
  auto record = std::make_unique<TextBaseRd>(obj, TEXT_CHANGED_TEXT);
  record->m_text = text;
  return record;
}

bool TextBaseRd::SameAs(const TextBaseRd& other) const {
  if (m_obj != other.m_obj || m_mask != other.m_mask || m_value != other.m_value || m_text != other.m_text)
    return false;
  switch (m_mask) {
    // Mode records compare both pictures whatever the mode is, although apply() restores them in
    // image mode only.
    case TEXT_CHANGED_BKMODE: return m_normal == other.m_normal && m_active == other.m_active;
    // The color was compared through m_value above. The crop is left out because apply() does not
    // restore it for this mask.
    case TEXT_CHANGED_BK: return m_normal.path == other.m_normal.path;
    case TEXT_CHANGED_BK_ACTIVE: return m_active.path == other.m_active.path;
    // The crop switch and crop position are handled alike, as either record restores both along
    // with the size.
    case TEXT_CHANGED_BKCROP:
    case TEXT_CHANGED_BKCROPPOS:
      return m_normal == other.m_normal && m_size.cx == other.m_size.cx && m_size.cy == other.m_size.cy;
    case TEXT_CHANGED_BKCROP_ACTIVE:
    case TEXT_CHANGED_BKCROPPOS_ACTIVE:
      return m_active == other.m_active && m_size.cx == other.m_size.cx && m_size.cy == other.m_size.cy;
    default: return true;
  }
}

// Mode 2 puts both images back as they were, crops included.
void TextBaseRd::RestorePictures() {
  // One routine serves both looks, with the setters passed as member pointers. The image goes
  // first, and only if its path differs, so that the crop is applied to the restored picture.
  const auto restore = [this](const Picture& p, IProjImage* now, auto setImage, auto setCrop, auto setCropPos) {
    if (Take(now).path != p.path) (m_obj->*setImage)(p.path);
    (m_obj->*setCrop)(p.crop);
    (m_obj->*setCropPos)(static_cast<int>(p.origin.x), static_cast<int>(p.origin.y));
  };
  restore(m_normal, m_obj->GetBkImage(), &CDrawTextBase::SetBkImage, &CDrawTextBase::SetBkImageCrop,
          &CDrawTextBase::SetBkImageCropPos);
  // Widgets without an active look skip the second picture, in line with the guard at the top of
  // apply().
  if (m_obj->HasActiveState())
    restore(m_active, m_obj->GetBkImageActive(), &CDrawTextBase::SetBkImageActive, &CDrawTextBase::SetBkImageActiveCrop,
            &CDrawTextBase::SetBkImageActiveCropPos);
}

void TextBaseRd::apply() {
  // An active-look record does nothing on a widget that lacks that look.
  if ((m_mask & kActiveMasks) && !m_obj->HasActiveState()) return;
  const auto color = static_cast<DWORD>(m_value);
  switch (m_mask) {
    case TEXT_CHANGED_FONT: m_obj->SetFont(m_value); break;
    case TEXT_CHANGED_ALIGN: m_obj->SetAlign(m_value); break;
    case TEXT_CHANGED_BKMODE:
      m_obj->SetBkMode(m_value);
      // Leaving image mode restores the mode number alone; the pictures are rewritten only when
      // the restored mode shows them.
      if (m_value == CDrawTextBase::kBkImage) RestorePictures();
      break;
    case TEXT_CHANGED_MARGINH: m_obj->SetMarginH(m_value); break;
    case TEXT_CHANGED_MARGINV: m_obj->SetMarginV(m_value); break;
    case TEXT_CHANGED_LINEGAP: m_obj->SetLineGap(m_value); break;
    case TEXT_CHANGED_CHARGAP: m_obj->SetCharGap(m_value); break;
    case TEXT_CHANGED_TEXT: m_obj->SetText(m_text); break;
    case TEXT_CHANGED_COLOR: m_obj->SetColor(color); break;
    case TEXT_CHANGED_COLOR_ACTIVE: m_obj->SetColorActive(color); break;
    case TEXT_CHANGED_BK:
      m_obj->SetBkColor(color);
      // Skips the setter when the path is unchanged. Paths are compared as plain strings here,
      // without resolving them to the same file.
      if (Take(m_obj->GetBkImage()).path != m_normal.path) m_obj->SetBkImage(m_normal.path);
      break;
    case TEXT_CHANGED_BK_ACTIVE:
      m_obj->SetBkColorActive(color);
      if (Take(m_obj->GetBkImageActive()).path != m_active.path) m_obj->SetBkImageActive(m_active.path);
      break;
    case TEXT_CHANGED_BKCROP:
    case TEXT_CHANGED_BKCROPPOS:
      m_obj->SetBkImageCrop(m_normal.crop);
      m_obj->SetBkImageCropPos(static_cast<int>(m_normal.origin.x), static_cast<int>(m_normal.origin.y));
      // The size recorded with the crop is put back too, so undoing a crop also undoes a resize
      // that came with it.
      m_obj->SetSize(m_size.cx, m_size.cy);
      break;
    case TEXT_CHANGED_BKCROP_ACTIVE:
    case TEXT_CHANGED_BKCROPPOS_ACTIVE:
      m_obj->SetBkImageActiveCrop(m_active.crop);
      m_obj->SetBkImageActiveCropPos(static_cast<int>(m_active.origin.x), static_cast<int>(m_active.origin.y));
      m_obj->SetSize(m_size.cx, m_size.cy);
      break;
    default: break;
  }
}

}  // namespace sudo
