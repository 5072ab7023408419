/*
 * Draws a button state as a background image with a padded text label over it, and saves, loads
 * and clones the normal and pressed states of a button. CProjButton forwards the work to its two
 * CProjBtnEffect members and adds the XML elements around them. Inside an effect the image and the
 * text are independent halves: either may be missing, and each is written, read and copied
 * separately. Loading merges into what is already there, since an absent element leaves its half
 * unchanged.
 */
#include "modelcore/project/projbutton.h"

#include <utility>

#include "modelcore/project/persistbase.h"

namespace {

// Paddings come from the project file as they are; wrap instead of overflowing.
LONG AddWrapped(LONG a, LONG b) { return static_cast<LONG>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
// Unsigned arithmetic wraps modulo 2^32 where signed overflow would be undefined: -2147483648
// minus 1 gives 2147483647.
LONG SubWrapped(LONG a, LONG b) { return static_cast<LONG>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }

// Save and Load both resolve the element name here, so an empty name finds the same default
// element again.
QString LookTag(const QString& name) { return name.isEmpty() ? CProjButton::Tag() : name; }

}  // namespace

// FALSE means that there is neither an image nor a text effect. The results of the drawing calls
// are not passed on, and an empty label still counts as drawn.
BOOL CProjBtnEffect::Draw(CProjGraphics& graphics, const RECT& button) const {
  if (!m_pBkImage && !m_pTextEffect) return FALSE;
  if (m_pBkImage) m_pBkImage->Draw(graphics, &button);
  if (m_pTextEffect && !m_strText.isEmpty()) {
    // Left and top paddings are added, right and bottom ones subtracted: a button of 10,10,110,50
    // with 4 on each side gives the label 14,14,106,46.
    const RECT label{AddWrapped(button.left, m_rcPadding.left), AddWrapped(button.top, m_rcPadding.top),
                     SubWrapped(button.right, m_rcPadding.right), SubWrapped(button.bottom, m_rcPadding.bottom)};
    m_pTextEffect->DrawText(graphics, m_strText, label);
  }
  return TRUE;
}

// The pointers stay set, so the effect keeps its image and text effect objects.
void CProjBtnEffect::FreeResource() {
  if (m_pBkImage) m_pBkImage->Unload();
  if (m_pTextEffect) m_pTextEffect->FreeResource();
}

void CProjBtnEffect::Save(CVelXmlNode& state) const {
  CPersistBase::CheckNode(state);
  if (m_pBkImage) {
    CVelXmlNode image;
    if (SUCCEEDED(state.CreateElement(TagImage(), image))) {
      m_pBkImage->Save(image);
      state.AppendChild(image);
    }
  }
  // Label and padding belong to the text effect in the file: without an effect neither is written,
  // even if the label is not empty.
  if (m_pTextEffect) {
    CVelXmlNode text;
    if (FAILED(state.CreateElement(TagText(), text))) return;
    text.WriteStr(TagTextLabel(), m_strText);
    CVelXmlNode padding;
    if (SUCCEEDED(text.CreateElement(TagTextPadding(), padding))) {
      padding.WriteInt(TagPaddingLeft(), m_rcPadding.left);
      padding.WriteInt(TagPaddingTop(), m_rcPadding.top);
      padding.WriteInt(TagPaddingRight(), m_rcPadding.right);
      padding.WriteInt(TagPaddingBottom(), m_rcPadding.bottom);
      text.AppendChild(padding);
    }
    CVelXmlNode effect;
    if (SUCCEEDED(text.CreateElement(TagTextEffect(), effect))) {
      m_pTextEffect->SaveXml(effect);
      text.AppendChild(effect);
    }
    state.AppendChild(text);
  }
}

// The libraries create the objects from their records. With a null library, or a record that fails
// to load, the matching pointer ends up empty instead of keeping the earlier object.
void CProjBtnEffect::Load(const CVelXmlNode& state, IProjImageLib* imageLib, IProjTextEffectLib* effectLib) {
  CPersistBase::CheckNode(state);
  const CVelXmlNode image = state.FindChild(TagImage());
  if (!image.IsNull()) {
    // &holder releases what it held; a record that cannot be read leaves none.
    IProjImage** slot = &m_pBkImage;
    if (!imageLib || FAILED(imageLib->LoadImage(image, slot))) m_pBkImage.Reset();
  }
  const CVelXmlNode text = state.FindChild(TagText());
  if (text.IsNull()) return;
  text.ReadStr(TagTextLabel(), m_strText);
  const CVelXmlNode padding = text.FindChild(TagTextPadding());
  if (!padding.IsNull()) {
    padding.ReadInt(TagPaddingLeft(), m_rcPadding.left);
    padding.ReadInt(TagPaddingTop(), m_rcPadding.top);
    padding.ReadInt(TagPaddingRight(), m_rcPadding.right);
    padding.ReadInt(TagPaddingBottom(), m_rcPadding.bottom);
  }
  CVelXmlNode effect = text.FindChild(TagTextEffect());
  if (!effect.IsNull()) {
    IProjTextEffect** slot = &m_pTextEffect;
    if (!effectLib || FAILED(effectLib->LoadEffect(effect, slot))) m_pTextEffect.Reset();
  }
}

BOOL CProjBtnEffect::CloneBkImage(CProjBtnEffect& destination) const {
  // Without this check the reset further down would drop the very image that is to be copied.
  if (&destination == this) return TRUE;
  if (!m_pBkImage) {
    destination.m_pBkImage.Reset();
    return TRUE;
  }
  // The copy takes the id of the image it replaces, so replacing image 7 yields a copy numbered 7.
  // Only an empty destination asks the source image's library for a free id, with -1 as the answer
  // for none.
  int id = -1;
  if (destination.m_pBkImage) {
    id = destination.m_pBkImage->GetId();
  } else {
    CVelObjPtr<IProjImageLib> lib;
    if (SUCCEEDED(m_pBkImage->GetLib(&lib)) && lib) id = lib->FindFreeId(kFirstImageId, kLastImageId, -1);
  }
  // The old image goes only after its id has been read. From here on, a failure leaves the
  // destination without an image.
  destination.m_pBkImage.Reset();
  // No id to give the copy: fail rather than clone under an invalid id.
  if (id < 0) return FALSE;
  IProjImage** slot = &destination.m_pBkImage;
  if (FAILED(m_pBkImage->Clone(static_cast<UINT>(id), slot))) {
    destination.m_pBkImage.Reset();
    return FALSE;
  }
  return destination.m_pBkImage ? TRUE : FALSE;
}

// Label and padding are copied last: if the effect cannot be cloned, the destination loses its
// effect but keeps its old label and padding.
BOOL CProjBtnEffect::CloneTextEffect(CProjBtnEffect& destination) const {
  if (&destination == this) return TRUE;
  if (m_pTextEffect) {
    IProjTextEffect** slot = &destination.m_pTextEffect;
    if (FAILED(m_pTextEffect->Clone(slot)) || !destination.m_pTextEffect) {
      destination.m_pTextEffect.Reset();
      return FALSE;
    }
  } else {
    destination.m_pTextEffect.Reset();
  }
  destination.m_strText = m_strText;
  destination.m_rcPadding = m_rcPadding;
  return TRUE;
}

// The image goes first, and when it fails the text half of the destination is not touched.
BOOL CProjBtnEffect::Clone(CProjBtnEffect& destination) const {
  return CloneBkImage(destination) && CloneTextEffect(destination) ? TRUE : FALSE;
}

void CProjButton::Save(CVelXmlNode& look) const {
  CPersistBase::CheckNode(look);
  const std::pair<const CProjBtnEffect*, QString> states[] = {{&m_normal, TagNormal()}, {&m_pressed, TagPressed()}};
  for (const auto& [state, tag] : states) {
    // A state with neither object would give an empty element, so it is left out; a failure to
    // create one element still lets the other state be saved.
    if (!state->GetBkImage() && !state->GetTextEffect()) continue;
    CVelXmlNode element;
    if (FAILED(look.CreateElement(tag, element))) continue;
    state->Save(element);
    look.AppendChild(element);
  }
}

void CProjButton::Save(CVelXmlNode& widget, const QString& name) const {
  CPersistBase::CheckNode(widget);
  CVelXmlNode look;
  if (FAILED(widget.CreateElement(LookTag(name), look))) return;
  Save(look);
  widget.AppendChild(look);
}

// A state without an element keeps its present content.
void CProjButton::Load(const CVelXmlNode& look, IProjImageLib* imageLib, IProjTextEffectLib* effectLib) {
  CPersistBase::CheckNode(look);
  const CVelXmlNode normal = look.FindChild(TagNormal());
  if (!normal.IsNull()) m_normal.Load(normal, imageLib, effectLib);
  const CVelXmlNode pressed = look.FindChild(TagPressed());
  if (!pressed.IsNull()) m_pressed.Load(pressed, imageLib, effectLib);
}

void CProjButton::Load(const CVelXmlNode& widget, const QString& name, IProjImageLib* imageLib,
                       IProjTextEffectLib* effectLib) {
  CPersistBase::CheckNode(widget);
  const CVelXmlNode look = widget.FindChild(LookTag(name));
  if (!look.IsNull()) Load(look, imageLib, effectLib);
}

// Both states are cloned before the results are combined, so a failure in the normal one does not
// keep the pressed one from being copied.
BOOL CProjButton::Clone(CProjButton& destination) const {
  const BOOL normal = m_normal.Clone(destination.m_normal);
  const BOOL pressed = m_pressed.Clone(destination.m_pressed);
  return normal && pressed ? TRUE : FALSE;
}

void CProjButton::FreeResource() {
  m_normal.FreeResource();
  m_pressed.FreeResource();
}
