/*
 * Tests the conversion between bytes and spaced hex text in both directions. It covers the round
 * trip, the character limit on output, the accepted and rejected text forms, and input holding
 * more bytes than the buffer.
 */
#include "uilib/wuxutil.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <vector>

TEST(WuxUtil, BytesToHexAndBack) {
  const BYTE bytes[] = {0x01, 0x1A, 0xFF, 0x00};
  const QString text = CWuxUtil::ConvertByteToHexString(bytes, 4);
  EXPECT_EQ(text, QStringLiteral("01 1A FF 00"));
  BYTE back[4] = {};
  EXPECT_EQ(CWuxUtil::ConvertHexStringToByte(back, 4, text), 4);
  // Explicit lengths make the comparison cover all four bytes, including the trailing 0x00.
  EXPECT_EQ(QByteArray(reinterpret_cast<char*>(back), 4), QByteArray(reinterpret_cast<const char*>(bytes), 4));
}

TEST(WuxUtil, HexLimitKeepsWholeBytes) {
  const BYTE bytes[] = {0xA5, 0x5A, 0x00, 0x03};
  // The limit counts characters, and n bytes need 3n - 1 of them: two take 5 and three take 8, so
  // 7 leaves room for two and 8 admits the third.
  EXPECT_EQ(CWuxUtil::ConvertByteToHexString(bytes, 4, 7), QStringLiteral("A5 5A"));
  EXPECT_EQ(CWuxUtil::ConvertByteToHexString(bytes, 4, 8), QStringLiteral("A5 5A 00"));
  EXPECT_EQ(CWuxUtil::ConvertByteToHexString(bytes, 0), QString());
  // A short text of many bytes takes no room for the rest.
  const std::vector<BYTE> many(16384, 0xAB);
  EXPECT_LE(CWuxUtil::ConvertByteToHexString(many.data(), 16384, 64).capacity(), 64);
}

TEST(WuxUtil, HexTextForms) {
  struct Case {
    const char* text;
    int count;
    std::vector<BYTE> bytes;
  };
  // A group of one or two digits is one byte, so "0 3" gives 00 and 03, while "123" is rejected.
  // Blank text yields 0, not the -1 of malformed text.
  const Case cases[] = {
      {"01 1A FF", 3, {0x01, 0x1A, 0xFF}},
      {"  a5\t5a\r\n0 3 ", 4, {0xA5, 0x5A, 0x00, 0x03}},
      {"", 0, {}},
      {"   ", 0, {}},
      {"123", -1, {}},
      {"0G", -1, {}},
      {"01,02", -1, {}},
      {"0x01", -1, {}},
  };
  for (const Case& c : cases) {
    BYTE out[8] = {};
    EXPECT_EQ(CWuxUtil::ConvertHexStringToByte(out, 8, QString::fromUtf8(c.text)), c.count) << c.text;
    for (size_t i = 0; i < c.bytes.size(); ++i) EXPECT_EQ(out[i], c.bytes[i]) << c.text;
  }
}

TEST(WuxUtil, HexCountsBeyondCapacity) {
  BYTE out[2] = {};
  // The result is the number of bytes in the text, not the number stored, so a caller must compare
  // it with the capacity: here 4 against 2.
  EXPECT_EQ(CWuxUtil::ConvertHexStringToByte(out, 2, QStringLiteral("10 20 30 40")), 4);
  EXPECT_EQ(out[0], 0x10);
  EXPECT_EQ(out[1], 0x20);
}
