/*
 * Saves and loads the timer, canvas and QR code items, and registers their classes by type tag
 * during static initialization. Each method handles the common object part first and then the
 * fields of its kind. Save and Load must agree on tags and number types.
 */
#include "modelcore/project/timerpersist.h"

#include "persistkind.h"

namespace {

// Every registration is tried, and the constant is true only if all of them succeeded.
[[maybe_unused]] const bool g_timerPersistRegistered = [] {
  bool ok = RegisterPersistKind<CDrawTimer1Persist>(CDrawObjPersist::TagTypeTimer1());
  ok &= RegisterPersistKind<CDrawCanvasPersist>(CDrawObjPersist::TagTypeCanvas());
  ok &= RegisterPersistKind<CDrawQRCodePersist>(CDrawObjPersist::TagTypeQRCode());
  return ok;
}();

}  // namespace

void CDrawTimer1Persist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeTimer1());
  item.WriteInt(TagReg(), m_nReg);
  // The interval is unsigned and needs the unsigned calls on both sides, so that values above
  // 2147483647 survive a round trip.
  item.WriteUInt(TagInterval(), m_nInterval);
  item.WriteInt(TagLoop(), m_nLoop);
  item.WriteBool(TagWrap(), m_bWrap);
  item.WriteStr(TagValue(), m_strValue);
  item.WriteBool(TagDisabled(), m_bDisabled);
}

void CDrawTimer1Persist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadInt(TagReg(), m_nReg);
  item.ReadUInt(TagInterval(), m_nInterval);
  item.ReadInt(TagLoop(), m_nLoop);
  item.ReadBool(TagWrap(), m_bWrap);
  item.ReadStr(TagValue(), m_strValue);
  item.ReadBool(TagDisabled(), m_bDisabled);
}

void CDrawCanvasPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeCanvas());
  item.WriteUInt(TagAddr(), m_nAddr);
}

void CDrawCanvasPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadUInt(TagAddr(), m_nAddr);
}

void CDrawQRCodePersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeQRCode());
  // -1 is not stored; the tag is simply left out.
  if (m_nReg != -1) item.WriteInt(TagReg(), m_nReg);
  item.WriteInt(TagScaleFactor(), m_nScaleFactor);
  item.WriteInt(TagVersion(), m_nVersion);
  item.WriteInt(TagErrCorrectLevel(), m_nErrCorrectLevel);
  item.WriteInt(TagMargin(), m_nMargin);
  m_color.Save(item, TagColor());
}

void CDrawQRCodePersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  // The tag is absent for an item saved with -1, and m_nReg is not reset before the read.
  item.ReadInt(TagReg(), m_nReg);
  item.ReadInt(TagScaleFactor(), m_nScaleFactor);
  item.ReadInt(TagVersion(), m_nVersion);
  item.ReadInt(TagErrCorrectLevel(), m_nErrCorrectLevel);
  item.ReadInt(TagMargin(), m_nMargin);
  m_color.Load(item, TagColor());
}
