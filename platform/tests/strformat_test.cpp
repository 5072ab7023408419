/*
 * Checks printf-style formatting with typed arguments. One table of cases runs twice, once as the
 * process starts and once under a locale with a decimal comma, and must give the same text both
 * times. CVelStrFormat is then checked for its own entry points.
 */
#include "platform/strformat.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "commalocale.h"

namespace {

struct Case {
  const char* format;
  CFmtArgs args;
  const char* expected;
};

void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // The format is streamed into the failure message to show which row went wrong.
    EXPECT_EQ(FormatArgs(QString::fromUtf8(c.format), c.args).toStdString(), c.expected) << c.format;
  }
}

const std::vector<Case>& Cases() {
  // The conversion decides the sign, not the argument's type: 0xFFFFFFFF prints as -1 with %d, and
  // -1 as 4294967295 with %u. A star takes its precision from the arguments, so 2 and 3.14159 give
  // 3.14. A missing argument prints as (null), while a null QString prints as nothing. An unknown
  // conversion stays as written.
  static const std::vector<Case> cases = {
      {"%s", {QStringLiteral("页面")}, "页面"},
      {"(IID=%d) %s", {12, QStringLiteral("x")}, "(IID=12) x"},
      {"%d", {-5}, "-5"},
      {"%d", {0xFFFFFFFFu}, "-1"},
      {"%u", {-1}, "4294967295"},
      {"%ld|%lu", {-7L, 7UL}, "-7|7"},
      {"%X", {0xABCDu}, "ABCD"},
      {"%x", {255}, "ff"},
      {"%04X", {0x1Fu}, "001F"},
      {"%08X", {0x80070057u}, "80070057"},
      {"%.*f", {2, 3.14159}, "3.14"},
      {"%.*f", {0, 2.5}, "2"},
      {"%.3f", {-0.0005}, "-0.001"},
      {"%f", {1.5f}, "1.500000"},
      {"%5d|%-5d|%05d", {42, 42, -42}, "   42|42   |-0042"},
      {"%+d", {3}, "+3"},
      {"%lld", {int64_t{-5000000000}}, "-5000000000"},
      {"%c", {u'A'}, "A"},
      {"100%%", {}, "100%"},
      {"%s and %s", {QStringLiteral("one")}, "one and (null)"},
      {"“%s”", {QString()}, "“”"},
      {"%q", {}, "%q"},
      {"trailing %", {}, "trailing %"},
      {"%.2s", {QStringLiteral("abc")}, "ab"},
      {"%#x", {255}, "0xff"},
  };
  return cases;
}

TEST(StrFormat, Conversions) { ExpectCases(Cases()); }

// Qt and the C library follow LC_NUMERIC; the formatter must not.
TEST(StrFormat, IgnoresCommaDecimalLocale) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  if (!UseCommaDecimalLocale(dir)) GTEST_SKIP() << "localedef could not build de_DE.UTF-8 here";
  char probe[16];
  // Proves that the locale took effect; otherwise the second run of the cases would show nothing
  // new.
  snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5");  // the C library now writes a comma
  ExpectCases(Cases());
  // Failed expectations don't leave the test, so this is still reached and later tests get the C
  // locale back.
  RestoreCLocale();
}

TEST(StrFormat, VelStrFormatSources) {
  CVelStrFormat f;
  EXPECT_EQ(f.FormatSV(QStringLiteral("%d-%s"), 3, "x"), QStringLiteral("3-x"));
  EXPECT_EQ(f.GetString(), QStringLiteral("3-x"));
  // SetS stores its text as it is, so %d isn't treated as a conversion.
  EXPECT_EQ(f.SetS(QStringLiteral("plain %d")), QStringLiteral("plain %d"));
  // The text, then the result's description on a line of its own.
  EXPECT_EQ(f.FormatSR(QStringLiteral("open"), static_cast<int32_t>(0x80070002)),
            QStringLiteral("open\n系统找不到指定的文件。"));
  EXPECT_EQ(f.FormatSR(QStringLiteral("x"), 0x12345678), QStringLiteral("x\n0x12345678"));
}

}  // namespace
