/*
 * Keeps a colour as hexadecimal text in XML, checking the node before each read or write.
 */
#include "modelcore/project/colorpersist.h"

#include "modelcore/project/persistbase.h"

void CColorPersist::Save(CVelXmlNode& parent, const QString& tag) const {
  CPersistBase::CheckNode(parent);
  if (IsOk()) parent.WriteULongH(tag, m_color);
}

BOOL CColorPersist::Load(const CVelXmlNode& parent, const QString& tag) {
  CPersistBase::CheckNode(parent);
  return parent.ReadULongH(tag, m_color) ? TRUE : FALSE;
}

BOOL CColorPersist::Load(const CVelXmlNode& element) {
  CPersistBase::CheckNode(element);
  uint32_t v = 0;
  // Parsing goes into a local first, so text that is not hexadecimal leaves m_color as it was.
  if (!CVelXmlValue::ToHex(element.Text(), v)) return FALSE;
  m_color = v;
  return TRUE;
}
