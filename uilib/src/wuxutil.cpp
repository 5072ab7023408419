/*
 * Turns bytes into upper-case hex pairs split by spaces, and reads such text back in either case
 * with any white space between bytes.
 */
#include "uilib/wuxutil.h"

#include <algorithm>

namespace {

int HexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

}  // namespace

QString CWuxUtil::ConvertByteToHexString(const BYTE* bytes, int count, int maxChars) {
  static const char kDigits[] = "0123456789ABCDEF";
  QString text;
  if (!bytes || count <= 0) return text;
  const qsizetype whole = static_cast<qsizetype>(count) * 3;
  text.reserve(maxChars >= 0 ? std::min<qsizetype>(whole, maxChars) : whole);
  for (int i = 0; i < count; ++i) {
    const int needed = i == 0 ? 2 : 3;
    // Stops before a byte that would not fit whole: with maxChars 7, two bytes take 5 characters
    // and a third would need 8.
    if (maxChars >= 0 && text.size() + needed > maxChars) break;
    if (i > 0) text += QLatin1Char(' ');
    text += QLatin1Char(kDigits[bytes[i] >> 4]);
    text += QLatin1Char(kDigits[bytes[i] & 0xF]);
  }
  return text;
}

int CWuxUtil::ConvertHexStringToByte(BYTE* out, int capacity, const QString& text) {
  int count = 0;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    if (text[i].isSpace()) {
      ++i;
      continue;
    }
    int value = 0;
    int digits = 0;
    for (; i < n && !text[i].isSpace(); ++i, ++digits) {
      const int d = HexDigit(text[i]);
      // "A55A" fails at its third digit, while a lone "5" is the byte 0x05.
      if (d < 0 || digits == 2) return -1;
      value = value * 16 + d;
    }
    // Counting goes on past capacity, so a null out yields the size needed.
    if (out && count < capacity) out[count] = static_cast<BYTE>(value);
    ++count;
  }
  return count;
}
