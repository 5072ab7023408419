/*
 * Saves and loads what all drawing objects share, and keeps the registry that maps a type name to
 * the function creating that kind. The rectangle is stored as position and size and rebuilt on
 * loading.
 */
#include "modelcore/project/drawobjpersist.h"

#include <QHash>

namespace {

// Sizes and positions are stored as they are, so the arithmetic wraps instead of
// overflowing: a rectangle always reads back as it was written.
LONG Sub(LONG a, LONG b) { return static_cast<LONG>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
// Undoes Sub even on wraparound: left -2147483648 and right 2147483647 give width -1, and adding
// -1 to left wraps back to 2147483647.
LONG Add(LONG a, LONG b) { return static_cast<LONG>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// A local static is built on first use, so kinds can be registered from static initializers of
// other files in any order.
QHash<QString, CDrawObjPersist::Creator>& Kinds() {
  static QHash<QString, CDrawObjPersist::Creator> kinds;
  return kinds;
}

}  // namespace

void CDrawObjPersist::SaveObj(CVelXmlNode& item, const QString& type) const {
  CheckNode(item);
  item.WriteAttrStr(TagType(), type);
  item.WriteBool(TagLocked(), m_bLocked);
  item.WriteStr(TagName(), m_strName);
  item.WriteInt(TagID(), m_nID);
  item.WriteInt(TagX(), m_rect.left);
  item.WriteInt(TagY(), m_rect.top);
  item.WriteInt(TagWidth(), Sub(m_rect.right, m_rect.left));
  item.WriteInt(TagHeight(), Sub(m_rect.bottom, m_rect.top));
}

void CDrawObjPersist::LoadObj(const CVelXmlNode& item) {
  CheckNode(item);
  item.ReadBool(TagLocked(), m_bLocked);
  // Cleared first so that an item without a name does not keep the previous one.
  m_strName.clear();
  item.ReadStr(TagName(), m_strName);
  item.ReadInt(TagID(), m_nID);
  LONG x = 0, y = 0, width = 0, height = 0;
  item.ReadInt(TagX(), x);
  item.ReadInt(TagY(), y);
  item.ReadInt(TagWidth(), width);
  item.ReadInt(TagHeight(), height);
  m_rect = RECT{x, y, Add(x, width), Add(y, height)};
}

std::unique_ptr<CDrawObjPersist> CDrawObjPersist::CreateByTag(const QString& type) {
  const Creator create = Kinds().value(type, nullptr);
  return create ? create() : nullptr;
}

bool CDrawObjPersist::RegisterKind(const QString& type, Creator create) {
  // The first creator registered for a type stays; a second one is refused.
  if (type.isEmpty() || !create || Kinds().contains(type)) return false;
  Kinds().insert(type, create);
  return true;
}
