#include "fontnumber.h"

#include <climits>

#include "platform/numparse.h"

bool ParseFontNumber(const QString& text, int& value) {
  uint32_t v = 0;
  if (!NumParse::ParseUInt32(text.trimmed(), v) || v > uint32_t(INT_MAX)) return false;
  value = int(v);
  return true;
}
