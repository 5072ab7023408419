// The register type table that dialogs and property pages show: one row per
// register type a widget can use, with the string ids of its texts. The library's
// byte-string type has no row.
#pragma once

#include <QString>

#include "platform/wintypes.h"

struct RegTypeInfo {
  UINT type;    // IProjReg::GetType code
  UINT nameId;  // "S8" ...
  UINT descId;  // "8位有符号整数" ...
  UINT rangeId;
};

// The rows in table order (S8, U8, S16, U16, S32, U32, FLOAT, TEXT) into *out
// when it is not null; returns the row count, 8.
int GetRegTypeTable(const RegTypeInfo** out);
// The name of a type code; empty for a type without a row.
QString GetRegTypeName(int type);
