// chipquery against the fake module: what the window shows for each state of the
// module, and the query that follows a burst of device changes.
#include <gtest/gtest.h>

#include <QLabel>

#include "chipstrings.h"
#include "dlg.h"
#include "fakeusb.h"
#include "grab.h"
#include "testapp.h"

namespace {

// The seam the tests feed: it keeps the callback for the test to call.
class FakeWatch final : public IUsbDeviceWatch {
 public:
  // The slot points into the fixture, so the test can still call the callback after the watch has
  // moved into the dialog.
  explicit FakeWatch(std::function<void()>* slot) : m_slot(slot) {}
  void Start(std::function<void()> changed) override { *m_slot = std::move(changed); }

 private:
  std::function<void()>* m_slot;
};

class ChipQueryTest : public ::testing::Test {
 protected:
  // The string table has to be set before a dialog opens, because CDlg queries at once and
  // QueryModule takes its messages from it.
  void SetUp() override {
    SetProgramStringTable(&kChipStrings);
    module.version = "V2.08";
    module.model = "VRK070T";
  }
  std::unique_ptr<CDlg> Open() { return std::make_unique<CDlg>(nullptr, std::make_unique<FakeWatch>(&changed)); }
  static QString Shown(CDlg& dlg) { return dlg.findChild<QLabel*>(QStringLiteral("1001"))->text(); }
  // Counts reads of the version id, which QueryModule makes once per query after the module opens;
  // model reads use 0xF014 and are left out.
  long Queries() const { return std::count(module.requests.begin(), module.requests.end(), 0xF015); }

  QApplication* app = TestApp();
  FakeUsbModule module;
  // Refers to module, so it stands below it: built after it and destroyed before it.
  FakeUsbScope scope{module};
  std::function<void()> changed;
};

TEST_F(ChipQueryTest, ShowsWhatTheModuleAnswers) {
  struct Case {
    const char* name;
    std::function<void(FakeUsbModule&)> setUp;
    QString shown;
  };
  // QueryModule joins the lines with "\r\n", but the label is expected to show a plain "\n".
  // "busy" shares the text of "no module" because any OpenDevice result other than S_OK leads to
  // the same message.
  const Case cases[] = {
      {"module", [](FakeUsbModule&) {}, QStringLiteral("V2.08\nVRK070T")},
      {"no module", [](FakeUsbModule& m) { m.Plug(false); },
       QStringLiteral("未检测到彩屏设备\n请用USB线连接好彩屏和电脑。")},
      {"no model", [](FakeUsbModule& m) { m.model.reset(); }, QStringLiteral("V2.08\n")},
      {"no version", [](FakeUsbModule& m) { m.version.reset(); }, QStringLiteral("读取彩屏信息失败。")},
      {"no library", [](FakeUsbModule& m) { m.initResult = -99; }, QStringLiteral("初始化USB失败。")},
      {"busy", [](FakeUsbModule& m) { m.openResult = -6; },
       QStringLiteral("未检测到彩屏设备\n请用USB线连接好彩屏和电脑。")},
  };
  for (const Case& c : cases) {
    FakeUsbModule fresh;
    fresh.version = "V2.08";
    fresh.model = "VRK070T";
    c.setUp(fresh);
    // Takes effect after setUp, so the dialog's first query already meets the module in its final
    // state.
    const FakeUsbScope use(fresh);
    EXPECT_EQ(Shown(*Open()), c.shown) << c.name;
  }
}

TEST_F(ChipQueryTest, PluggingInShowsTheModuleWithoutUserAction) {
  module.Plug(false);
  auto dlg = Open();
  EXPECT_EQ(Shown(*dlg), QStringLiteral("未检测到彩屏设备\n请用USB线连接好彩屏和电脑。"));
  EXPECT_TRUE(WriteGrab(*dlg, QStringLiteral("chipquery_none")));
  module.Plug(true);
  ASSERT_TRUE(changed);
  changed();
  // The callback only arranges a query; it runs when the window's thread handles its events.
  QApplication::processEvents();
  EXPECT_EQ(Shown(*dlg), QStringLiteral("V2.08\nVRK070T"));
  EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Panelwright 彩屏固件版本检测"));
  EXPECT_TRUE(WriteGrab(*dlg, QStringLiteral("chipquery")));
}

TEST_F(ChipQueryTest, ABurstOfChangesGivesOneQuery) {
  auto dlg = Open();
  EXPECT_EQ(Queries(), 1);  // the first at start
  // No events run between the five calls, so they add one query to the first: 1 + 1 = 2.
  for (int i = 0; i < 5; ++i) changed();
  QApplication::processEvents();
  EXPECT_EQ(Queries(), 2);
  // Changes from another thread arrive the same way.
  std::thread([this] {
    changed();
    changed();
  }).join();
  // The join guarantees that both changes have arrived before events are handled, so they add a
  // single query.
  QApplication::processEvents();
  EXPECT_EQ(Queries(), 3);
}

}  // namespace
