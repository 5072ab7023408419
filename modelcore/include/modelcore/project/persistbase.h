// What the persistence classes of the project XML share: the process-wide image
// and text-effect plug-ins, and the enumerations that are stored by name.
#pragma once

#include <QString>

#include "platform/velenum.h"
#include "platform/velxml.h"
#include "platform/wintypes.h"

struct IProjImageLib;
struct IProjTextEffectLib;

class CPersistBase {
 public:
  // Borrowed: setting them takes no reference. Hosts set them after loading the
  // project's plug-ins and clear them when the project closes.
  static IProjImageLib* m_pImageLib;
  static IProjTextEffectLib* m_pTextEffectLib;

  static IProjImageLib* GetImageLib() { return m_pImageLib; }
  static void SetImageLib(IProjImageLib* lib) { m_pImageLib = lib; }
  static IProjTextEffectLib* GetTextEffectLib() { return m_pTextEffectLib; }
  static void SetTextEffectLib(IProjTextEffectLib* lib) { m_pTextEffectLib = lib; }

  // Text alignment: horizontal 1/2/4 plus vertical 8/16/32.
  static const VEL_INT_STR_PAIR m_textaligns[9];
  static const VEL_INT_STR_PAIR m_directions[4];
  static const VEL_INT_STR_PAIR m_fillmodes[3];

  // An enumeration as a Str node holding its name (the fallback's name for a
  // value without a row).
  static void SaveEnum(CVelXmlNode& parent, const QString& tag, const VEL_INT_STR_PAIR* table, int rows, int32_t value,
                       int32_t fallback);
  // The value named by the Str node `tag`; `fallback` when it is missing or names
  // no row.
  static int32_t LoadEnum(const CVelXmlNode& parent, const QString& tag, const VEL_INT_STR_PAIR* table, int rows,
                          int32_t fallback);

  template <int N>
  static void SaveEnum(CVelXmlNode& parent, const QString& tag, const VEL_INT_STR_PAIR (&table)[N], int32_t value,
                       int32_t fallback) {
    SaveEnum(parent, tag, table, N, value, fallback);
  }
  template <int N>
  static int32_t LoadEnum(const CVelXmlNode& parent, const QString& tag, const VEL_INT_STR_PAIR (&table)[N],
                          int32_t fallback) {
    return LoadEnum(parent, tag, table, N, fallback);
  }

  // Raises the invalid-argument exception for a null element.
  static void CheckNode(const CVelXmlNode& node);
};
