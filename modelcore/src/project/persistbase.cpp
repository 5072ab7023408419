/*
 * Keeps the two shared library pointers and the value-to-name tables, and stores enum values in
 * XML by name.
 */
#include "modelcore/project/persistbase.h"

#include "platform/exceptions.h"

IProjImageLib* CPersistBase::m_pImageLib = nullptr;
IProjTextEffectLib* CPersistBase::m_pTextEffectLib = nullptr;

// Each value adds a horizontal bit (1, 2, 4) to a vertical one (8, 16, 32): 18 is 2 + 16, Center.
const VEL_INT_STR_PAIR CPersistBase::m_textaligns[9] = {
    {9, u"TopLeft"},      {10, u"TopCenter"},  {12, u"TopRight"},     {17, u"MiddleLeft"},  {18, u"Center"},
    {20, u"MiddleRight"}, {33, u"BottomLeft"}, {34, u"BottomCenter"}, {36, u"BottomRight"},
};

const VEL_INT_STR_PAIR CPersistBase::m_directions[4] = {
    {0, u"L2R"},
    {1, u"R2L"},
    {2, u"T2B"},
    {3, u"B2T"},
};

const VEL_INT_STR_PAIR CPersistBase::m_fillmodes[3] = {
    {0, u"Trans"},
    {1, u"Color"},
    {2, u"Image"},
};

void CPersistBase::SaveEnum(CVelXmlNode& parent, const QString& tag, const VEL_INT_STR_PAIR* table, int rows,
                            int32_t value, int32_t fallback) {
  CheckNode(parent);
  parent.WriteStr(tag, VelInt2Str(table, rows, value, fallback));
}

int32_t CPersistBase::LoadEnum(const CVelXmlNode& parent, const QString& tag, const VEL_INT_STR_PAIR* table, int rows,
                               int32_t fallback) {
  CheckNode(parent);
  QString name;
  parent.ReadStr(tag, name);
  return VelStr2Int(table, rows, name, fallback);
}

// Throws on a null node, so SaveEnum and LoadEnum stop before they touch it; the persistence
// classes call it for the same reason.
void CPersistBase::CheckNode(const CVelXmlNode& node) {
  if (node.IsNull()) throw CInvalidArgException();
}
