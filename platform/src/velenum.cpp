/*
 * Maps integers to names and back by scanning the caller's pair table in order, so the first of
 * duplicate rows wins.
 */
#include "platform/velenum.h"

namespace {

const VEL_INT_STR_PAIR* FindValue(const VEL_INT_STR_PAIR* table, int rows, int32_t value) {
  if (!table) return nullptr;
  for (int i = 0; i < rows; ++i) {
    if (table[i].nValue == value) return &table[i];
  }
  return nullptr;
}

}  // namespace

QString VelInt2Str(const VEL_INT_STR_PAIR* table, int rows, int32_t value, int32_t fallback) {
  const VEL_INT_STR_PAIR* row = FindValue(table, rows, value);
  // The fallback is itself a value to look up. A row found with a null name ends the search and
  // gives a null string.
  if (!row) row = FindValue(table, rows, fallback);
  return row && row->pszName ? QString::fromUtf16(row->pszName) : QString();
}

int32_t VelStr2Int(const VEL_INT_STR_PAIR* table, int rows, const QString& text, int32_t fallback) {
  // Only null text is turned away here; empty text can still match an empty name.
  if (!table || text.isNull()) return fallback;
  for (int i = 0; i < rows; ++i) {
    if (table[i].pszName && text == QStringView(table[i].pszName)) return table[i].nValue;
  }
  return fallback;
}
