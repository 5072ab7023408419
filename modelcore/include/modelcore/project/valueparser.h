// Turns the text a user types into a typed number: decimal integers, hexadecimal
// integers with a "0x"/"0X" prefix or an "h"/"H" suffix, and decimal floating
// numbers, each with blanks (space, tab) around it. Numbers are read in the C
// locale; one that does not fit its type is refused. The parser reports nothing:
// the caller shows the message.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/wintypes.h"

class CParserRegExp;

class CValueParser {
 public:
  // Buffer sizes (in characters, with room for a terminator) of integer and
  // floating texts: a group is copied only when it is shorter.
  static constexpr int kIntTextSize = 64;
  static constexpr int kFloatTextSize = 128;

  CValueParser();
  ~CValueParser();
  CValueParser(const CValueParser&) = delete;
  CValueParser& operator=(const CValueParser&) = delete;

  // Every operation returns TRUE when it accepts and writes its output only then.

  // The hexadecimal digits of "0x1F", "0X1F", "1Fh" or "1FH" (no prefix or suffix).
  BOOL ExtractHex(const QString& text, QString& out, int size = kIntTextSize);
  // The number of a plain ("-1.5", ".5", "12") or exponent ("1.5e3") floating text.
  BOOL ExtractFloat(const QString& text, QString& out, int size = kFloatTextSize);
  BOOL ParseFloat(const QString& text, float& out);

  // A decimal text is read as decimal only (out of range is refused, never retried
  // as hexadecimal); a hexadecimal one up to the width's unsigned maximum is stored
  // in the target width, so 0xFF gives -1 for ParseInt8.
  BOOL ParseInt8(const QString& text, int8_t& out);
  BOOL ParseInt16(const QString& text, int16_t& out);
  BOOL ParseInt32(const QString& text, int32_t& out);
  BOOL ParseUInt8(const QString& text, uint8_t& out);
  BOOL ParseUInt16(const QString& text, uint16_t& out);
  BOOL ParseUInt32(const QString& text, uint32_t& out);

  // Finds the leftmost match of `pattern` in `text` ("^" and "$" anchor it to the
  // ends) and copies match group `group` when the pattern has that group and its
  // text is shorter than `size`. Pattern elements: ^ $ \b (blank) \d \h \z (digits)
  // \<char> [class] ? * + {group} (grouping) and a|b between two single elements.
  BOOL MatchGroup(const QString& pattern, const QString& text, QString& out, int size, int group);

 private:
  BOOL ParseSigned(const QString& text, int32_t min, uint32_t hexMax, int32_t& out);
  BOOL ParseUnsigned(const QString& text, uint32_t max, uint32_t& out);

  // The compiled pattern of the last call and its match context, reused.
  std::unique_ptr<CParserRegExp> m_re;
};
