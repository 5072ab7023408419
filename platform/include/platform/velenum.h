// Value/name tables for enumerations that are stored by name (in XML and in
// settings): one row per value, looked up in table order.
#pragma once

#include <QString>

#include "platform/wintypes.h"

struct VEL_INT_STR_PAIR {
  int32_t nValue;
  const char16_t* pszName;  // static literal
};

// The name of `value`; a value without a row gives the name of `fallback`, and a
// fallback without a row gives an empty string.
QString VelInt2Str(const VEL_INT_STR_PAIR* table, int rows, int32_t value, int32_t fallback);
// The value named exactly `text` (case-sensitive); `fallback` for a null or
// unknown name.
int32_t VelStr2Int(const VEL_INT_STR_PAIR* table, int rows, const QString& text, int32_t fallback);

template <int N>
QString VelInt2Str(const VEL_INT_STR_PAIR (&table)[N], int32_t value, int32_t fallback) {
  return VelInt2Str(table, N, value, fallback);
}
template <int N>
int32_t VelStr2Int(const VEL_INT_STR_PAIR (&table)[N], const QString& text, int32_t fallback) {
  return VelStr2Int(table, N, text, fallback);
}
