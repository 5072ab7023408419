/*
 * Saves and loads the pointer, progress, bar, slider and bit lamp objects as XML items. Each Save
 * starts with SaveObj, which writes the type tag and the shared fields, and each Load starts with
 * LoadObj, after which the class handles its own fields. A static initializer registers the five
 * classes under the same type tags, which is how a stored type finds its class again. Optional
 * parts, such as the progress text or the slider thumb, get an element of their own that is
 * written only when in use.
 */
#include "modelcore/project/gaugepersist.h"

#include "persistkind.h"

namespace {

// Runs during static initialization, before any code asks for these kinds in main. Using &=
// instead of && means that a failed registration does not keep the later ones from being tried.
[[maybe_unused]] const bool g_gaugePersistRegistered = [] {
  bool ok = RegisterPersistKind<CDrawPointerPersist>(CDrawObjPersist::TagTypePointer());
  ok &= RegisterPersistKind<CDrawProgressPersist>(CDrawObjPersist::TagTypeProgress());
  ok &= RegisterPersistKind<CDrawBarPersist>(CDrawObjPersist::TagTypeBar());
  ok &= RegisterPersistKind<CDrawSliderPersist>(CDrawObjPersist::TagTypeSlider());
  ok &= RegisterPersistKind<CDrawBitLampPersist>(CDrawObjPersist::TagTypeBitLamp());
  return ok;
}();

// A colour mode written as a number: 1 reads the colour, anything else
// (a missing node included) is 0 and leaves the colour unread.
void LoadColorMode(const CVelXmlNode& item, const QString& modeTag, LONG& mode, const QString& colorTag,
                   CColorPersist& color) {
  LONG read = 0;
  item.ReadInt(modeTag, read);
  mode = read == 1 ? 1 : 0;
  if (mode == 1) color.Load(item, colorTag);
}

void SaveColorMode(CVelXmlNode& item, const QString& modeTag, LONG mode, const QString& colorTag,
                   const CColorPersist& color) {
  item.WriteInt(modeTag, mode);
  // The colour goes out only in mode 1, the one mode in which LoadColorMode reads it back.
  if (mode == 1) color.Save(item, colorTag);
}

}  // namespace

// These tables serve both Save and Load, so changing a text here changes the stored format and
// existing files no longer match it.
const VEL_INT_STR_PAIR CDrawProgressPersist::m_textpositions[2] = {
    {0, u"Center"},
    {1, u"Follow"},
};

const VEL_INT_STR_PAIR CDrawSliderPersist::m_ticktypes[4] = {
    {0, u"disabled"},
    {1, u"lt"},
    {2, u"rb"},
    {3, u"both"},
};

const VEL_INT_STR_PAIR CDrawSliderPersist::m_notification[2] = {
    {0, u"dragmove"},
    {1, u"dragover"},
};

// Disabled is -1 in this table but 0 in m_ticktypes, so the two numbers must not be mixed up.
const VEL_INT_STR_PAIR CDrawSliderPersist::m_touchctrl[2] = {
    {0, u"thumb"},
    {-1, u"disabled"},
};

void CDrawPointerPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypePointer());
  item.WriteInt(TagReg(), m_nReg);
  item.WriteLong(TagPointerWidth(), m_nPointerWidth);
  item.WriteLong(TagPointerHeight(), m_nPointerHeight);
  item.WriteLong(TagPointerLocationX(), m_nPointerLocationX);
  item.WriteLong(TagPointerLocationY(), m_nPointerLocationY);
  item.WriteLong(TagPointerRotationX(), m_nPointerRotationX);
  item.WriteLong(TagPointerRotationY(), m_nPointerRotationY);
  item.WriteFloat(TagStep(), m_fStep);
  item.WriteFloat(TagMinAngle(), m_fMinAngle);
  item.WriteFloat(TagMaxAngle(), m_fMaxAngle);
  m_pointerImage.Save(item, TagPointerImage());
}

void CDrawPointerPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadInt(TagReg(), m_nReg);
  // Values are fetched by tag, so it does not matter that the image is read earlier here than Save
  // writes it.
  m_pointerImage.Load(item, TagPointerImage());
  item.ReadLong(TagPointerWidth(), m_nPointerWidth);
  item.ReadLong(TagPointerHeight(), m_nPointerHeight);
  item.ReadLong(TagPointerLocationX(), m_nPointerLocationX);
  item.ReadLong(TagPointerLocationY(), m_nPointerLocationY);
  item.ReadLong(TagPointerRotationX(), m_nPointerRotationX);
  item.ReadLong(TagPointerRotationY(), m_nPointerRotationY);
  item.ReadFloat(TagStep(), m_fStep);
  item.ReadFloat(TagMinAngle(), m_fMinAngle);
  item.ReadFloat(TagMaxAngle(), m_fMaxAngle);
}

void CDrawProgressPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeProgress());
  item.WriteInt(TagReg(), m_nReg);
  SaveEnum(item, TagDirection(), m_directions, m_nDirection, 0);
  SaveColorMode(item, TagFgMode(), m_nFgMode, TagFgColor(), m_crFg);
  SaveColorMode(item, TagBkMode(), m_nBkMode, TagBkColor(), m_crBk);
  // The presence of the text element is itself the flag: with the text hidden no element is
  // written, and the font, precision, colour and position are not stored either.
  if (!m_bShowText) return;
  CVelXmlNode text = item.AppendElement(TagText());
  CheckNode(text);
  text.WriteBool(TagTextPercentMode(), m_bTextPercentMode);
  text.WriteBool(TagTextShowPercent(), m_bTextShowPercent);
  text.WriteInt(TagTextPrecision(), m_nTextPrecision);
  text.WriteInt(TagTextFont(), m_nTextFont);
  m_crText.Save(text, TagTextColor());
  SaveEnum(text, TagTextPos(), m_textpositions, m_nTextPos, 0);
}

void CDrawProgressPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadInt(TagReg(), m_nReg);
  m_nDirection = LoadEnum(item, TagDirection(), m_directions, 0);
  LoadColorMode(item, TagFgMode(), m_nFgMode, TagFgColor(), m_crFg);
  LoadColorMode(item, TagBkMode(), m_nBkMode, TagBkColor(), m_crBk);
  const CVelXmlNode text = item.FindChild(TagText());
  m_bShowText = text.IsNull() ? FALSE : TRUE;
  // With no text element only m_bShowText changes; the other text fields keep the values they had.
  if (text.IsNull()) return;
  text.ReadBool(TagTextPercentMode(), m_bTextPercentMode);
  text.ReadBool(TagTextShowPercent(), m_bTextShowPercent);
  text.ReadInt(TagTextPrecision(), m_nTextPrecision);
  text.ReadInt(TagTextFont(), m_nTextFont);
  m_crText.Load(text, TagTextColor());
  m_nTextPos = LoadEnum(text, TagTextPos(), m_textpositions, 0);
}

void CDrawBarPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeBar());
  item.WriteBool(TagHorz(), m_bHorz);
  SaveColorMode(item, TagBkMode(), m_nBkMode, TagBkColor(), m_crBk);
  item.WriteInt(TagRegFillPos1(), m_nRegFillPos1);
  item.WriteInt(TagRegFillPos2(), m_nRegFillPos2);
  item.WriteInt(TagRegFillColor(), m_nRegFillColor);
}

void CDrawBarPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadBool(TagHorz(), m_bHorz);
  LoadColorMode(item, TagBkMode(), m_nBkMode, TagBkColor(), m_crBk);
  item.ReadInt(TagRegFillPos1(), m_nRegFillPos1);
  item.ReadInt(TagRegFillPos2(), m_nRegFillPos2);
  item.ReadInt(TagRegFillColor(), m_nRegFillColor);
}

void CDrawSliderPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeSlider());
  item.WriteBool(TagHorz(), m_bHorz);
  SaveEnum(item, TagTouchCtrl(), m_touchctrl, m_nTouchCtrl, 0);
  SaveEnum(item, TagNotification(), m_notification, m_nNotification, 0);
  // A position register of -1 is left out, so the item then has no entry for Load to read.
  if (m_nRegPos != -1) item.WriteInt(TagRegPos(), m_nRegPos);
  item.WriteInt(TagSteps(), m_nSteps);

  CVelXmlNode bk = item.AppendElement(TagBk());
  CheckNode(bk);
  // The mode is written in every case, but only the colour or the image that belongs to it
  // follows. The other one is not stored, even if it is set.
  bk.WriteInt(TagBkMode(), m_nBkMode);
  if (m_nBkMode == kBkColor)
    m_crBk.Save(bk, TagBkColor());
  else if (m_nBkMode == kBkImage)
    m_bkImage.Save(bk, TagBkImage());

  CVelXmlNode ticks = item.AppendElement(TagTicks());
  CheckNode(ticks);
  SaveEnum(ticks, TagTickType(), m_ticktypes, m_nTickType, 0);
  ticks.WriteInt(TagTickDistance(), m_nTickDistance);
  m_crTick.Save(ticks, TagTickColor());
  ticks.WriteBool(TagTickNum(), m_bTickShowNum);
  ticks.WriteInt(TagTickFont(), m_nTickFont);

  if (!m_thumbImage.IsOk()) return;
  CVelXmlNode thumb = item.AppendElement(TagThumb());
  CheckNode(thumb);
  m_thumbImage.Save(thumb, TagThumbImage());
  thumb.WriteInt(TagThumbPosX(), m_nThumbX);
  thumb.WriteInt(TagThumbPosY(), m_nThumbY);
  thumb.WriteInt(TagThumbWidth(), m_nThumbWidth);
  thumb.WriteInt(TagThumbHeight(), m_nThumbHeight);
}

void CDrawSliderPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadBool(TagHorz(), m_bHorz);
  m_nTouchCtrl = LoadEnum(item, TagTouchCtrl(), m_touchctrl, 0);
  m_nNotification = LoadEnum(item, TagNotification(), m_notification, 0);
  item.ReadInt(TagRegPos(), m_nRegPos);
  item.ReadInt(TagSteps(), m_nSteps);

  // Starts from no background and moves on only for the two known modes, so a missing element or
  // an unknown number ends as kBkNone.
  m_nBkMode = kBkNone;
  const CVelXmlNode bk = item.FindChild(TagBk());
  if (!bk.IsNull()) {
    LONG mode = kBkNone;
    bk.ReadInt(TagBkMode(), mode);
    if (mode == kBkColor) {
      m_nBkMode = kBkColor;
      m_crBk.Load(bk, TagBkColor());
    } else if (mode == kBkImage) {
      m_nBkMode = kBkImage;
      m_bkImage.Load(bk, TagBkImage());
    }
  }

  const CVelXmlNode ticks = item.FindChild(TagTicks());
  if (!ticks.IsNull()) {
    m_nTickType = LoadEnum(ticks, TagTickType(), m_ticktypes, 0);
    ticks.ReadInt(TagTickDistance(), m_nTickDistance);
    // The distance is kept at 1 or more: a stored 0 or -5 becomes 1, while 10 stays 10.
    if (m_nTickDistance <= 0) m_nTickDistance = 1;
    m_crTick.Load(ticks, TagTickColor());
    ticks.ReadBool(TagTickNum(), m_bTickShowNum);
    ticks.ReadInt(TagTickFont(), m_nTickFont);
  } else {
    // Without a ticks element every tick field gets a fixed value, so an object that is loaded
    // again keeps none of its old tick settings.
    m_nTickType = 0;
    m_nTickDistance = 1;
    m_crTick = 0;
    m_bTickShowNum = FALSE;
    m_nTickFont = -1;
  }

  const CVelXmlNode thumb = item.FindChild(TagThumb());
  // Save leaves this element out when there is no thumb image. Unlike the ticks, nothing is reset
  // in that case: the image, position and size stay as they were before the load.
  if (!thumb.IsNull()) {
    m_thumbImage.Load(thumb, TagThumbImage());
    thumb.ReadInt(TagThumbPosX(), m_nThumbX);
    thumb.ReadInt(TagThumbPosY(), m_nThumbY);
    thumb.ReadInt(TagThumbWidth(), m_nThumbWidth);
    thumb.ReadInt(TagThumbHeight(), m_nThumbHeight);
  }
}

void CDrawBitLampPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeBitLamp());
  item.WriteInt(TagReg(), m_nReg);
  m_imageOn.Save(item, TagImageOn());
  m_imageOff.Save(item, TagImageOff());
  // The mask is written through the hexadecimal writer and must be read by its counterpart,
  // ReadUIntH, not ReadInt.
  item.WriteUIntH(TagBitMask(), m_nBitMask);
  item.WriteBool(TagAllBits(), m_bAllBits);
}

void CDrawBitLampPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadInt(TagReg(), m_nReg);
  // The results of the image loads are not checked, so a lamp with a missing image still gets its
  // mask and flag.
  m_imageOn.Load(item, TagImageOn());
  m_imageOff.Load(item, TagImageOff());
  item.ReadUIntH(TagBitMask(), m_nBitMask);
  item.ReadBool(TagAllBits(), m_bAllBits);
}
