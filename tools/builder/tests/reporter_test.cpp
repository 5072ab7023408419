/*
 * Checks how the reporter turns reports into prefixed messages on a build channel and when it
 * stops writing. The fixture holds both ends of a real channel: reports go in through the reporter
 * and are read back from the designer's end. A stub channel stands in for the one case that would
 * take long with a real one, a write taken only in part. The last test checks the builder object's
 * reference counting and getters.
 */
#include "reporter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "builder.h"
#include "platform/hresult_text.h"
#include "qstringprint.h"
#include "shmleaks.h"

namespace {

// The process id keeps test programs that run at the same time apart, and the serial number keeps
// the tests of one process apart.
QString UniqueChannel() {
  static int serial = 0;
  return QStringLiteral("BUILDER_TEST%1%2").arg(ShmPidField(QCoreApplication::applicationPid())).arg(serial++);
}

// A real channel, and builder's reporter on a second handle of it as builder opens it.
class ReporterChannel : public ::testing::Test {
 protected:
  // The creating end must come first, since the second call opens the channel by its name.
  // SetChannel takes over the reference in opened, so it is not released here.
  void SetUp() override {
    const QString name = UniqueChannel();
    ASSERT_EQ(CreateBuildMsgObject(TRUE, name, 3072, &designer), S_OK);
    IProjBuildMsg* opened = nullptr;
    ASSERT_EQ(CreateBuildMsgObject(FALSE, name, 0, &opened), S_OK);
    reporter.SetChannel(opened);
  }
  // The next message and the count the channel took for it (its NUL included).
  std::pair<QString, UINT> Take() {
    QString text;
    const UINT n = designer->Read(&text, 2048);
    return {text, n};
  }

  // Declared before the reporter, so the reporter and its handle go first when the fixture is
  // destroyed.
  CVelObjPtr<IProjBuildMsg> designer;
  CReporter reporter;
};

// The low four bits and 0x1000 don't matter: 0x23 gives the same as 0x20 and 0x1010 the same as
// 0x10. The severity is compared as a whole value, not bit by bit, so 0x50 has no prefix although
// it contains 0x10.
TEST(Reporter, PrefixBySeverityBits) {
  const struct {
    UINT style;
    const char* prefix;
  } cases[] = {{0, ""},       {0x10, "[x]"}, {0x1010, "[x]"}, {0x20, "[?]"}, {0x23, "[?]"}, {0x30, "[!]"},
               {0x31, "[!]"}, {0x34, "[!]"}, {0x40, "[i]"},   {0x50, ""},    {0x70, ""},    {0x0F, ""}};
  for (const auto& c : cases) EXPECT_EQ(CReporter::Prefix(c.style), QLatin1String(c.prefix)) << c.style;
}

// Three reports are queued before the first is read, so they must stay separate and in order. The
// counts include the prefix and one NUL: "[!]warn" is 7 characters and counts 8, "plain" counts 6.
TEST_F(ReporterChannel, EachMessageArrivesPrefixedWithOneNul) {
  EXPECT_EQ(reporter.ReportS(0x30, QStringLiteral("warn")), 0);
  EXPECT_EQ(reporter.ReportS(0, QStringLiteral("plain")), 0);
  EXPECT_EQ(reporter.ReportR(16, E_ACCESSDENIED), 0);
  EXPECT_EQ(Take(), std::make_pair(QStringLiteral("[!]warn"), 8u));
  EXPECT_EQ(Take(), std::make_pair(QStringLiteral("plain"), 6u));
  const QString denied = QStringLiteral("[x]") + DescribeHResult(E_ACCESSDENIED);
  EXPECT_EQ(Take(), std::make_pair(denied, static_cast<UINT>(denied.size()) + 1));
  EXPECT_EQ(designer->GetPendingSize(), 0u);
}

// The cancel is made on the designer's handle and must be seen through the reporter's own one.
// Nothing pending afterwards shows that the report was dropped, not queued.
TEST_F(ReporterChannel, CancelStopsEveryWrite) {
  EXPECT_FALSE(reporter.IsStopRequested());
  designer->Cancel();
  EXPECT_TRUE(reporter.IsStopRequested());
  reporter.ReportS(16, QStringLiteral("dropped"));
  EXPECT_EQ(designer->GetPendingSize(), 0u);
}

TEST(Reporter, NothingIsWrittenWithoutAChannel) {
  CReporter reporter;
  EXPECT_EQ(reporter.ReportS(16, QStringLiteral("nowhere")), 0);
  EXPECT_FALSE(reporter.IsStopRequested());
}

// A channel that takes only part of the first write, as a full channel whose
// reader is gone does after its wait; the real one needs 10 s for that.
class CShortChannel final : public CObjBaseImpl<IProjBuildMsg> {
 public:
  int writes = 0;
  BOOL IsCancelled() override { return FALSE; }
  void Cancel() override {}
  UINT Read(QString*, UINT) override { return 0; }
  // Only the first write falls one short. Later ones would succeed, so the reporter has to
  // remember the failure itself.
  UINT Write(const QString&, UINT count) override { return ++writes == 1 ? count - 1 : count; }
  UINT GetPendingSize() override { return 0; }
};

TEST(Reporter, AShortWriteStopsForGood) {
  CReporter reporter;
  auto* channel = new CShortChannel;
  // SetChannel takes over the reference from new; this extra one keeps the channel valid for the
  // check of writes.
  channel->AddRef();  // one for the test
  reporter.SetChannel(channel);
  reporter.ReportS(0, QStringLiteral("first"));
  EXPECT_TRUE(reporter.IsStopRequested());
  reporter.ReportS(0, QStringLiteral("second"));
  // Still 1: the second report never reached the channel.
  EXPECT_EQ(channel->writes, 1);
  EXPECT_TRUE(reporter.IsStopRequested());
  channel->Release();
}

// The builder is a local object, so Release must not destroy it however often it is called; the
// count reads 1 each time.
TEST(BuilderShell, CountingIsAFormalityAndGettersCheckTheirOutput) {
  CBuilder builder(QStringLiteral(PROJ_BIN_DIR));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(builder.Release(), 1);
  EXPECT_EQ(builder.AddRef(), 1);
  EXPECT_EQ(builder.GetReporter(nullptr), E_INVALIDARG);
  EXPECT_EQ(builder.GetParamReader(nullptr), E_INVALIDARG);
  IProjReporter* reporter = nullptr;
  ASSERT_EQ(builder.GetReporter(&reporter), S_OK);
  ASSERT_NE(reporter, nullptr);
  // The reporter handed out behaves the same way: releasing it does not end it.
  EXPECT_EQ(reporter->Release(), 1);
  EXPECT_FALSE(builder.IsStopRequested());
}

}  // namespace
