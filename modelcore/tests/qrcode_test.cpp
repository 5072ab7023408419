// The QR symbol cache: encoding rules, reuse, refusals that keep the cache, the
// moving copy, and symbols that a real reader decodes.
#include "modelcore/graphics/qrcode.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <vector>

namespace {

std::vector<BYTE> Modules(const CProjQRCodeInfo& info) {
  return {info.m_pModules, info.m_pModules + info.m_nWidth * info.m_nWidth};
}

TEST(QRCode, EmptyCache) {
  const CProjQRCode cache;
  EXPECT_TRUE(cache.m_strText.isEmpty());
  EXPECT_EQ(cache.m_nRequestedVersion, -1);
  EXPECT_EQ(cache.m_nVersion, -1);
  EXPECT_EQ(cache.m_nLevel, -1);
  EXPECT_EQ(cache.m_nWidth, 0);
  EXPECT_EQ(cache.m_pModules, nullptr);
}

TEST(QRCode, ShortTextGivesVersionOneAndIsEncodedOnce) {
  CProjQRCode cache;
  const CProjQRCodeInfo* info = cache.EncodeString("Hi", 0, 'M');
  ASSERT_EQ(info, &cache);
  EXPECT_EQ(info->m_strText, "Hi");
  EXPECT_EQ(info->m_nRequestedVersion, 0);
  EXPECT_EQ(info->m_nVersion, 1);
  EXPECT_EQ(info->m_nLevel, 'M');
  ASSERT_EQ(info->m_nWidth, 21);
  // Row by row from the top, bit 0 dark: the top-left finder pattern's outer
  // ring, its light ring and its dark centre.
  const BYTE* m = info->m_pModules;
  EXPECT_EQ(m[0] & 1, 1);
  EXPECT_EQ(m[6] & 1, 1);
  EXPECT_EQ(m[6 * 21] & 1, 1);
  EXPECT_EQ(m[1 * 21 + 1] & 1, 0);
  EXPECT_EQ(m[3 * 21 + 3] & 1, 1);
  EXPECT_EQ(m[7] & 1, 0);  // separator

  // A new encoding would put the symbol into a new block while the old one is
  // still held, so an unchanged pointer means no encoding happened.
  EXPECT_EQ(cache.EncodeString("Hi", 0, 'M'), info);
  EXPECT_EQ(info->m_pModules, m);
  // Any change of the three inputs encodes again.
  EXPECT_EQ(cache.EncodeString("hi", 0, 'M'), info);
  EXPECT_NE(info->m_pModules, m);
}

TEST(QRCode, VersionAndLevelRules) {
  const QString lower = "hello world, hello!";  // 19 bytes in 8-bit mode
  struct Case {
    QString text;
    int version;
    int level;
    int expectVersion;
  } cases[] = {
      {"Hi", 0, 'L', 1},
      {"Hi", 7, 'Q', 7},               // a larger version than needed is kept
      {lower, 0, 'L', 2},              // 1-L holds 17 bytes, 2-L 32
      {lower, 0, 'H', 3},              // 1-H holds 7 bytes, 2-H 14, 3-H 24
      {lower, 1, 'H', 3},              // a version too small grows to the one that fits
      {QString(40, u'7'), 0, 'L', 1},  // digits: numeric mode holds 41 at 1-L
  };
  for (const Case& c : cases) {
    CProjQRCode cache;
    const CProjQRCodeInfo* info = cache.EncodeString(c.text, c.version, c.level);
    SCOPED_TRACE(c.text.toStdString() + " v" + std::to_string(c.version) + " " + char(c.level));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_nRequestedVersion, c.version);
    EXPECT_EQ(info->m_nLevel, c.level);
    EXPECT_EQ(info->m_nVersion, c.expectVersion);
    EXPECT_EQ(info->m_nWidth, 17 + 4 * info->m_nVersion);
  }
}

TEST(QRCode, RefusalsKeepTheEarlierSymbol) {
  const QString digits3071(3071, u'1');
  struct Case {
    const char* what;
    QString text;
    int version;
    int level;
  } cases[] = {
      {"lower-case level", "ABC", 0, 'm'},
      {"unknown level", "ABC", 0, 'X'},
      {"numeric level", "ABC", 0, 1},
      {"version 41", "ABC", 41, 'M'},
      {"version -1", "ABC", -1, 'M'},
      {"null text", QString(), 0, 'M'},
      {"empty text", "", 0, 'M'},
      {"too long for any version", QString(3000, u'a'), 0, 'H'},
      {"too long for the version's level", QString(3000, u'a'), 40, 'L'},
      {"UTF-8 form over 3071 bytes", digits3071 + u'1', 0, 'L'},
      {"text ending at once", QString(QChar(u'\0')) + "ABC", 0, 'M'},
  };
  CProjQRCode cache;
  ASSERT_NE(cache.EncodeString("kept", 2, 'Q'), nullptr);
  const std::vector<BYTE> before = Modules(cache);
  const BYTE* block = cache.m_pModules;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(cache.EncodeString(c.text, c.version, c.level), nullptr);
    EXPECT_EQ(cache.m_strText, "kept");
    EXPECT_EQ(cache.m_nRequestedVersion, 2);
    EXPECT_EQ(cache.m_nLevel, 'Q');
    EXPECT_EQ(cache.m_pModules, block);
    EXPECT_EQ(Modules(cache), before);
  }
  // 3071 bytes and the terminator fill the buffer exactly: still encoded.
  const CProjQRCodeInfo* info = cache.EncodeString(digits3071, 0, 'L');
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->m_strText.size(), 3071);
}

TEST(QRCode, TextEndsAtItsFirstNul) {
  CProjQRCode cache;
  const CProjQRCodeInfo* info = cache.EncodeString("AB", 0, 'M');
  ASSERT_NE(info, nullptr);
  const BYTE* block = info->m_pModules;
  EXPECT_EQ(cache.EncodeString(QString("AB") + QChar(u'\0') + "CD", 0, 'M'), info);
  EXPECT_EQ(info->m_pModules, block);
}

TEST(QRCode, CopyingMovesTheSymbol) {
  CProjQRCode source;
  ASSERT_NE(source.EncodeString("Moving", 3, 'H'), nullptr);
  const std::vector<BYTE> modules = Modules(source);
  const BYTE* block = source.m_pModules;

  CProjQRCode copy(source);
  EXPECT_EQ(copy.m_pModules, block);
  EXPECT_EQ(copy.m_strText, "Moving");
  EXPECT_EQ(copy.m_nRequestedVersion, 3);
  EXPECT_EQ(copy.m_nVersion, 3);
  EXPECT_EQ(copy.m_nLevel, 'H');
  EXPECT_EQ(copy.m_nWidth, 29);
  EXPECT_EQ(source.m_pModules, nullptr);
  EXPECT_EQ(source.m_nVersion, -1);
  EXPECT_EQ(source.m_nWidth, 0);
  EXPECT_TRUE(source.m_strText.isEmpty());

  // The emptied source encodes afresh; the copy's modules stay valid.
  ASSERT_NE(source.EncodeString("Moving", 3, 'H'), nullptr);
  EXPECT_NE(source.m_pModules, block);
  EXPECT_EQ(Modules(source), modules);
  EXPECT_EQ(Modules(copy), modules);

  CProjQRCode assigned;
  ASSERT_NE(assigned.EncodeString("other", 0, 'L'), nullptr);
  assigned = copy;
  EXPECT_EQ(assigned.m_pModules, block);
  EXPECT_EQ(copy.m_pModules, nullptr);
  CProjQRCode& self = assigned;
  assigned = self;
  EXPECT_EQ(assigned.m_pModules, block);
  EXPECT_EQ(Modules(assigned), modules);
}

class QRCodeReader : public ::testing::Test {
 protected:
  static QString Tool() { return QDir(PROJ_BIN_DIR "/../tools").absoluteFilePath("qrpng"); }

  // The helper's exit code and its standard output.
  static int WritePng(const QByteArray& text, const char* version, const char* level, const QString& png,
                      QString* out) {
    QProcess p;
    p.start(Tool(), {QString::fromUtf8(text), version, level, png});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit) return -1;
    *out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    return p.exitCode();
  }

  // The bytes that zbarimg reads from the picture.
  static QByteArray Decode(const QString& zbarimg, const QString& png) {
    QProcess p;
    p.start(zbarimg, {"--quiet", "--raw", "-Sbinary", png});
    EXPECT_TRUE(p.waitForFinished(-1));
    return p.readAllStandardOutput();
  }
};

TEST_F(QRCodeReader, SymbolsDecodeToTheirText) {
  const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
  if (zbarimg.isEmpty()) GTEST_SKIP() << "zbarimg not found (package zbar-tools): symbols not decoded";
  ASSERT_TRUE(QFile::exists(Tool())) << "build the tools: " << Tool().toStdString();
  QTemporaryDir dir;
  struct Case {
    QByteArray text;
    const char* version;
    const char* level;
    const char* expect;  // "<version> <width>"
  } cases[] = {
      {"Hello, World! mixed Case", "0", "M", "2 25"},
      {"https://example.org/a?b=1&c=%20", "0", "L", "2 25"},
      {"\xE4\xBD\xA0\xE5\xA5\xBD, QR \xE7\xA0\x81", "0", "H", "2 25"},  // 你好, QR 码
      {"0123456789", "10", "Q", "10 57"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const QString png = dir.filePath(QString("%1.png").arg(c.version) + c.level);
    QString printed;
    ASSERT_EQ(WritePng(c.text, c.version, c.level, png, &printed), 0);
    EXPECT_EQ(printed, QString(c.expect));
    QByteArray decoded = Decode(zbarimg, png);
    if (decoded.endsWith('\n')) decoded.chop(1);
    EXPECT_EQ(decoded, c.text);
  }
  QString printed;
  EXPECT_EQ(WritePng("abc", "0", "m", dir.filePath("x.png"), &printed), 2);
  EXPECT_FALSE(QFile::exists(dir.filePath("x.png")));
}

}  // namespace
