// builder as a real process, on a real parameter block and message channel.
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "buildrun.h"
#include "platform/exceptions.h"
#include "platform/hresult_text.h"
#include "platform/strformat.h"
#include "qstringprint.h"

// posix_spawn takes the child's environment explicitly, and no standard header is bound to declare
// this array; passing it lets builder inherit the test's own variables.
extern char** environ;

namespace {

const QString kBuilder = QStringLiteral(PROJ_BIN_DIR "/builder");
const QString kBanner = QStringLiteral("Panelwright 编译工具 3.0\n");

QString TestExt(const char* name) { return QStringLiteral(PROJ_BIN_DIR "/testext/") + QLatin1String(name); }

struct CBuildResult {
  QStringList messages;
  // Stays -1 when the build could not be started, so that case is not mistaken for the exit codes
  // 0 and 255 the tests expect.
  int status = -1;
};

// Drains the channel until NextMessage reports the end and asks for the exit status after that, so
// the list is complete when it returns. A failed start returns at once with an empty list.
CBuildResult RunBuild(const QString& module, const QString& project) {
  CBuildResult result;
  CBuildRun run;
  const HRESULT hr = run.Start(kBuilder, module, project);
  EXPECT_EQ(hr, S_OK);
  if (FAILED(hr)) return result;
  QString text;
  while (run.NextMessage(&text)) result.messages << text;
  result.status = run.Wait();
  return result;
}

// Starts builder with these arguments on no channel: its exit status.
int RunBare(const QList<QByteArray>& args) {
  QByteArray file = QFile::encodeName(kBuilder);
  std::vector<char*> argv{file.data()};
  QList<QByteArray> copies = args;
  // posix_spawn wants writable char pointers, so the arguments are copied; neither `copies` nor
  // `file` may change after this, as argv points into their buffers.
  for (QByteArray& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, file.constData(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // An exit status keeps eight bits, so main's -1 arrives as 255. A plain -1 from here means that
  // the process was not started or did not exit by itself.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QString LoadFailure(HRESULT hr) {
  return QStringLiteral("[x]加载编译模块失败。") + DescribeHResult(hr) + QStringLiteral("\r\n");
}

TEST(Builder, MessagesOfEveryLevelArriveInOrder) {
  // A relative, Windows-style name is mapped and found in the install folder.
  const CBuildResult r = RunBuild(QStringLiteral("testext/fakeext.dll"), QStringLiteral("levels"));
  CVelStrFormat sr;
  const QStringList expected = {
      kBanner,
      QStringLiteral("style 0"),
      QStringLiteral("[x]style 16"),
      QStringLiteral("[!]style 48"),
      QStringLiteral("[?]style 32"),
      QStringLiteral("[i]style 64"),
      QStringLiteral("[!]style 49"),
      QStringLiteral("style 80"),
      QStringLiteral("fake table"),  // the extension's own table is current in its build
      QStringLiteral("[x](IID=12) fake text"),
      QStringLiteral("[!]fake result: ") + DescribeHResult(E_ACCESSDENIED),
      QStringLiteral("[i]") + DescribeHResult(E_OUTOFMEMORY),
      QStringLiteral("[x]") + CInvalidArgException().GetErrorMessage(),
      sr.FormatSR(QStringLiteral("sr "), E_FAIL),
  };
  // One comparison of whole lists catches a lost, extra or swapped message. Styles 49 and 80 probe
  // the mask 0x70: 0x31 gives 0x30 and "[!]", while 0x50 matches no case and gets no prefix.
  EXPECT_EQ(r.messages, expected);
  EXPECT_EQ(r.status, 0);
}

TEST(Builder, OutcomesOfTheExtensionsBuild) {
  const struct {
    const char* project;
    // What must follow the banner. An empty list means that the build fails without a word from
    // builder itself, as for "sfalse" and "silent".
    QStringList after;
  } cases[] = {
      {"fail", {QStringLiteral("[x]bad")}},
      {"sfalse", {}},
      {"throw", {QStringLiteral("[x]boom")}},
      {"silent", {}},
      {"stdthrow", {QStringLiteral("[x]") + DescribeHResult(E_UNEXPECTED)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.project);
    const CBuildResult r = RunBuild(TestExt("fakeext.so"), QString::fromLatin1(c.project));
    EXPECT_EQ(r.messages, QStringList{kBanner} + c.after);
    EXPECT_EQ(r.status, 255);  // -1
  }
}

TEST(Builder, ModulesThatCannotBeLoaded) {
  QTemporaryDir outside;
  ASSERT_TRUE(outside.isValid());
  // A genuine, loadable library outside the install folder, so E_ACCESSDENIED can come from its
  // place alone.
  const QString copy = outside.filePath(QStringLiteral("fakeext.so"));
  ASSERT_TRUE(QFile::copy(TestExt("fakeext.so"), copy));
  const QString link = QStringLiteral(PROJ_BIN_DIR "/testext/outside_link.so");
  // QFile::link does not replace an existing name, and a fatal assertion below would skip the
  // removal at the end; clearing a leftover first keeps a rerun working.
  QFile::remove(link);
  ASSERT_TRUE(QFile::link(copy, link));

  // A library the system could not load or bind also names the system's reason.
  const struct {
    QString module;
    QString message;
    QString why;
  } cases[] = {
      {QString(), QStringLiteral("[x]参数错误。"), QString()},
      {copy, LoadFailure(E_ACCESSDENIED), QString()},
      {QStringLiteral("../fakeext.so"), LoadFailure(E_ACCESSDENIED), QString()},
      {link, LoadFailure(E_ACCESSDENIED), QString()},  // a link inside leading out
      {TestExt("none.so"), LoadFailure(static_cast<HRESULT>(0x8007007E)), QStringLiteral("none.so")},
      {TestExt("noexport.so"), LoadFailure(static_cast<HRESULT>(0x8007007F)), QStringLiteral("CreateBuilderExtObject")},
      {TestExt("failext.so"), LoadFailure(E_NOTIMPL), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module.toStdString());
    const CBuildResult r = RunBuild(c.module, QStringLiteral("levels"));
    ASSERT_EQ(r.messages.size(), 2);
    EXPECT_EQ(r.messages[0], kBanner);
    if (c.why.isEmpty()) {
      EXPECT_EQ(r.messages[1], c.message);
    } else {
      // Dropping the final "\r\n" and adding '\n' gives the part before the system's reason; the
      // reason then names the module or the symbol, and "\r\n" closes the whole message.
      const QString head = c.message.chopped(2) + QLatin1Char('\n');  // the result's text, then the reason
      EXPECT_TRUE(r.messages[1].startsWith(head)) << r.messages[1].toStdString();
      EXPECT_TRUE(r.messages[1].contains(c.why)) << r.messages[1].toStdString();
      EXPECT_TRUE(r.messages[1].endsWith(QStringLiteral("\r\n")));
    }
    EXPECT_EQ(r.status, 255);
  }
  QFile::remove(link);
}

TEST(Builder, CancelEndsTheBuildAndDropsLaterMessages) {
  CBuildRun run;
  ASSERT_EQ(run.Start(kBuilder, TestExt("fakeext.so"), QStringLiteral("cancel")), S_OK);
  QString text;
  ASSERT_TRUE(run.NextMessage(&text));
  EXPECT_EQ(text, kBanner);
  ASSERT_TRUE(run.NextMessage(&text));
  EXPECT_EQ(text, QStringLiteral("waiting"));
  // "waiting" has been received, so the extension is inside its build when the cancel arrives; an
  // earlier one would race with the loading.
  run.Cancel();
  EXPECT_FALSE(run.NextMessage(&text)) << text.toStdString();
  EXPECT_EQ(run.Wait(), 255);
}

TEST(Builder, FailuresBeforeTheChannelAreSilent) {
  // main refuses any argument count but one before it opens anything; an unknown block name gets
  // further but has no channel to report on.
  EXPECT_EQ(RunBare({}), 255);
  EXPECT_EQ(RunBare({"a", "b"}), 255);
  EXPECT_EQ(RunBare({"NO_SUCH_BLOCK_FOR_BUILDER"}), 255);

  // A block without "Xchg".
  CVelObjPtr<IProjParamWriter> block;
  ASSERT_EQ(CreateParamWriterObject(&block), S_OK);
  ASSERT_EQ(block->PutString(QStringLiteral("Module"), TestExt("fakeext.so")), S_OK);
  ASSERT_EQ(block->Publish(TRUE), S_OK);
  EXPECT_EQ(RunBare({block->GetName().toUtf8()}), 255);
  EXPECT_EQ(block->Wait(0), S_OK);  // it was read and signalled all the same
}

}  // namespace
