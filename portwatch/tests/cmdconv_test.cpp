/*
 * Feeds text to the CmdConv parsers and checks the number, text or bytes that come back; an empty
 * result is folded to -1, which no accepted address or count can equal.
 */
#include <gtest/gtest.h>

#include "cmdconv.h"

namespace {

using CmdConv::ParseAddress;
using CmdConv::ParseCount;

TEST(CmdConv, AddressesInBothBases) {
  // Parsing stops at the first character that is not a digit of the base, so "12zz" gives 0x12 and
  // decimal "0x10" gives 0, but text without a leading digit is invalid. 0xFFFF is refused in both
  // bases.
  struct Case {
    const char* text;
    bool hex;
    int value;  // -1: invalid
  } cases[] = {
      {"FFFE", true, 0xFFFE},     {"FFFF", true, -1},      {"10000", true, -1},     {"0010", true, 0x10},
      {"0x1A", true, 0x1A},       {" ff00", true, 0xFF00}, {"12zz", true, 0x12},    {"", true, -1},
      {"zz", true, -1},           {"-1", true, -1},        {"65534", false, 65534}, {"65535", false, -1},
      {"99999999999", false, -1}, {"123", false, 123},     {"+7", false, 7},        {"0x10", false, 0},
      {"A0", false, -1},
  };
  for (const Case& c : cases) {
    const auto v = ParseAddress(QString::fromLatin1(c.text), c.hex);
    EXPECT_EQ(v ? *v : -1, c.value) << c.text << (c.hex ? " hex" : " dec");
  }
}

TEST(CmdConv, RefreshShowsTheAddressInTheNewBase) {
  // The flag names the new base and the text is read in the other one: "FFFE" is read as hex and
  // shown as 65534.
  EXPECT_EQ(CmdConv::RefreshAddress(QStringLiteral("FFFE"), false), QStringLiteral("65534"));
  EXPECT_EQ(CmdConv::RefreshAddress(QStringLiteral("FFFF"), false), QString());
  EXPECT_EQ(CmdConv::RefreshAddress(QStringLiteral("16"), true), QStringLiteral("0010"));
  EXPECT_EQ(CmdConv::RefreshAddress(QString(), true), QString());
}

TEST(CmdConv, CountsAsCReadsThem) {
  // The prefix picks the base: "020" is octal and gives 16. Counts end at 255.
  struct Case {
    const char* text;
    int value;
  } cases[] = {{"0x10", 16}, {"020", 16}, {"16", 16}, {"255", 255}, {"256", -1},
               {"-1", -1},   {"0", 0},    {"", -1},   {"x", -1},    {"0xFFFFFFFFFF", -1}};
  for (const Case& c : cases) {
    const auto v = ParseCount(QString::fromLatin1(c.text));
    EXPECT_EQ(v ? *v : -1, c.value) << c.text;
  }
}

TEST(CmdConv, TextAndHexBytes) {
  std::vector<BYTE> b;
  ASSERT_TRUE(CmdConv::HexToBytes(QStringLiteral("01 1A ff"), b));
  EXPECT_EQ(b, (std::vector<BYTE>{0x01, 0x1A, 0xFF}));
  EXPECT_FALSE(CmdConv::HexToBytes(QStringLiteral("01 1AB"), b));
  ASSERT_TRUE(CmdConv::HexToBytes(QStringLiteral("  "), b));
  EXPECT_TRUE(b.empty());
  // One group more than kMaxBytes, each a single digit.
  EXPECT_FALSE(CmdConv::HexToBytes(
      QString(CmdConv::kMaxBytes + 1, QLatin1Char('1')).replace(QLatin1Char('1'), QStringLiteral("1 ")), b));

  ASSERT_TRUE(CmdConv::TextToBytes(QStringLiteral("AB"), b));
  EXPECT_EQ(b, (std::vector<BYTE>{0x41, 0x42, 0x00}));
  // The character becomes its two GBK bytes, and the terminating zero is counted as data.
  ASSERT_TRUE(CmdConv::TextToBytes(QStringLiteral("中"), b));
  EXPECT_EQ(b, (std::vector<BYTE>{0xD6, 0xD0, 0x00}));
  EXPECT_FALSE(CmdConv::TextToBytes(QString(), b));
}

}  // namespace
