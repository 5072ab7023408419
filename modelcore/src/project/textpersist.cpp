/*
 * Saves and loads the text widgets: a shared base for font, spacing and background, a label layer
 * that adds a fixed text, and the dynamic and scrolling kinds. Each kind handles the object part
 * first, then the base, then its own fields. The base depends on m_bActive, which decides whether
 * a second set of colors or images for the active state takes part, so that flag must be right
 * before SaveBase or LoadBase runs.
 */
#include "modelcore/project/textpersist.h"

#include "persistkind.h"

namespace {

// Registration happens during static initialization, before main uses the kinds; each call runs
// even if an earlier one returned false.
[[maybe_unused]] const bool g_textPersistRegistered = [] {
  bool ok = RegisterPersistKind<CDrawTextStcPersist>(CDrawObjPersist::TagTypeTextStc());
  ok &= RegisterPersistKind<CDrawKeyboardInputPersist>(CDrawObjPersist::TagTypeKeyboardInput());
  ok &= RegisterPersistKind<CDrawKeyboardLimitsPersist>(CDrawObjPersist::TagTypeKeyboardLimits());
  ok &= RegisterPersistKind<CDrawClockPersist>(CDrawObjPersist::TagTypeClock());
  ok &= RegisterPersistKind<CDrawTextDynPersist>(CDrawObjPersist::TagTypeTextDyn());
  ok &= RegisterPersistKind<CDrawTextScrollingPersist>(CDrawObjPersist::TagTypeTextScrolling());
  return ok;
}();

}  // namespace

void CDrawTextBasePersist::SaveBase(CVelXmlNode& item) const {
  CheckNode(item);
  item.WriteInt(TagFont(), m_nFont);
  item.WriteInt(TagMarginH(), m_nMarginH);
  item.WriteInt(TagMarginV(), m_nMarginV);
  item.WriteInt(TagLineGap(), m_nLineGap);
  item.WriteInt(TagCharGap(), m_nCharGap);
  // The fallback 9 is "TopLeft" in the alignment table.
  SaveEnum(item, TagAlign(), m_textaligns, m_nAlign, 9);
  SaveEnum(item, TagBkMode(), m_fillmodes, m_nBkMode, kBkTrans);
  m_crText.Save(item, TagColor());
  if (m_bActive) m_crTextActive.Save(item, TagColorActive());
  // Only the background that the mode uses is written: a color for kBkColor, an image for kBkImage
  // and neither for a transparent text. A color set while the mode is an image is therefore not
  // stored.
  if (m_nBkMode == kBkColor) {
    m_crBk.Save(item, TagBkColor());
    if (m_bActive) m_crBkActive.Save(item, TagBkColorActive());
  } else if (m_nBkMode == kBkImage) {
    m_bkImage.Save(item, TagBkImage());
    if (m_bActive) m_bkImageActive.Save(item, TagBkImageActive());
  }
}

void CDrawTextBasePersist::LoadBase(const CVelXmlNode& item) {
  CheckNode(item);
  item.ReadInt(TagFont(), m_nFont);
  item.ReadInt(TagMarginH(), m_nMarginH);
  item.ReadInt(TagMarginV(), m_nMarginV);
  item.ReadInt(TagLineGap(), m_nLineGap);
  item.ReadInt(TagCharGap(), m_nCharGap);
  m_nAlign = LoadEnum(item, TagAlign(), m_textaligns, 9);
  // The mode has to be read before the background, because it selects which tags are looked up
  // below. Background members of the other modes keep their present values.
  m_nBkMode = LoadEnum(item, TagBkMode(), m_fillmodes, kBkTrans);
  m_crText.Load(item, TagColor());
  // The flag itself is not read from the item here; the object must already hold it.
  if (m_bActive) m_crTextActive.Load(item, TagColorActive());
  if (m_nBkMode == kBkColor) {
    m_crBk.Load(item, TagBkColor());
    if (m_bActive) m_crBkActive.Load(item, TagBkColorActive());
  } else if (m_nBkMode == kBkImage) {
    m_bkImage.Load(item, TagBkImage());
    if (m_bActive) m_bkImageActive.Load(item, TagBkImageActive());
  }
}

// The type tag comes from the kind, so several label kinds can share this one layout.
void CDrawTextLabelPersist::SaveLabel(CVelXmlNode& item, const QString& type) const {
  SaveObj(item, type);
  SaveBase(item);
  item.WriteStr(TagText(), m_strText);
}

void CDrawTextLabelPersist::LoadLabel(const CVelXmlNode& item) {
  LoadObj(item);
  LoadBase(item);
  item.ReadStr(TagText(), m_strText);
}

void CDrawTextDynPersist::Save(CVelXmlNode& item) {
  // Set before SaveBase, which would otherwise leave out the active colors and background.
  m_bActive = TRUE;
  SaveObj(item, TagTypeTextDyn());
  SaveBase(item);
  item.WriteInt(TagReg(), m_nReg);
  item.WriteInt(TagKeyboard(), m_nKeyboard);
  item.WriteInt(TagPrecision(), m_nPrecision);
  item.WriteBool(TagShowAsPassword(), m_bShowAsPassword);
  item.WriteBool(TagKeyboardAppendMode(), m_bKeyboardAppendMode);
}

void CDrawTextDynPersist::Load(const CVelXmlNode& item) {
  // Set before LoadBase for the same reason: with the flag off, active values present in the item
  // would be skipped.
  m_bActive = TRUE;
  LoadObj(item);
  LoadBase(item);
  item.ReadInt(TagReg(), m_nReg);
  item.ReadInt(TagKeyboard(), m_nKeyboard);
  item.ReadInt(TagPrecision(), m_nPrecision);
  item.ReadBool(TagShowAsPassword(), m_bShowAsPassword);
  item.ReadBool(TagKeyboardAppendMode(), m_bKeyboardAppendMode);
}

void CDrawTextScrollingPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeTextScrolling());
  // The flag for the active state is not set here, unlike in the dynamic text, so SaveBase goes by
  // the value the object has.
  SaveBase(item);
  item.WriteInt(TagRegText(), m_nRegText);
  item.WriteInt(TagRegDistance(), m_nRegDistance);
  item.WriteInt(TagInterval(), m_nInterval);
  // The direction is stored by name, so 2 becomes "T2B"; the fallback 0 is "L2R".
  SaveEnum(item, TagDirection(), m_directions, m_nDirection, 0);
}

void CDrawTextScrollingPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  LoadBase(item);
  item.ReadInt(TagRegText(), m_nRegText);
  item.ReadInt(TagRegDistance(), m_nRegDistance);
  item.ReadInt(TagInterval(), m_nInterval);
  m_nDirection = LoadEnum(item, TagDirection(), m_directions, 0);
}
