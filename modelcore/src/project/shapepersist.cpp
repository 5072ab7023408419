/*
 * Saves and loads lines, filled shapes and images as XML items, and registers their classes by
 * type tag during static initialization. Most kinds let SaveObj and LoadObj handle the common part
 * and then add their own fields; the line does everything itself. Save and Load of a kind must use
 * the same tags, or a field is lost on the way back.
 */
#include "modelcore/project/shapepersist.h"

#include "persistkind.h"

namespace {

// The lambda runs for its side effect, and nothing here reads the result. As &= does not
// short-circuit, a registration that fails does not stop the later ones.
[[maybe_unused]] const bool g_shapePersistRegistered = [] {
  bool ok = RegisterPersistKind<CDrawLinePersist>(CDrawObjPersist::TagTypeLine());
  ok &= RegisterPersistKind<CDrawRectPersist>(CDrawObjPersist::TagTypeRect());
  ok &= RegisterPersistKind<CDrawRoundRectPersist>(CDrawObjPersist::TagTypeRoundRect());
  ok &= RegisterPersistKind<CDrawEllipsePersist>(CDrawObjPersist::TagTypeEllipse());
  ok &= RegisterPersistKind<CDrawImageStcPersist>(CDrawObjPersist::TagTypeImageStc());
  ok &= RegisterPersistKind<CDrawImageDynPersist>(CDrawObjPersist::TagTypeImageDyn());
  ok &= RegisterPersistKind<CDrawImageSwipePersist>(CDrawObjPersist::TagTypeImageSwipe());
  return ok;
}();

// Both coordinates or neither.
void LoadPoint(const CVelXmlNode& item, const QString& tagX, const QString& tagY, POINT& pt) {
  // Reading into locals keeps the point whole: if x is read but y is not, pt keeps both old
  // coordinates.
  LONG x = 0, y = 0;
  if (item.ReadInt(tagX, x) && item.ReadInt(tagY, y)) pt = POINT{x, y};
}

}  // namespace

// These names are what the saved file holds, so renaming one cuts the link to files already
// written.
const VEL_INT_STR_PAIR CDrawImageSwipePersist::m_swipemodes[3] = {
    {0, u"NotSupported"},
    {1, u"Horz"},
    {2, u"Vert"},
};

// A line is stored as two end points, so it writes type, id and lock state here instead of calling
// SaveObj.
void CDrawLinePersist::Save(CVelXmlNode& item) {
  CheckNode(item);
  item.WriteAttrStr(TagType(), TagTypeLine());
  item.WriteInt(TagID(), m_nID);
  item.WriteBool(TagLocked(), m_bLocked);
  item.WriteInt(TagX1(), m_pt1.x);
  item.WriteInt(TagY1(), m_pt1.y);
  item.WriteInt(TagX2(), m_pt2.x);
  item.WriteInt(TagY2(), m_pt2.y);
  m_color.Save(item, TagColor());
}

void CDrawLinePersist::Load(const CVelXmlNode& item) {
  CheckNode(item);
  item.ReadInt(TagID(), m_nID);
  item.ReadBool(TagLocked(), m_bLocked);
  LoadPoint(item, TagX1(), TagY1(), m_pt1);
  LoadPoint(item, TagX2(), TagY2(), m_pt2);
  m_color.Load(item, TagColor());
}

// Common part of the filled shapes; the caller passes the type tag of its own kind.
void CDrawFillShapePersist::SaveShape(CVelXmlNode& item, const QString& type) const {
  SaveObj(item, type);
  item.WriteBool(TagFilled(), m_bFilled);
  m_color.Save(item, TagColor());
}

void CDrawFillShapePersist::LoadShape(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadBool(TagFilled(), m_bFilled);
  m_color.Load(item, TagColor());
}

void CDrawRoundRectPersist::Save(CVelXmlNode& item) {
  SaveShape(item, TagTypeRoundRect());
  item.WriteInt(TagRadius(), m_nRadius);
}

void CDrawRoundRectPersist::Load(const CVelXmlNode& item) {
  LoadShape(item);
  item.ReadInt(TagRadius(), m_nRadius);
}

void CDrawImageStcPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeImageStc());
  m_image.Save(item, TagSrc());
}

void CDrawImageStcPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  m_image.Load(item, TagSrc());
}

void CDrawImageDynPersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeImageDyn());
  // A register of -1 is expressed by leaving the tag out; other values, 0 included, are written.
  if (m_nReg != -1) item.WriteInt(TagSrc(), m_nReg);
  item.WriteInt(TagIDBase(), m_nIDBase);
}

void CDrawImageDynPersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  // The tag may be absent, because Save omits it for -1, and nothing here resets m_nReg before the
  // read.
  item.ReadInt(TagSrc(), m_nReg);
  item.ReadInt(TagIDBase(), m_nIDBase);
}

void CDrawImageSwipePersist::Save(CVelXmlNode& item) {
  SaveObj(item, TagTypeImageSwipe());
  if (m_nReg != -1) item.WriteInt(TagSrc(), m_nReg);
  item.WriteInt(TagIDBase(), m_nIDBase);
  item.WriteInt(TagSwipeDistance(), m_nDistance);
  // The mode goes out as a word, so 1 is stored as "Horz"; the fallback passed here is 0,
  // "NotSupported".
  SaveEnum(item, TagSwipeMode(), m_swipemodes, m_nSwipeMode, 0);
}

void CDrawImageSwipePersist::Load(const CVelXmlNode& item) {
  LoadObj(item);
  item.ReadInt(TagSrc(), m_nReg);
  item.ReadInt(TagIDBase(), m_nIDBase);
  item.ReadInt(TagSwipeDistance(), m_nDistance);
  m_nSwipeMode = LoadEnum(item, TagSwipeMode(), m_swipemodes, 0);
}
