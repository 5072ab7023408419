// The start-up parameter dialog driven as a user drives it, offscreen, and the
// editing round trip of the service with the real dialog.
#include "modelext/ipdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "grab.h"
#include "modelext/initparams.h"
#include "modelext/ippages.h"
#include "modelext_fixture.h"
#include "testapp.h"

namespace {

using namespace ProjInit;

// A record unlike the defaults in every field the pages touch.
PRJ_INIT_PARAM Sample() {
  PRJ_INIT_PARAM r;
  SetDefaults(r);
  r.StandbyTime = 600;
  r.Rotation = 2;
  r.UpdateInterval = 80;
  r.NormalBrightness = 180;
  r.StandbyBrightness = 20;
  r.TouchNotify = 3;
  r.SoundAlert = 1;
  r.Baudrate = 9600;
  r.CmdCRC = 1;
  r.CmdACK = 1;
  r.CmdHdr[0] = 0xEE;
  r.CmdHdr[1] = 0x01;
  r.CmdHdr[2] = 0x02;
  r.CmdHdrLen = 3;
  r.CmdVarLE = 1;
  for (int i = 0; i < 8; ++i) r.CurveBuf[i] = static_cast<uint16_t>(100 + i);
  return r;
}

// Compares every byte, so a field changed by a page that should leave it alone fails the test
// though no check names it.
bool Same(const PRJ_INIT_PARAM& a, const PRJ_INIT_PARAM& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The dialog works on `record` itself and not on a copy: tests set it up before Open() and read
// the result from it after OK. `dialog` is declared last and so is destroyed first, while the
// record and the reporter still exist.
class IPDlg : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    reporter = CRecordingReporter::Make();
    record = Sample();
  }
  void Open() { dialog = std::make_unique<CIPDlg>(nullptr, reporter.get(), &record); }

  // Controls carry their decimal id as object name, and a control of another class counts as
  // missing. The ASSERT macros can only return from void functions, so a failure is recorded with
  // EXPECT and the caller gets null.
  template <class W>
  W* Find(int id) {
    W* w = dialog->findChild<W*>(QString::number(id));
    EXPECT_TRUE(w) << "control " << id;
    return w;
  }
  QTabWidget* Tabs() { return Find<QTabWidget>(CIPDlg::kTabs); }
  // Selecting a tab for the first time makes its page, and a page that was never made takes no
  // part in OK, so the visits decide what is checked and stored.
  void Visit(int tab) { Tabs()->setCurrentIndex(tab); }
  // Presses OK: true when the dialog closed accepted.
  bool PressOk() {
    // Without show() the visibility test below would mean nothing, as a dialog never shown is not
    // visible either. After a refusal the dialog stays open and PressOk() can be called on it
    // again.
    dialog->show();
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("IDOK")), Qt::LeftButton);
    return dialog->result() == QDialog::Accepted && !dialog->isVisible();
  }
  QString LastMessage() const { return reporter->messages.empty() ? QString() : reporter->messages.back().text; }

  CVelObjPtr<CRecordingReporter> reporter;
  PRJ_INIT_PARAM record;
  std::unique_ptr<CIPDlg> dialog;
};

TEST_F(IPDlg, TabsInOrderAndPagesMadeOnFirstShow) {
  Open();
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("设备参数配置"));
  QStringList titles;
  for (int i = 0; i < Tabs()->count(); ++i) titles << Tabs()->tabText(i);
  EXPECT_EQ(titles, QStringList({"通信", "屏幕", "触摸", "声音", "电源", "曲线缓冲区"}));
  EXPECT_EQ(Tabs()->currentIndex(), 0);
  EXPECT_TRUE(dialog->findChild<QComboBox*>(QStringLiteral("1031")));
  EXPECT_FALSE(dialog->findChild<QComboBox*>(QStringLiteral("1013")));
  Visit(1);
  QComboBox* interval = Find<QComboBox>(CIPScreen::kIntervalCombo);
  ASSERT_TRUE(interval);
  EXPECT_EQ(interval->count(), 5);
  EXPECT_EQ(interval->currentText(), QStringLiteral("80毫秒"));
  EXPECT_EQ(Find<QSlider>(CIPScreen::kNormalSlider)->maximum(), 255);
  EXPECT_EQ(Find<QSlider>(CIPScreen::kStandbySlider)->value(), 20);
}

TEST_F(IPDlg, OkAtOnceAppliesOnlyTheCommunicationPage) {
  Open();
  PRJ_INIT_PARAM expected = record;
  expected.CmdHdr[2] = 0;  // the page writes two header bytes and nothing more
  expected.CmdHdrLen = 2;
  ASSERT_TRUE(PressOk());
  EXPECT_TRUE(Same(record, expected));
  EXPECT_TRUE(reporter->messages.empty());
}

// Rotation goes from 2 to 0 merely because the screen page was visited, while interval and
// brightness are written back as they were. One click turns touch off, and TouchNotify keeps its 3
// though its page was applied.
TEST_F(IPDlg, ScreenPageStoresRotationZeroAndTouchPageKeepsTheNotification) {
  Open();
  Visit(1);
  Visit(2);
  Find<QCheckBox>(CIPTouch::kEnableCheck)->click();
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(record.Rotation, 0);
  EXPECT_EQ(record.UpdateInterval, 80);
  EXPECT_EQ(record.NormalBrightness, 180);
  EXPECT_EQ(record.TouchEnable, 0);
  EXPECT_EQ(record.TouchNotify, 3);
}

TEST_F(IPDlg, AnUnlistedBaudRateIsRefusedUntilOneIsChosen) {
  record.Baudrate = 12345;
  Open();
  Visit(4);  // the refusing page becomes current
  QComboBox* baud = Find<QComboBox>(CIPComm::kBaudCombo);
  EXPECT_EQ(baud->currentIndex(), -1);
  EXPECT_FALSE(PressOk());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(Tabs()->currentIndex(), 0);
  ASSERT_EQ(reporter->messages.size(), 1u);
  EXPECT_EQ(reporter->messages[0].style, MB_ICONERROR);
  EXPECT_EQ(LastMessage(), QStringLiteral("波特率错误。"));
  EXPECT_EQ(record.Baudrate, 12345u);
  baud->setCurrentIndex(baud->findData(57600));
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(record.Baudrate, 57600u);
}

TEST_F(IPDlg, HeaderBytesAreHexadecimalUpToFF) {
  struct Case {
    const char* byte1;
    const char* byte2;
    const char* message;  // null: accepted
    uint8_t value1, value2;
  };
  // "1FF" is 511 and exceeds 0xFF. "100000000" is 2 to the power 32, whose low 32 bits are 0, so
  // it would slip through if it were cut to size before the range check. The accepted rows show
  // that letter case, surrounding blanks and a single digit do not matter.
  const Case cases[] = {
      {"1FF", "5A", "通信命令标识字节1错误。", 0, 0},
      {"", "5A", "通信命令标识字节1错误。", 0, 0},
      {"A5", "1FF", "通信命令标识字节2错误。", 0, 0},
      {"A5", "", "通信命令标识字节2错误。", 0, 0},
      {"A5", "x1", "通信命令标识字节2错误。", 0, 0},
      {"100000000", "5A", "通信命令标识字节1错误。", 0, 0},
      {"a5", "5a", nullptr, 0xA5, 0x5A},
      {" ff ", "0", nullptr, 0xFF, 0x00},
  };
  for (const Case& c : cases) {
    reporter->messages.clear();
    record = Sample();
    Open();
    Find<QLineEdit>(CIPComm::kHeader1Edit)->setText(QString::fromUtf8(c.byte1));
    Find<QLineEdit>(CIPComm::kHeader2Edit)->setText(QString::fromUtf8(c.byte2));
    const bool closed = PressOk();
    EXPECT_EQ(closed, c.message == nullptr) << c.byte1 << " " << c.byte2;
    if (c.message) {
      EXPECT_EQ(LastMessage(), QString::fromUtf8(c.message)) << c.byte1 << " " << c.byte2;
      // In the rows with a bad second byte the first, A5, is valid and still is not stored: both
      // bytes are checked before either is written.
      EXPECT_EQ(record.CmdHdr[0], 0xEE);
    } else {
      EXPECT_EQ(record.CmdHdr[0], c.value1);
      EXPECT_EQ(record.CmdHdr[1], c.value2);
      EXPECT_EQ(record.CmdHdrLen, 2);
    }
  }
}

// The clicks take the CRC off, on and off again. Off clears and disables the acknowledgement, on
// only has to enable it. OK then stores 0 for both, although the sample has 1 and 1.
TEST_F(IPDlg, TheAcknowledgementFollowsTheCrc) {
  Open();
  QCheckBox* crc = Find<QCheckBox>(CIPComm::kCrcCheck);
  QCheckBox* ack = Find<QCheckBox>(CIPComm::kAckCheck);
  EXPECT_TRUE(ack->isChecked());
  EXPECT_TRUE(ack->isEnabled());
  crc->click();
  EXPECT_FALSE(ack->isChecked());
  EXPECT_FALSE(ack->isEnabled());
  crc->click();
  EXPECT_TRUE(ack->isEnabled());
  crc->click();
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(record.CmdCRC, 0);
  EXPECT_EQ(record.CmdACK, 0);
}

TEST_F(IPDlg, AcknowledgementWithoutCrcShowsUnchecked) {
  record.CmdCRC = 0;
  record.CmdACK = 1;
  Open();
  EXPECT_FALSE(Find<QCheckBox>(CIPComm::kAckCheck)->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(CIPComm::kAckCheck)->isEnabled());
}

TEST_F(IPDlg, TheBuzzerListFollowsTheSoundCheck) {
  Open();
  Visit(3);
  QCheckBox* sound = Find<QCheckBox>(CIPSound::kEnableCheck);
  QComboBox* alert = Find<QComboBox>(CIPSound::kAlertCombo);
  EXPECT_EQ(alert->currentText(), QStringLiteral("触摸屏幕时蜂鸣器响一声"));
  EXPECT_TRUE(alert->isEnabled());
  // Having no choice is an error only while the sound is on. Nothing is chosen after this, yet OK
  // accepts once the sound is off and stores 0 for the alert.
  alert->setCurrentIndex(-1);
  EXPECT_FALSE(PressOk());
  EXPECT_EQ(LastMessage(), QStringLiteral("蜂鸣器提示错误。"));
  sound->click();
  EXPECT_FALSE(alert->isEnabled());
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(record.SoundEnable, 0);
  EXPECT_EQ(record.SoundAlert, 0);
}

// Times are in seconds, and 45 matches no entry. The first dialog never makes the power page and
// leaves the value alone; the second makes it, finds nothing to select and refuses. The entry
// chosen at last is 45 x 60 = 2700.
TEST_F(IPDlg, AnUnlistedStandbyTimeIsRefusedOnlyOnceThePowerPageWasVisited) {
  record.StandbyTime = 45;
  Open();
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(record.StandbyTime, 45);

  Open();
  Visit(4);
  QComboBox* standby = Find<QComboBox>(CIPPower::kStandbyCombo);
  EXPECT_EQ(standby->count(), 20);
  EXPECT_EQ(standby->currentIndex(), -1);
  EXPECT_FALSE(PressOk());
  EXPECT_EQ(LastMessage(), QStringLiteral("待机时间错误。"));
  standby->setCurrentIndex(standby->findData(2700));
  EXPECT_EQ(standby->currentText(), QStringLiteral("45 分钟"));
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(record.StandbyTime, 2700);
}

TEST_F(IPDlg, ABadCurveBufferIsFocusedSelectedAndReported) {
  for (const char* bad : {"0", "4096", "", "12x"}) {
    reporter->messages.clear();
    record = Sample();
    Open();
    Visit(5);
    // Buffers are stored one after another up to the first bad one. Here 2048, 2047 and 2046 reach
    // the record, the bad fourth keeps 103, and the fifth keeps 104 although its edit holds a
    // valid 1.
    for (int i = 0; i < 3; ++i) Find<QLineEdit>(CIPCurveBuf::kFirstEdit + i)->setText(QString::number(2048 - i));
    QLineEdit* edit = Find<QLineEdit>(CIPCurveBuf::kFirstEdit + 3);
    edit->setText(QString::fromUtf8(bad));
    Find<QLineEdit>(CIPCurveBuf::kFirstEdit + 4)->setText(QStringLiteral("1"));
    // Leaves the page, so that finding tab 5 current afterwards proves that OK went back to it.
    Visit(0);
    dialog->show();
    // A widget has the keyboard focus only in the active window, so hasFocus() below would be
    // false without activating the dialog and waiting for it.
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_FALSE(PressOk()) << bad;
    EXPECT_EQ(Tabs()->currentIndex(), 5);
    EXPECT_EQ(LastMessage(), QStringLiteral("请输入有效数值")) << bad;
    EXPECT_EQ(reporter->messages.back().style, MB_ICONERROR);
    EXPECT_TRUE(edit->hasFocus()) << bad;
    EXPECT_EQ(edit->selectedText(), QString::fromUtf8(bad));
    EXPECT_EQ(record.CurveBuf[0], 2048);
    EXPECT_EQ(record.CurveBuf[2], 2046);
    EXPECT_EQ(record.CurveBuf[3], 103);
    EXPECT_EQ(record.CurveBuf[4], 104);
  }
}

TEST_F(IPDlg, CurveBuffersOfOneAndTwoKilobytesAreTaken) {
  Open();
  Visit(5);
  Find<QLineEdit>(CIPCurveBuf::kFirstEdit)->setText(QStringLiteral("1"));
  Find<QLineEdit>(CIPCurveBuf::kFirstEdit + 7)->setText(QStringLiteral("2048"));
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(record.CurveBuf[0], 1);
  EXPECT_EQ(record.CurveBuf[1], 101);
  EXPECT_EQ(record.CurveBuf[7], 2048);
}

TEST_F(IPDlg, CancelClosesWithoutChecking) {
  record.Baudrate = 1;
  Open();
  dialog->show();
  QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("IDCANCEL")), Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_TRUE(reporter->messages.empty());
}

TEST_F(IPDlg, Grab) {
  // Each page and a text it shows.
  const struct {
    const char* name;
    const char* shown;
  } pages[] = {{"comm", "9600"},          {"screen", "80毫秒"},
               {"touch", "启用触摸(&T)"}, {"sound", "触摸屏幕时蜂鸣器响一声"},
               {"power", "10 分钟"},      {"curvebuf", "107"}};
  // One index runs through this table and the tabs, so the rows must follow the tab order, and a
  // page added without a row stops the compilation. The texts come from the sample: 600 seconds
  // appear as 10 分钟.
  static_assert(std::size(pages) == CIPDlg::kPageCount);
  Open();
  for (int i = 0; i < CIPDlg::kPageCount; ++i) {
    Visit(i);
    EXPECT_TRUE(GrabShows(*dialog, QStringLiteral("initparams_") + QLatin1String(pages[i].name),
                          QString::fromUtf8(pages[i].shown)));
  }
}

// ---- The service with the real dialog -----------------------------------------

class IPDlgService : public IPDlg {
 protected:
  QString File() const { return project.Config(QStringLiteral("initparams.xml")); }
  // Runs EditInitParams while `act` works the dialog once it is up.
  HRESULT Edit(std::function<void(CIPDlg*)> act) {
    CVelObjPtr<IProjInitParamLib> service = QueryService<IProjInitParamLib>(IID_IProjInitParamLib);
    // Queued before the call because EditInitParams returns only after the dialog has closed; the
    // timer fires in the dialog's own event loop. If the active modal widget is not a CIPDlg, the
    // assertion ends the lambda and `act` does not run.
    QTimer::singleShot(0, [act] {
      auto* dlg = dynamic_cast<CIPDlg*>(QApplication::activeModalWidget());
      ASSERT_TRUE(dlg);
      act(dlg);
    });
    return service->EditInitParams(project.path.get(), reporter.get(), nullptr);
  }
  // Static, so that the lambdas given to Edit() can call it without capturing the fixture.
  static void Click(CIPDlg* dlg, const char* button) {
    QTest::mouseClick(dlg->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
  }
  ProjectDir project;
};

TEST_F(IPDlgService, OkSavesTheEditedRecord) {
  // The service gets the project's path and not the record, so the file must hold the sample
  // first. `record` stays unchanged and serves as the base of the expectation.
  ASSERT_EQ(SaveInitParams(project.path.get(), &record), S_OK);
  const HRESULT hr = Edit([](CIPDlg* dlg) {
    dlg->findChild<QTabWidget*>(QStringLiteral("1000"))->setCurrentIndex(5);
    dlg->findChild<QLineEdit*>(QStringLiteral("4032"))->setText(QStringLiteral("512"));
    // Tab 5 is current now, yet the first page's edit can still be set: a page stays alive while
    // another is shown, and OK applies both.
    dlg->findChild<QLineEdit*>(QStringLiteral("1034"))->setText(QStringLiteral("c3"));
    Click(dlg, "IDOK");
  });
  ASSERT_EQ(hr, S_OK);
  PRJ_INIT_PARAM expected = record;
  expected.CurveBuf[7] = 512;
  expected.CmdHdr[0] = 0xC3;
  expected.CmdHdr[2] = 0;
  expected.CmdHdrLen = 2;
  PRJ_INIT_PARAM saved{};
  ASSERT_EQ(LoadInitParams(project.path.get(), &saved), S_OK);
  EXPECT_TRUE(Same(saved, expected));
  EXPECT_TRUE(reporter->messages.empty());
}

TEST_F(IPDlgService, CancelLeavesTheFileByteForByte) {
  ASSERT_EQ(SaveInitParams(project.path.get(), &record), S_OK);
  const QByteArray before = ReadText(File());
  const HRESULT hr = Edit([](CIPDlg* dlg) {
    // The first page accepts and the first buffer is taken before the second
    // refuses: the working record changes, the file must not.
    dlg->findChild<QLineEdit*>(QStringLiteral("1035"))->setText(QStringLiteral("00"));
    dlg->findChild<QTabWidget*>(QStringLiteral("1000"))->setCurrentIndex(5);
    dlg->findChild<QLineEdit*>(QStringLiteral("4025"))->setText(QStringLiteral("7"));
    dlg->findChild<QLineEdit*>(QStringLiteral("4026"))->setText(QStringLiteral("0"));
    Click(dlg, "IDOK");
    Click(dlg, "IDCANCEL");
  });
  // 1 is S_FALSE, which is a success code: comparing with S_OK tells Cancel from OK, while
  // SUCCEEDED() would not.
  EXPECT_EQ(hr, 1);
  EXPECT_EQ(ReadText(File()), before);
  ASSERT_EQ(reporter->messages.size(), 1u);
  EXPECT_EQ(reporter->messages[0].text, QStringLiteral("请输入有效数值"));
}

}  // namespace
