/*
 * Checks how CValueParser turns text into integers of six widths and into float, and how it
 * searches a pattern and copies out one group. One table gives the expected result of seven parse
 * methods for each text; it runs once in the locale the test starts with and once under a
 * comma-decimal locale. The other tests call ExtractHex, ExtractFloat and MatchGroup directly,
 * then strain the matcher with long texts, deep nesting and patterns that can match in very many
 * ways. Integer parsing, extraction and the table of patterns preset their output, so that a write
 * on refusal is noticed.
 */
#include "modelcore/project/valueparser.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>

#include "commalocale.h"

namespace {

using namespace Qt::StringLiterals;

using OptI = std::optional<int64_t>;
using OptF = std::optional<float>;
constexpr std::nullopt_t N = std::nullopt;

// One text and what the seven parse methods make of it. An empty optional means that the method
// must return FALSE; a number means TRUE and exactly that value. The integer columns are int64_t
// so that one type holds both -2147483648 and 4294967295.
struct ParseRow {
  QString text;
  OptI i8, i16, i32, u8, u16, u32;
  OptF f;
};

QString Rep(char16_t c, int n) { return QString(n, QChar(c)); }

// Columns run i8, i16, i32, u8, u16, u32, float. Hexadecimal is read as the bits of the target
// width, decimal as a value: 0x80 is -128 for int8 and 128 for int16, while decimal 128 is refused
// for int8. Leading zeros count towards the group length, not the value. An integer group may have
// 63 digits but not 64, a float 127 but not 128.
std::vector<ParseRow> ParseTable() {
  return {
      // Blanks are spaces and tabs only.
      {u"12"_s, 12, 12, 12, 12, 12, 12, 12.0f},
      {u" \t12 \t"_s, 12, 12, 12, 12, 12, 12, 12.0f},
      {u"12\n"_s, N, N, N, N, N, N, N},
      {u"\n12"_s, N, N, N, N, N, N, N},
      {u"+12"_s, 12, 12, 12, 12, 12, 12, 12.0f},
      {u"+ 12"_s, N, N, N, 12, 12, 12, N},  // the unsigned pattern skips "+ "; the signed group is refused
      {u"-12"_s, -12, -12, -12, N, N, N, -12.0f},
      {u"- 12"_s, N, N, N, N, N, N, N},
      {u""_s, N, N, N, N, N, N, N},
      // Hexadecimal forms.
      {u"0x7F"_s, 127, 127, 127, 127, 127, 127, N},
      {u"0X7F"_s, 127, 127, 127, 127, 127, 127, N},
      {u"7fh"_s, 127, 127, 127, 127, 127, 127, N},
      {u" 7FH "_s, 127, 127, 127, 127, 127, 127, N},
      {u"12h"_s, 18, 18, 18, 18, 18, 18, N},
      {u"0x"_s, N, N, N, N, N, N, N},
      {u"h"_s, N, N, N, N, N, N, N},
      {u"FF"_s, N, N, N, N, N, N, N},
      {u"x12"_s, N, N, N, N, N, N, N},
      {u"0x 12"_s, N, N, N, N, N, N, N},
      {u"12 h"_s, N, N, N, N, N, N, N},
      {u"0x-1"_s, N, N, N, N, N, N, N},
      // Ranges of the widths; a decimal out of range is never retried as hexadecimal.
      {u"-128"_s, -128, -128, -128, N, N, N, -128.0f},
      {u"127"_s, 127, 127, 127, 127, 127, 127, 127.0f},
      {u"128"_s, N, 128, 128, 128, 128, 128, 128.0f},
      {u"0x80"_s, -128, 128, 128, 128, 128, 128, N},
      {u"0xFF"_s, -1, 255, 255, 255, 255, 255, N},
      {u"0xff"_s, -1, 255, 255, 255, 255, 255, N},
      {u"0x100"_s, N, 256, 256, N, 256, 256, N},
      {u"255"_s, N, 255, 255, 255, 255, 255, 255.0f},
      {u"256"_s, N, 256, 256, N, 256, 256, 256.0f},
      {u"-1"_s, -1, -1, -1, N, N, N, -1.0f},
      {u"32767"_s, N, 32767, 32767, N, 32767, 32767, 32767.0f},
      {u"32768"_s, N, N, 32768, N, 32768, 32768, 32768.0f},
      {u"-32768"_s, N, -32768, -32768, N, N, N, -32768.0f},
      {u"-32769"_s, N, N, -32769, N, N, N, -32769.0f},
      {u"0x8000"_s, N, -32768, 32768, N, 32768, 32768, N},
      {u"0xFFFF"_s, N, -1, 65535, N, 65535, 65535, N},
      {u"0x10000"_s, N, N, 65536, N, N, 65536, N},
      {u"65535"_s, N, N, 65535, N, 65535, 65535, 65535.0f},
      {u"65536"_s, N, N, 65536, N, N, 65536, 65536.0f},
      {u"+7"_s, 7, 7, 7, 7, 7, 7, 7.0f},
      {u"2147483647"_s, N, N, 2147483647, N, N, 2147483647, 2147483647.0f},
      {u"2147483648"_s, N, N, N, N, N, 2147483648, 2147483648.0f},
      {u"-2147483648"_s, N, N, INT32_MIN, N, N, N, -2147483648.0f},
      {u"-2147483649"_s, N, N, N, N, N, N, -2147483649.0f},
      {u"4294967295"_s, N, N, N, N, N, 4294967295, 4294967295.0f},
      {u"4294967296"_s, N, N, N, N, N, N, 4294967296.0f},
      {u"0xFFFFFFFF"_s, N, N, -1, N, N, 0xFFFFFFFF, N},
      {u"FFFFFFFFh"_s, N, N, -1, N, N, 0xFFFFFFFF, N},
      {u"0x100000000"_s, N, N, N, N, N, N, N},
      {u"0x000000001"_s, 1, 1, 1, 1, 1, 1, N},
      // Groups of 64 characters or more do not fit the buffers.
      {Rep(u'0', 62) + u"1"_s, 1, 1, 1, 1, 1, 1, 1.0f},
      {Rep(u'0', 63) + u"1"_s, N, N, N, N, N, N, 1.0f},
      {u"0x"_s + Rep(u'0', 62) + u"1"_s, 1, 1, 1, 1, 1, 1, N},
      {u"0x"_s + Rep(u'0', 63) + u"1"_s, N, N, N, N, N, N, N},
      {Rep(u'0', 126) + u"1"_s, N, N, N, N, N, N, 1.0f},
      {Rep(u'0', 127) + u"1"_s, N, N, N, N, N, N, N},
      // Floating forms.
      {u"1.5"_s, N, N, N, N, N, N, 1.5f},
      {u".5"_s, N, N, N, N, N, N, 0.5f},
      {u"-.5"_s, N, N, N, N, N, N, -0.5f},
      {u"+3"_s, 3, 3, 3, 3, 3, 3, 3.0f},
      {u"1."_s, N, N, N, N, N, N, N},
      {u"1e5"_s, N, N, N, N, N, N, N},
      {u"1.5e3"_s, N, N, N, N, N, N, 1500.0f},
      {u"1.5E-3"_s, N, N, N, N, N, N, 0.0015f},
      {u" -1.5e+3 "_s, N, N, N, N, N, N, -1500.0f},
      {u"15.0e2"_s, N, N, N, N, N, N, N},
      {u"1,5"_s, N, N, N, N, N, N, N},
      {u"0x10"_s, 16, 16, 16, 16, 16, 16, N},
      {u"1.5e 3"_s, N, N, N, N, N, N, N},  // read whole or not at all
      {u"- 1.5"_s, N, N, N, N, N, N, N},
      {u"3.4e38"_s, N, N, N, N, N, N, 3.4e38f},
      {u"3.5e38"_s, N, N, N, N, N, N, N},  // beyond float: refused, not infinity
  };
}

// Runs one integer method, passed as a member pointer, on one row. T must be named by the caller
// because it appears only in the type of the output variable; F is deduced.
template <class T, class F>
void Expect(const ParseRow& row, const char* what, const OptI& want, F parse) {
  CValueParser p;
  // The 7 is a marker: a refused parse has to leave it in place, which the last check of this
  // function tests.
  T out = 7;
  const BOOL ok = (p.*parse)(row.text, out);
  if (want) {
    EXPECT_TRUE(ok) << what << " of \"" << row.text.toStdString() << "\"";
    if (ok) {
      // Widening keeps the value for signed and unsigned T alike, so 0xFF compares as -1 for
      // int8_t and as 255 for uint8_t.
      EXPECT_EQ(static_cast<int64_t>(out), *want) << what << " of \"" << row.text.toStdString() << "\"";
    }
  } else {
    EXPECT_FALSE(ok) << what << " of \"" << row.text.toStdString() << "\"";
    EXPECT_EQ(out, 7) << what << " wrote its output on refusal";
  }
}

// Kept apart from the test so that the same expectations can be run again under another locale.
void ExpectParseTable() {
  for (const ParseRow& row : ParseTable()) {
    Expect<int8_t>(row, "ParseInt8", row.i8, &CValueParser::ParseInt8);
    Expect<int16_t>(row, "ParseInt16", row.i16, &CValueParser::ParseInt16);
    Expect<int32_t>(row, "ParseInt32", row.i32, &CValueParser::ParseInt32);
    Expect<uint8_t>(row, "ParseUInt8", row.u8, &CValueParser::ParseUInt8);
    Expect<uint16_t>(row, "ParseUInt16", row.u16, &CValueParser::ParseUInt16);
    Expect<uint32_t>(row, "ParseUInt32", row.u32, &CValueParser::ParseUInt32);
    CValueParser p;
    float f = 7;
    const BOOL ok = p.ParseFloat(row.text, f);
    EXPECT_EQ(ok, row.f.has_value()) << "ParseFloat of \"" << row.text.toStdString() << "\"";
    // A mismatch was already reported above; testing both sides keeps an empty optional from being
    // dereferenced.
    if (ok && row.f) {
      // The comparison is exact, with no tolerance: 1.5E-3 has to give the same float as the
      // literal 0.0015f.
      EXPECT_EQ(f, *row.f) << "ParseFloat of \"" << row.text.toStdString() << "\"";
    }
  }
}

TEST(ValueParser, AcceptedAndRefusedTextsPerType) { ExpectParseTable(); }

// Qt and the C library follow LC_NUMERIC; the parser must not.
TEST(ValueParser, IgnoresCommaDecimalLocale) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The skip returns from the test here, so the table is not run a second time under the unchanged
  // locale.
  if (!UseCommaDecimalLocale(dir)) GTEST_SKIP() << "no comma-decimal locale can be built here";
  ExpectParseTable();
  // The C locale belongs to the whole process and would leak into later tests. Failed rows do not
  // return early, because the table uses EXPECT and not ASSERT, so this line is still reached.
  RestoreCLocale();
}

// ExtractHex drops the blanks around the number and the 0x or h, and keeps the case of the digits.
// ExtractFloat drops only the outer blanks: it yields "- 1.25" and "2.5e -3" with the inner blank,
// although ParseFloat refuses such forms. An extracted float text is therefore not yet a readable
// number.
TEST(ValueParser, ExtractCopiesDigitsOnly) {
  struct Row {
    QString text;
    const char* hex;  // nullptr: refused
    const char* flt;
  };
  const Row rows[] = {
      {u" 0x1F "_s, "1F", nullptr},       {u"0X1f"_s, "1f", nullptr},         {u"1FH"_s, "1F", nullptr},
      {u"12"_s, nullptr, "12"},           {u" - 1.25 "_s, nullptr, "- 1.25"}, {u"2.5e-3"_s, nullptr, "2.5e-3"},
      {u"2.5e -3"_s, nullptr, "2.5e -3"},
  };
  for (const Row& r : rows) {
    CValueParser p;
    QString out = u"keep"_s;
    EXPECT_EQ(p.ExtractHex(r.text, out), r.hex != nullptr) << r.text.toStdString();
    EXPECT_EQ(out, r.hex ? QString::fromLatin1(r.hex) : u"keep"_s);
    // Reset, because a successful ExtractHex has replaced the marker.
    out = u"keep"_s;
    EXPECT_EQ(p.ExtractFloat(r.text, out), r.flt != nullptr) << r.text.toStdString();
    EXPECT_EQ(out, r.flt ? QString::fromLatin1(r.flt) : u"keep"_s);
  }
  // The group must be strictly shorter than the buffer.
  CValueParser p;
  QString out;
  // The group 1234 has four characters, so a size of 4 refuses it and 5 takes it.
  EXPECT_FALSE(p.ExtractHex(u"0x1234"_s, out, 4));
  EXPECT_TRUE(p.ExtractHex(u"0x1234"_s, out, 5));
  EXPECT_EQ(out, u"1234"_s);
}

// Braces mark the groups that can be copied, counted from 0; parentheses only bracket. The match
// may begin anywhere unless ^ ties it to the start. In these rows \d takes digits, \h hexadecimal
// digits and \b blanks. The size of 16 refuses the 17-digit number even though the pattern itself
// matches.
TEST(ValueParser, MatchGroupSearchesAndCopiesOneGroup) {
  struct Row {
    QString pattern;
    const char16_t* text;
    int size;
    int group;
    const char16_t* want;  // nullptr: FALSE
  };
  const Row rows[] = {
      {u"\\(IID={\\d+}\\)"_s, u"(IID=123) 宽度超出范围", 16, 0, u"123"},
      {u"\\(IID={\\d+}\\)"_s, u"page 1: (IID=7)", 16, 0, u"7"},
      {u"\\(IID={\\d+}\\)"_s, u"(PID=7)", 16, 0, nullptr},
      {u"\\(IID={\\d+}\\)"_s, u"(IID=12345678901234567)", 16, 0, nullptr},
      {u"\\(IID={\\d+}\\)"_s, u"(IID=7)", 16, 1, nullptr},  // only group 0 exists
      {u"\\(IID={\\d+}\\)"_s, u"(IID=7)", 16, -1, nullptr},
      {u"{a{b+}}c"_s, u"xxabbbc", 16, 0, u"abbb"},  // numbered by opening brace
      {u"{a{b+}}c"_s, u"xxabbbc", 16, 1, u"bbb"},
      {u"^{a}"_s, u"ba", 16, 0, nullptr},
      {u"{a}$"_s, u"ab", 16, 0, nullptr},
      {u"0x|X{\\h+}"_s, u"0X1f", 16, 0, u"1f"},  // the bar joins x and X only
      {u"0x|X{\\h+}"_s, u"X1f", 16, 0, nullptr},
      {u"{(ab)+}"_s, u"ababa", 16, 0, u"abab"},
      {u"{(a*)*}b"_s, u"aaab", 16, 0, u"aaa"},  // an empty pass ends a loop
      {u"{[-+x-z]+}"_s, u"a-+yz", 16, 0, u"-+yz"},
      {u"{\\b+}"_s, u"a \t b", 16, 0, u" \t "},
      {u"{\\.\\+}"_s, u"1.+", 16, 0, u".+"},
      {u"{a?}b"_s, u"b", 16, 0, u""},
      // Malformed patterns match nothing.
      {u"{a"_s, u"a", 16, 0, nullptr},
      {u"a)"_s, u"a", 16, 0, nullptr},
      {u"a**"_s, u"a", 16, 0, nullptr},
      {u"\\1"_s, u"1", 16, 0, nullptr},
      {u"[a"_s, u"a", 16, 0, nullptr},
      {u"[z-a]"_s, u"a", 16, 0, nullptr},
      {u"a\\"_s, u"a", 16, 0, nullptr},
  };
  CValueParser p;  // one parser serves every call
  for (const Row& r : rows) {
    QString out = u"keep"_s;
    const QString& pattern = r.pattern;
    const BOOL ok = p.MatchGroup(pattern, QString::fromUtf16(r.text), out, r.size, r.group);
    EXPECT_EQ(ok, r.want != nullptr) << pattern.toStdString() << " / group " << r.group;
    EXPECT_EQ(out, r.want ? QString::fromUtf16(r.want) : u"keep"_s) << pattern.toStdString();
  }
}

TEST(ValueParser, LongTextsMatchWithoutLimits) {
  // Far more backtracking entries than the initial stack holds.
  CValueParser p;
  // The number sits between two runs of 3000 blanks, so the parser has to walk 6002 characters to
  // read 42.
  const QString text = Rep(u' ', 3000) + u"42"_s + Rep(u'\t', 3000);
  uint32_t v = 0;
  EXPECT_TRUE(p.ParseUInt32(text, v));
  EXPECT_EQ(v, 42u);
  QString out;
  // The search has to move past 2000 characters before the pattern fits.
  EXPECT_TRUE(p.MatchGroup(u"\\(PID={\\d+}\\)"_s, Rep(u'x', 2000) + u"(PID=4096)"_s, out, 16, 0));
  EXPECT_EQ(out, u"4096"_s);
}

TEST(ValueParser, GroupsNestAtMostToTheLimitAndNeverOverflowTheStack) {
  CValueParser p;
  QString out;
  // Puts depth pairs of parentheses around one copied group, so depth 2 gives (({a})).
  const auto nested = [](int depth) { return Rep(u'(', depth) + u"{a}"_s + Rep(u')', depth); };
  EXPECT_TRUE(p.MatchGroup(nested(31), u"a"_s, out, 16, 0));  // 31 plus the match group
  EXPECT_EQ(out, u"a"_s);
  EXPECT_FALSE(p.MatchGroup(nested(32), u"a"_s, out, 16, 0));
  // These openings have no closings, so the pattern would be refused at a small depth too. What
  // counts is that 30000 levels come back as FALSE instead of exhausting the stack by recursion.
  EXPECT_FALSE(p.MatchGroup(Rep(u'(', 30000), u"a"_s, out, 16, 0));
  EXPECT_FALSE(p.MatchGroup(Rep(u'{', 30000), u"a"_s, out, 16, 0));
  // A long chain of bars is no nesting.
  QString bars = u"{a"_s;
  for (int i = 0; i < 30000; ++i) bars += u"|a"_s;
  // Only the last of the 30002 alternatives fits the text, so the whole chain has to be compiled
  // and tried.
  EXPECT_TRUE(p.MatchGroup(bars + u"|b}"_s, u"b"_s, out, 16, 0));
  EXPECT_EQ(out, u"b"_s);
}

TEST(ValueParser, PatternsThatBacktrackWithoutEndFinish) {
  CValueParser p;
  QString out;
  // Nested optional elements: exponential for a plain backtracking matcher.
  EXPECT_FALSE(p.MatchGroup(u"{a?a?}+b"_s, Rep(u'a', 40), out, 64, 0));
  // The 40 letters can be shared out among passes of one or two in a huge number of ways. The case
  // before has to fail after all of them, this one has to succeed and still copy the full run.
  EXPECT_TRUE(p.MatchGroup(u"{(a?a?)+}b"_s, Rep(u'a', 40) + u"b"_s, out, 64, 0));
  EXPECT_EQ(out, Rep(u'a', 40));
  // The anchors force the loop to cover the whole text, which the final b prevents, so no split of
  // the 5000 letters can succeed.
  EXPECT_FALSE(p.MatchGroup(u"^{(a*)*}$"_s, Rep(u'a', 5000) + u"b"_s, out, 64, 0));
  // Blanks that both blank runs of the fixed patterns can take.
  int32_t i = 0;
  // Two adjacent runs can share 100000 blanks in 100001 ways, and the x defeats each of them.
  EXPECT_FALSE(p.ParseInt32(Rep(u' ', 100000) + u"x"_s, i));
  EXPECT_TRUE(p.ParseInt32(Rep(u' ', 100000) + u"-7"_s + Rep(u'\t', 100000), i));
  EXPECT_EQ(i, -7);
  float f = 0;
  // An exponent without digits refuses the whole text; the 1.5 before it is not read alone.
  EXPECT_FALSE(p.ParseFloat(Rep(u' ', 100000) + u"1.5e"_s, f));
}

}  // namespace
