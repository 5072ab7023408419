/*
 * Turns number texts, decimal or hexadecimal, into floats and integers of fixed width. Extraction
 * goes through MatchGroup, which compiles a pattern into the one shared matcher, matches the text
 * and copies a group; NumParse then converts that copy, and a range check decides. The narrow
 * integer methods delegate to ParseSigned or ParseUnsigned with their limits and cast the accepted
 * result. Since the matcher holds the state of the latest match, one parser object serves one call
 * at a time.
 */
#include "modelcore/project/valueparser.h"

#include "parserregexp.h"
#include "platform/numparse.h"

namespace {

// Group 0 of each pattern is the text that is converted.
constexpr char16_t kHexPrefix[] = u"^\\b*0x|X{\\h+}\\b*$";
constexpr char16_t kHexSuffix[] = u"^\\b*{\\h+}(h|H)\\b*$";
constexpr char16_t kSignedDecimal[] = u"^\\b*{[-+]?\\b*\\z}\\b*$";
// The plus sign stands outside the braces, so "+ 5" hands over just "5" and converts, unlike the
// signed pattern, whose group keeps the sign.
constexpr char16_t kUnsignedDecimal[] = u"^\\b*\\+?\\b*{\\z}\\b*$";
constexpr char16_t kPlainFloat[] = u"^\\b*{[-+]?\\b*\\d*\\.?\\d+}\\b*$";
// Exactly one digit comes before a required point: "1.5e3" fits, "12.5e3" and "1e3" do not.
constexpr char16_t kExponentFloat[] = u"^\\b*{[-+]?\\b*\\d\\.\\d+(e|E)\\b*[-+]?\\b*\\d+}\\b*$";

QString Pattern(const char16_t* p) { return QString::fromUtf16(p); }

// The conversions take the whole group: the patterns let blanks follow a sign
// ("- 5", "1.5e 3"), and such a group is refused rather than read in part.
bool ToInt32(const QString& s, int32_t& v) { return NumParse::ParseInt32(s, v, 10); }
bool ToUInt32(const QString& s, uint32_t& v) { return NumParse::ParseUInt32(s, v, 10); }
bool HexToUInt32(const QString& s, uint32_t& v) { return NumParse::ParseUInt32(s, v, 16); }

}  // namespace

CValueParser::CValueParser() : m_re(std::make_unique<CParserRegExp>()) {}
CValueParser::~CValueParser() = default;

// Compile, Match and Group must run in this order, as each relies on the state the one before left
// in m_re. On failure out keeps its value.
BOOL CValueParser::MatchGroup(const QString& pattern, const QString& text, QString& out, int size, int group) {
  if (!m_re->Compile(pattern) || !m_re->Match(text)) return FALSE;
  if (group < 0 || group >= m_re->GroupCount()) return FALSE;
  auto [begin, end] = m_re->Group(group);
  if (begin < 0) begin = end = 0;  // a group that took no part copies as empty
  // The size counts a terminator, so a size of 8 admits at most 7 characters; a longer group is
  // refused, not cut.
  if (end - begin >= size) return FALSE;
  out = text.mid(begin, end - begin);
  return TRUE;
}

BOOL CValueParser::ExtractHex(const QString& text, QString& out, int size) {
  return MatchGroup(Pattern(kHexPrefix), text, out, size, 0) || MatchGroup(Pattern(kHexSuffix), text, out, size, 0);
}

BOOL CValueParser::ExtractFloat(const QString& text, QString& out, int size) {
  return MatchGroup(Pattern(kPlainFloat), text, out, size, 0) ||
         MatchGroup(Pattern(kExponentFloat), text, out, size, 0);
}

BOOL CValueParser::ParseFloat(const QString& text, float& out) {
  QString number;
  float v = 0;
  if (!ExtractFloat(text, number, kFloatTextSize) || !NumParse::ParseFloat(number, v)) return FALSE;
  out = v;
  return TRUE;
}

// Decimal text is held to min..hexMax/2, hexadecimal text to the full unsigned width. For 8 bits
// hexMax is 255: decimals run from -128 to 127, while "FFh" gives 255, which ParseInt8 narrows to
// -1.
BOOL CValueParser::ParseSigned(const QString& text, int32_t min, uint32_t hexMax, int32_t& out) {
  QString s;
  if (MatchGroup(Pattern(kSignedDecimal), text, s, kIntTextSize, 0)) {
    int32_t v = 0;
    const int32_t max = static_cast<int32_t>(hexMax >> 1);
    // Text that has matched as a decimal fails here for good; the hexadecimal patterns are not
    // tried after it.
    if (!ToInt32(s, v) || v < min || v > max) return FALSE;
    out = v;
    return TRUE;
  }
  uint32_t u = 0;
  if (!ExtractHex(text, s, kIntTextSize) || !HexToUInt32(s, u) || u > hexMax) return FALSE;
  // The bits go into the target width, where a value above the signed maximum
  // reads negative (the callers narrow it).
  out = static_cast<int32_t>(u);
  return TRUE;
}

BOOL CValueParser::ParseUnsigned(const QString& text, uint32_t max, uint32_t& out) {
  QString s;
  uint32_t v = 0;
  if (MatchGroup(Pattern(kUnsignedDecimal), text, s, kIntTextSize, 0)) {
    if (!ToUInt32(s, v)) return FALSE;
  } else if (!ExtractHex(text, s, kIntTextSize) || !HexToUInt32(s, v)) {
    return FALSE;
  }
  // One limit serves both notations: for 8 bits, "300" converts but is refused here, and "FFh"
  // passes as 255.
  if (v > max) return FALSE;
  out = v;
  return TRUE;
}

BOOL CValueParser::ParseInt8(const QString& text, int8_t& out) {
  int32_t v = 0;
  if (!ParseSigned(text, INT8_MIN, UINT8_MAX, v)) return FALSE;
  out = static_cast<int8_t>(v);
  return TRUE;
}

BOOL CValueParser::ParseInt16(const QString& text, int16_t& out) {
  int32_t v = 0;
  if (!ParseSigned(text, INT16_MIN, UINT16_MAX, v)) return FALSE;
  out = static_cast<int16_t>(v);
  return TRUE;
}

BOOL CValueParser::ParseInt32(const QString& text, int32_t& out) {
  return ParseSigned(text, INT32_MIN, UINT32_MAX, out);
}

BOOL CValueParser::ParseUInt8(const QString& text, uint8_t& out) {
  uint32_t v = 0;
  if (!ParseUnsigned(text, UINT8_MAX, v)) return FALSE;
  out = static_cast<uint8_t>(v);
  return TRUE;
}

BOOL CValueParser::ParseUInt16(const QString& text, uint16_t& out) {
  uint32_t v = 0;
  if (!ParseUnsigned(text, UINT16_MAX, v)) return FALSE;
  out = static_cast<uint16_t>(v);
  return TRUE;
}

BOOL CValueParser::ParseUInt32(const QString& text, uint32_t& out) { return ParseUnsigned(text, UINT32_MAX, out); }
