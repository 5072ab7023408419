/*
 * Checks how table entries, strings and result codes turn into message text, both when thrown as
 * exceptions and when shown through the reporter. The fixture installs a small string table and a
 * presenter that records text and style instead of opening a box, and answers IDOK. Both are
 * process-wide settings, so each test sets them up and takes them down again. The last test does
 * the same work from a shared library that has a table of its own.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "modelcore/core/projexception.h"
#include "modelcore/core/reporter.h"
#include "platform/msgbox.h"
#include "platform/strtable.h"
#include "platform/winerror.h"

namespace {

// The entries are not in order of their ids, and both must still be found.
constexpr StringTableEntry kEntries[] = {{4100, "程序消息 %d"}, {200, "打开失败：%s"}};
// Its address is handed to SetProgramStringTable, so it has static storage and outlives the
// fixture.
constexpr CStringTable kTable{kEntries};

class ReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetProgramStringTable(&kTable);
    // The presenter captures the fixture, which is why TearDown must replace it before the fixture
    // is destroyed.
    SetMsgBoxPresenter([this](const QString& text, UINT style) {
      shown.push_back(text);
      styles.push_back(style);
      return IDOK;
    });
    ASSERT_EQ(CreateMsgBoxObject(&reporter), S_OK);
  }
  void TearDown() override {
    ProjRelease(reporter);
    SetMsgBoxPresenter({});
    SetProgramStringTable(nullptr);
  }
  IProjReporter* reporter = nullptr;
  std::vector<QString> shown;
  std::vector<UINT> styles;
};

template <class F>
QString MessageOf(F raise) {
  // Catches by the base class, so any exception derived from CException gives its text. If nothing
  // is thrown, the marker string makes the comparison fail with a readable message.
  try {
    raise();
  } catch (const CException& e) {
    return e.GetErrorMessage();
  }
  return QStringLiteral("<nothing thrown>");
}

TEST_F(ReporterTest, ThrowFunctionsBuildTheirMessages) {
  // The forms without V leave "%d" as it stands; the forms with V fill in the arguments.
  EXPECT_EQ(MessageOf([] { CProjException::ThrowI(4100); }), QStringLiteral("程序消息 %d"));
  EXPECT_EQ(MessageOf([] { CProjException::ThrowIV(4100, 5); }), QStringLiteral("程序消息 5"));
  EXPECT_EQ(MessageOf([] { CProjException::ThrowS(QStringLiteral("as is %d")); }), QStringLiteral("as is %d"));
  EXPECT_EQ(MessageOf([] { CProjException::ThrowSV(QStringLiteral("%s=%u"), "n", 3u); }), QStringLiteral("n=3"));
  EXPECT_EQ(MessageOf([] { CProjException::ThrowR(E_FAIL); }), QStringLiteral("未指定的错误。"));
  // The description of the code takes the place of "%s" in entry 200.
  EXPECT_EQ(MessageOf([] { CProjException::ThrowIR(200, E_FAIL); }), QStringLiteral("打开失败：未指定的错误。"));
  // Just the start is compared, which leaves open how the description is joined to the text.
  EXPECT_TRUE(MessageOf([] { CProjException::ThrowSR(QStringLiteral("x"), E_FAIL); }).startsWith(u'x'));
  EXPECT_THROW(CProjException::ThrowUser(), CUserException);
  EXPECT_THROW(CProjException::ThrowOutOfMemory(), CMemoryException);
  EXPECT_THROW(CProjException::ThrowInvalidArg(), CInvalidArgException);
  EXPECT_THROW(CProjException::ThrowNotSupported(), CNotSupportedException);
}

TEST_F(ReporterTest, ThrowLastErrorAfterErrorZeroDescribesSuccess) {
  // Error zero is still thrown, with the text for success; it does not turn the call into a no-op.
  SetLastError(0);
  EXPECT_EQ(MessageOf([] { CProjException::ThrowLastError(); }), QStringLiteral("操作成功完成。"));
  SetLastError(ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(MessageOf([] { CProjException::ThrowLastError(); }), QStringLiteral("系统找不到指定的路径。"));
}

TEST_F(ReporterTest, GetErrorMessageTruncates) {
  try {
    CProjException::ThrowS(QStringLiteral("abcdef"));
    ADD_FAILURE() << "ThrowS returned";
  } catch (const CException& e) {
    // Filled with x and without a terminator, so the zero must come from the call: four places
    // hold "abc" and the zero.
    char16_t buf[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_TRUE(e.GetErrorMessage(buf, 4));
    EXPECT_EQ(QString::fromUtf16(buf), QStringLiteral("abc"));
    EXPECT_FALSE(e.GetErrorMessage(nullptr, 4));
    EXPECT_FALSE(e.GetErrorMessage(buf, 0));
    char16_t one[1] = {u'x'};
    // Room for the terminator alone still counts as success, unlike a size of zero or a null
    // buffer.
    EXPECT_TRUE(e.GetErrorMessage(one, 1));
    EXPECT_EQ(one[0], u'\0');
  }
}

TEST_F(ReporterTest, ReportEShowsNothingForUserExceptionOrNull) {
  const CUserException user;
  // 0 differs from the presenter's IDOK, so the caller can tell that nothing was shown.
  EXPECT_EQ(reporter->ReportE(MB_ICONERROR, &user), 0);
  EXPECT_EQ(reporter->ReportE(MB_ICONERROR, nullptr), 0);
  EXPECT_TRUE(shown.empty());
  const CMemoryException mem;
  EXPECT_EQ(reporter->ReportE(MB_ICONERROR, &mem), IDOK);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], QStringLiteral("内存不足。"));
}

TEST_F(ReporterTest, EveryReportFormPassesTheStyleOn) {
  reporter->ReportR(MB_ICONWARNING, E_FAIL);
  reporter->ReportI(MB_ICONINFORMATION, 4100);
  reporter->ReportS(MB_YESNO, QStringLiteral("plain %d"));
  reporter->ReportIR(MB_ICONERROR, 200, E_FAIL);
  reporter->ReportSR(MB_ICONERROR, QStringLiteral("t"), E_FAIL);
  reporter->ReportIV(MB_ICONERROR, 4100, 9);
  reporter->ReportSV(MB_ICONERROR, QStringLiteral("%d%%"), 50);
  // The indexes below follow the order of the calls above, so shown[3] is ReportIR and shown[5] is
  // ReportIV. This must be an ASSERT, since a missing entry would make them run past the end.
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown[2], QStringLiteral("plain %d"));
  EXPECT_EQ(shown[3], QStringLiteral("打开失败：未指定的错误。"));
  EXPECT_EQ(shown[5], QStringLiteral("程序消息 9"));
  EXPECT_EQ(shown[6], QStringLiteral("50%"));
  EXPECT_EQ(styles[0], MB_ICONWARNING);
  EXPECT_EQ(styles[2], MB_YESNO);
}

// A message raised inside a plug-in is worded from the plug-in's table, then the
// program's table is current again.
TEST_F(ReporterTest, StringTableScopeAcrossADlopenedLibrary) {
  // RTLD_NOW resolves the functions at load time, so an unresolved one fails here with a message
  // from dlerror. RTLD_LOCAL keeps the library's symbols from being used by libraries loaded
  // later.
  void* lib = dlopen(PROJ_TEST_LIB_DIR "/strtable_testlib.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto raise = reinterpret_cast<void (*)(int)>(dlsym(lib, "TestLibRaise"));
  auto report = reinterpret_cast<int (*)(IProjReporter*, int)>(dlsym(lib, "TestLibReport"));
  ASSERT_NE(raise, nullptr);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(MessageOf([&] { raise(3); }), QStringLiteral("插件消息 3"));
  EXPECT_EQ(report(reporter, 4), IDOK);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], QStringLiteral("插件消息 4"));
  // Raised from the program again: entry 4100 must come from the program's table, not the
  // plug-in's.
  EXPECT_EQ(MessageOf([] { CProjException::ThrowIV(4100, 1); }), QStringLiteral("程序消息 1"));
  // Comes last, because raise and report point into the library. The exception it threw was
  // already caught and destroyed inside MessageOf.
  dlclose(lib);
}

}  // namespace
