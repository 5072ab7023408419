/*
 * Tests the build's message functions and the builder object against a shell that records messages
 * and can ask for a stop. The message functions work on the global g_build, which counts errors
 * and warnings and points to the shell and its reporter. A report is counted and sent first, and
 * only then is the shell asked whether to stop; a stop leaves as a CUserException. The Build tests
 * run the real object up to its first fatal failure and compare the whole message sequence.
 */
#include "build/builderext.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "forge_strings.h"
#include "modelcore/ipc/paramblock.h"
#include "platform/hresult_text.h"
#include "platform/strtable.h"
#include "platform/winerror.h"

namespace {

using ProjBuild::g_build;

struct CSent {
  UINT style;
  QString text;
  bool operator==(const CSent&) const = default;
};
// GoogleTest finds this by argument type and prints the messages readably when a comparison fails.
void PrintTo(const CSent& s, std::ostream* os) { *os << s.style << ":\"" << s.text.toStdString() << '"'; }

class CRecorder final : public CObjStaticImpl<CProjTextReporter> {
 public:
  std::vector<CSent> sent;

 protected:
  int Show(UINT style, const QString& text) override {
    sent.push_back({style, text});
    return 0;
  }
};

// Answers the stop test with `stopAfter` questions answered "go on" (-1: never stop).
class CShell final : public CObjStaticImpl<IProjBuilderShell> {
 public:
  CRecorder reporter;
  IProjParamReader* params = nullptr;
  int stopAfter = -1;
  int asked = 0;

  // Compares the number of earlier questions: stopAfter 0 stops at the first question, while 1
  // lets one pass and stops at the second.
  BOOL IsStopRequested() override {
    const int before = asked++;
    return stopAfter >= 0 && before >= stopAfter;
  }
  HRESULT GetParamReader(IProjParamReader** out) override {
    if (!out) return E_INVALIDARG;
    // The caller receives a reference of its own. Without params it gets null together with S_OK.
    if (params) params->AddRef();
    *out = params;
    return S_OK;
  }
  HRESULT GetReporter(IProjReporter** out) override {
    if (!out) return E_INVALIDARG;
    *out = &reporter;
    return S_OK;
  }
};

// The message operations with the context pointing at a test shell.
class BuildMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    g_build.shell = &shell;
    g_build.reporter = &shell.reporter;
    g_build.errors = 0;
    g_build.warnings = 0;
  }
  // g_build outlives the fixture, so pointers to its shell must not stay behind.
  void TearDown() override {
    g_build.shell = nullptr;
    g_build.reporter = nullptr;
  }
  CShell shell;
  const CStringTableScope strings{&kForgeStrings};
};

TEST_F(BuildMessages, LevelsAreCountedAndEveryMessageAsksTheStopTest) {
  // The level is compared as a whole, not by bits: 0x30 (48) is a warning, but 0x31 counts as
  // nothing.
  const struct {
    UINT level;
    int errors, warnings;
  } cases[] = {{0, 0, 0}, {16, 1, 0}, {48, 0, 1}, {0x30, 0, 1}, {0x31, 0, 0}, {64, 0, 0}, {0x10, 1, 0}};
  for (const auto& c : cases) {
    // Clears the counters for each case. The shell's own count runs on, which is why seven
    // questions are expected at the end.
    SetUp();
    ProjBuild::BuildReport(c.level, 1002, QStringLiteral("p"));
    EXPECT_EQ(g_build.errors, c.errors) << c.level;
    EXPECT_EQ(g_build.warnings, c.warnings) << c.level;
  }
  EXPECT_EQ(shell.asked, 7);
  EXPECT_EQ(shell.reporter.sent.back(), (CSent{0x10, QStringLiteral("正在编译工程“p”。\n")}));
}

TEST_F(BuildMessages, AStopRequestEndsTheBuildAfterTheMessage) {
  // The first report uses up the one permitted question. The second is still counted and sent
  // before it throws, hence two messages, one error and one warning.
  shell.stopAfter = 1;
  ProjBuild::BuildReport(48, 2000);
  EXPECT_THROW(ProjBuild::BuildReport(16, 2000), CUserException);
  EXPECT_EQ(shell.reporter.sent.size(), 2u);
  EXPECT_EQ(g_build.errors, 1);
  EXPECT_EQ(g_build.warnings, 1);
}

TEST_F(BuildMessages, FatalOperationsReportOnceAndEnd) {
  // The BuildFailLastError case without an error of its own depends on this 0, so it has to stay
  // ahead of the case that sets ERROR_ACCESS_DENIED.
  SetLastError(0);
  const QString noError = DescribeHResult(E_FAIL);  // a failure with no last error is no success
  const struct {
    void (*fail)();
    QString text;
  } cases[] = {
      {[] { ProjBuild::BuildFailInternal(); }, QStringLiteral("编译器内部错误。")},
      {[] { ProjBuild::BuildFailOutOfMemory(); }, DescribeHResult(E_OUTOFMEMORY)},
      {[] { ProjBuild::BuildFailInvalidArg(); }, DescribeHResult(E_INVALIDARG)},
      {[] { ProjBuild::BuildFailLastError(); }, noError},
      {[] {
         SetLastError(ERROR_ACCESS_DENIED);
         ProjBuild::BuildFailLastError();
       },
       DescribeHResult(E_ACCESSDENIED)},
      {[] { ProjBuild::BuildFailId(2001); }, QStringLiteral("命令行参数无效。")},
      {[] { ProjBuild::BuildFailIdResult(2003, E_ACCESSDENIED); },
       QStringLiteral("加载设备配置信息失败。") + DescribeHResult(E_ACCESSDENIED)},
      {[] { ProjBuild::BuildFailFormat(2007, QStringLiteral("x.vrkprj")); }, QStringLiteral("加载工程失败。x.vrkprj")},
  };
  int errors = 0;
  for (const auto& c : cases) {
    shell.reporter.sent.clear();
    shell.asked = 0;
    EXPECT_THROW(c.fail(), CUserException);
    EXPECT_EQ(shell.reporter.sent, (std::vector<CSent>{{16, c.text}}));
    EXPECT_EQ(shell.asked, 1);  // asked, though the answer changes nothing
    // The counters are not cleared between cases, so each fatal call must add exactly one error.
    EXPECT_EQ(g_build.errors, ++errors);
  }
}

TEST_F(BuildMessages, FormatSendsNothing) {
  EXPECT_EQ(ProjBuild::BuildFormat(2007, QStringLiteral("a")), QStringLiteral("加载工程失败。a"));
  EXPECT_TRUE(shell.reporter.sent.empty());
  EXPECT_EQ(shell.asked, 0);
}

// Builds run in-process here; the install folder is the test program's, which
// has no device models, so preparing the project manager fails.
class Build : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CreateParamWriterObject(&writer), S_OK);
    ASSERT_EQ(writer->PutString(QStringLiteral("Project"), QStringLiteral("/nowhere/x.vrkprj")), S_OK);
    ASSERT_EQ(writer->Publish(FALSE), S_OK);
    // The reader opens the parameters by the writer's name, so they have to be published first.
    ASSERT_EQ(CreateParamReaderObject(writer->GetName(), &shell.params), S_OK);
    ASSERT_EQ(CreateBuilderExtObject(&ext), S_OK);
  }
  // ext and shell.params are raw pointers and are released by hand; writer releases itself.
  void TearDown() override {
    ProjRelease(ext);
    ProjRelease(shell.params);
  }
  QString Text(UINT id) {
    // This fixture keeps no string table current, so each lookup sets forge's table for its own
    // duration.
    const CStringTableScope strings(&kForgeStrings);
    return LoadStr(id);
  }
  std::vector<CSent> Opening() { return {{0, Text(1000)}, {0, QStringLiteral("\nVRK Version: 20191216\n\n")}}; }

  CVelObjPtr<IProjParamWriter> writer;
  CShell shell;
  IProjBuilderExt* ext = nullptr;
};

TEST_F(Build, ANullShellIsRefusedSilently) {
  EXPECT_EQ(CreateBuilderExtObject(nullptr), E_INVALIDARG);
  EXPECT_EQ(ext->Build(nullptr), E_INVALIDARG);
  EXPECT_TRUE(shell.reporter.sent.empty());
}

TEST_F(Build, AFatalFailureEndsWithTheFailureVerdict) {
  EXPECT_EQ(ext->Build(&shell), E_FAIL);
  std::vector<CSent> expected = Opening();
  // Text 2003 contains a %s, which the build fills with the description of the failure.
  expected.push_back({16, Text(2003).replace(QStringLiteral("%s"), DescribeHResult(E_INVALIDARG))});
  expected.push_back({0, Text(1005)});
  EXPECT_EQ(shell.reporter.sent, expected);
  EXPECT_EQ(g_build.errors, 2);       // the message, and the exception that ended the build
  EXPECT_EQ(g_build.shell, nullptr);  // not kept past the call
}

TEST_F(Build, AStopRequestRaisesAfterTheVerdict) {
  shell.stopAfter = 0;
  EXPECT_THROW(ext->Build(&shell), CUserException);
  // The stop comes with the question after the first message, so the version text is never sent.
  // The failure verdict still is, and the exception then leaves Build in place of an E_FAIL
  // result.
  EXPECT_EQ(shell.reporter.sent, (std::vector<CSent>{{0, Text(1000)}, {0, Text(1005)}}));
}

}  // namespace
