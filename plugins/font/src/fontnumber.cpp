#include "fontnumber.h"

#include <climits>
#include <cstdint>

namespace {

bool IsBlank(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseFontNumber(const QString& text, int& value) {
  qsizetype i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i >= text.size() || !IsDigit(text[i])) return false;
  // A value that passes INT_MAX wraps in scanf; here it is refused.
  int64_t v = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    v = v * 10 + (text[i].unicode() - '0');
    if (v > INT_MAX) return false;
  }
  // "-0" is 0; any other negative number is not a count.
  if (negative && v != 0) return false;
  value = static_cast<int>(v);
  return true;
}
