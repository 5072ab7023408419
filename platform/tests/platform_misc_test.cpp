/*
 * Checks the small platform helpers against fixed expected values: error codes and their texts,
 * rectangles, number parsing, code pages, module names, settings and message boxes. Most tests
 * call a helper and compare its result directly. The settings test reads back the file that was
 * written, and the message box test installs a presenter and removes it again so that it doesn't
 * outlast the test.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cerrno>

#include "platform/codepage.h"
#include "platform/exceptions.h"
#include "platform/hresult_text.h"
#include "platform/modname.h"
#include "platform/msgbox.h"
#include "platform/numparse.h"
#include "platform/settings.h"
#include "platform/winerror.h"

namespace {

TEST(WinError, Win32ToHResult) {
  EXPECT_EQ(HResultFromWin32(0), S_OK);
  // A negative value already is an HRESULT and passes through unchanged.
  EXPECT_EQ(HResultFromWin32(-5), -5);
  EXPECT_EQ(HResultFromWin32(23), static_cast<HRESULT>(0x80070017));
  // The low 16 bits are kept: 0x12345 is cut to 0x2345 and joined with 0x80070000.
  EXPECT_EQ(HResultFromWin32(0x12345), static_cast<HRESULT>(0x80072345));
  EXPECT_EQ(HResultFromFailure(0), E_FAIL);
  EXPECT_EQ(HResultFromErrno(0), E_FAIL);
  EXPECT_EQ(HResultFromErrno(ENOENT), static_cast<HRESULT>(0x80070002));
  // EEXIST becomes ERROR_ALREADY_EXISTS, 183, which is 0xB7 in the low word.
  EXPECT_EQ(HResultFromErrno(EEXIST), static_cast<HRESULT>(0x800700B7));
  EXPECT_EQ(HResultFromErrno(ETIMEDOUT), static_cast<HRESULT>(0x800705B4));
}

TEST(WinError, DescriptionsAndThrowHResult) {
  // A code without a known text is described by its hex digits.
  EXPECT_EQ(DescribeHResult(static_cast<HRESULT>(0x12345678)), QStringLiteral("0x12345678"));
  EXPECT_EQ(DescribeHResult(E_FAIL), QStringLiteral("未指定的错误。"));
  EXPECT_TRUE(DescribeHResult(HResultFromErrno(EROFS)).contains(QStringLiteral("0x80070013")));
  EXPECT_THROW(ThrowHResult(E_OUTOFMEMORY), CMemoryException);
  try {
    ThrowHResult(E_ACCESSDENIED);
    // Without this line the test would pass if ThrowHResult came back without throwing.
    ADD_FAILURE() << "ThrowHResult returned";
  } catch (const COleException& e) {
    EXPECT_EQ(e.Code(), E_ACCESSDENIED);
  }
  EXPECT_NO_THROW(CheckCopyResult(0));
  // A nonzero result isn't an error in itself: 80 is accepted just as 0 is.
  EXPECT_NO_THROW(CheckCopyResult(80));
  EXPECT_THROW(CheckCopyResult(12), CMemoryException);
  EXPECT_THROW(CheckCopyResult(22), CInvalidArgException);
}

TEST(Rect, ExclusiveEdges) {
  // out starts non-empty so that the check after the failed intersection proves it was reset.
  RECT a{0, 0, 10, 10}, b{10, 0, 20, 10}, out{1, 1, 1, 1};
  EXPECT_FALSE(IntersectRect(&out, &a, &b));  // touching edges share no pixel
  EXPECT_EQ(out, RECT{});
  EXPECT_TRUE(UnionRect(&out, &a, &b));
  EXPECT_EQ(out, (RECT{0, 0, 20, 10}));
  // The right edge is excluded: with right at 10, x = 9 is the last column inside.
  EXPECT_TRUE(PtInRect(a, POINT{9, 9}));
  EXPECT_FALSE(PtInRect(a, POINT{10, 9}));
}

TEST(NumParse, RangeChecked) {
  int32_t i = 0;
  uint32_t u = 0;
  float f = 0;
  EXPECT_TRUE(NumParse::ParseInt32("-2147483648", i));
  EXPECT_EQ(i, INT32_MIN);
  // One above INT32_MAX, so it must fail rather than wrap to INT32_MIN.
  EXPECT_FALSE(NumParse::ParseInt32("2147483648", i));
  EXPECT_FALSE(NumParse::ParseUInt32("4294967296", u));
  EXPECT_FALSE(NumParse::ParseUInt32("-1", u));
  // Nine hex digits: 0x123456789 needs 33 bits.
  EXPECT_FALSE(NumParse::ParseUInt32("123456789", u, 16));
  EXPECT_TRUE(NumParse::ParseUInt32("FFFFFFFF", u, 16));
  // The parser takes the whole text or nothing, so a leading space, a trailing letter and an empty
  // text all fail.
  EXPECT_FALSE(NumParse::ParseInt32(" 1", i));
  EXPECT_FALSE(NumParse::ParseInt32("1x", i));
  EXPECT_FALSE(NumParse::ParseInt32("", i));
  EXPECT_TRUE(NumParse::ParseFloat("1.25", f));
  EXPECT_EQ(f, 1.25f);
  // The largest float is about 3.4e38, so this overflows.
  EXPECT_FALSE(NumParse::ParseFloat("1e39", f));
  EXPECT_FALSE(NumParse::ParseFloat("inf", f));
  EXPECT_FALSE(NumParse::ParseFloat("1,5", f));
}

TEST(CodePage, ConversionsAndLeadBytes) {
  QByteArray gbk;
  // Code page 936 stores the Chinese character in two bytes and the letter in one, three bytes in
  // all.
  ASSERT_TRUE(CodePage::FromUnicode(936, QStringLiteral("中A"), gbk));
  EXPECT_EQ(gbk, QByteArray("\xD6\xD0"
                            "A"));
  QString back;
  ASSERT_TRUE(CodePage::ToUnicode(936, gbk, back));
  EXPECT_EQ(back, QStringLiteral("中A"));
  QByteArray latin;
  EXPECT_FALSE(CodePage::FromUnicode(1252, QStringLiteral("中"), latin));  // unmappable is a failure
  EXPECT_TRUE(CodePage::FromUnicode(1252, QStringLiteral("€"), latin));
  EXPECT_EQ(latin, QByteArray("\x80"));
  EXPECT_FALSE(CodePage::IsSupported(1234));
  EXPECT_TRUE(CodePage::IsLeadByte(936, 0x81));
  EXPECT_FALSE(CodePage::IsLeadByte(936, 0x80));
  EXPECT_TRUE(CodePage::IsLeadByte(932, 0xE0));
  // In code page 932 the lead bytes form two ranges, 0x81 to 0x9F and from 0xE0 up; 0xA0 falls in
  // the gap.
  EXPECT_FALSE(CodePage::IsLeadByte(932, 0xA0));
  EXPECT_FALSE(CodePage::IsLeadByte(1252, 0xFE));
}

TEST(ModuleNames, WindowsNamesMapToOurFiles) {
  // The directory stays and the extension changes; .EXE is dropped even in capitals, and a .so
  // name is left alone.
  EXPECT_EQ(MapModuleFileName(QStringLiteral("/opt/vrk/graph.dll")), QStringLiteral("/opt/vrk/graph.so"));
  EXPECT_EQ(MapModuleFileName(QStringLiteral("Builder.EXE")), QStringLiteral("Builder"));
  EXPECT_EQ(MapModuleFileName(QStringLiteral("forge.so")), QStringLiteral("forge.so"));
}

TEST(Settings, GroupsUnderTheProductKey) {
  QTemporaryDir dir;
  // This must come before the settings are opened, or they would go to the user's real
  // configuration directory.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
  {
    // The block ends the life of s before raw opens the file, because QSettings writes pending
    // changes at the latest when it is destroyed.
    auto s = OpenProjSettings(QStringLiteral("Extensions\\Font"));
    s->setValue(QStringLiteral("Last"), 5);
  }
  QSettings raw(dir.filePath(QStringLiteral("QDN/VRK_DEV.ini")), QSettings::IniFormat);
  // The backslash in the section name has become a group separator, below the V3.1 group.
  EXPECT_EQ(raw.value(QStringLiteral("V3.1/Extensions/Font/Last")).toInt(), 5);
}

TEST(MsgBox, PresenterAnswersAndNoApplicationGivesZero) {
  SetMsgBoxPresenter([](const QString& text, UINT style) { return text == QStringLiteral("q") ? IDYES : IDNO; });
  EXPECT_EQ(ShowMessageBox(QStringLiteral("q"), MB_YESNO | MB_ICONQUESTION), IDYES);
  // An empty function removes the presenter; the next call then returns 0, which is no button's
  // id.
  SetMsgBoxPresenter({});
  EXPECT_EQ(ShowMessageBox(QStringLiteral("no app"), MB_OK), 0);
}

}  // namespace
