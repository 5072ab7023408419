/*
 * Drives the whole main dialog through its widgets and checks the command display, log, messages,
 * settings and favourites. Controls are found by their numeric object names, as the dialog and its
 * pages set them. The fixture gives each test a temporary settings folder, a recorder for message
 * boxes, fixed port names and a fixed clock. Tests that need an open port use a pseudo-terminal,
 * and the others read frames from the display or from log lines of kind 2, not sent. Settings have
 * to be stored before Make, because the dialog reads them at start-up.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "appdlg.h"
#include "favoritesfile.h"
#include "favoriteswnd.h"
#include "grab.h"
#include "logwnd.h"
#include "pagebase.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "pwtest.h"
#include "testapp.h"

namespace {

// Searches direct children only, because ids repeat between the dialog and its pages: 1010 is the
// command display here and the destination address on the copy page.
template <class T>
T* Control(QWidget* parent, int id) {
  return parent->findChild<T*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

// Shared set-up for the dialog tests; m_messages collects the message box texts in the order they
// came.
class AppDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    ASSERT_TRUE(m_dir.isValid());
    // User settings go to the temporary folder, so a test neither reads nor changes the real ones.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
    CWuxDlgBase::SetProgramProfileKey(CPwSettings::ProgramKey());
    // Answers message boxes without blocking and expects the plain MB_OK style; a test that
    // expects another style sets its own presenter.
    SetMsgBoxPresenter([this](const QString& text, UINT style) {
      m_messages << text;
      EXPECT_EQ(style, static_cast<UINT>(MB_OK));
      return IDOK;
    });
  }
  void TearDown() override {
    // The presenter captures the fixture, so it must be gone before the fixture is destroyed.
    SetMsgBoxPresenter({});
    CWuxDlgBase::SetProgramProfileKey(QString());
  }

  // COM10 stands before COM1 by default, so a search by prefix would pick the wrong entry for the
  // stored COM1.
  std::unique_ptr<CAppDlg> Make(QStringList ports = {QStringLiteral("COM10"), QStringLiteral("COM1")}) {
    CAppDlgHooks hooks;
    hooks.enumPorts = [ports] { return ports; };
    // A fixed Tuesday afternoon makes the clock frames predictable.
    hooks.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); };
    return std::make_unique<CAppDlg>(hooks);
  }
  static void SaveSetting(const QString& key, const QVariant& v) {
    // The settings object is a temporary that ends with the statement, so the value is stored
    // before a dialog is made.
    OpenProjSettings(CPwSettings::ProgramKey() + QStringLiteral("\\Settings"))->setValue(key, v);
  }
  // A field of the page shown.
  template <class T>
  static T* Field(CAppDlg& d, int id) {
    // Searches the current page alone, so ShowPage has to come first.
    return d.CurrentPage()->findChild<T*>(QString::number(id));
  }
  static QString Display(CAppDlg& d) { return Control<QLineEdit>(&d, 1010)->text(); }
  // Line edits are tried first; an id that is not one is taken to be a multi-line field. Either
  // way textChanged fires and the command is rebuilt.
  static void Type(CAppDlg& d, int id, const QString& text) {
    if (auto* line = Field<QLineEdit>(d, id))
      line->setText(text);
    else
      Field<QPlainTextEdit>(d, id)->setPlainText(text);
  }
  // Opens the dialog's port on a pseudo-terminal.
  static void Open(CAppDlg& d, const TestPty& pty) {
    // The terminal's path is typed as the port name; the pty must live as long as the port is to
    // stay open.
    Control<QComboBox>(&d, 1003)->setEditText(pty.SlavePath());
    Control<QPushButton>(&d, 1005)->click();
  }

  QTemporaryDir m_dir;
  QStringList m_messages;
};

TEST_F(AppDlgTest, StartsWithTheDefaults) {
  auto d = Make();
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Panelwright 指令助手"));
  EXPECT_EQ(Control<QComboBox>(d.get(), 1003)->currentIndex(), 1);  // exactly COM1, not COM10
  EXPECT_EQ(Control<QComboBox>(d.get(), 1004)->currentText(), QStringLiteral("115200"));
  // The default 0x5AA5 is shown low byte first.
  EXPECT_EQ(Control<QLineEdit>(d.get(), 1009)->text(), QStringLiteral("A5 5A"));
  EXPECT_FALSE(Control<QCheckBox>(d.get(), 1016)->isChecked());
  EXPECT_FALSE(Control<QCheckBox>(d.get(), 1018)->isChecked());
  EXPECT_TRUE(Control<QCheckBox>(d.get(), 1045)->isChecked());
  EXPECT_EQ(Control<QPushButton>(d.get(), 1005)->text(), QStringLiteral("打开串口"));
  EXPECT_FALSE(Control<QPushButton>(d.get(), 1007)->isEnabled());
  EXPECT_EQ(Display(*d), QString());
}

TEST_F(AppDlgTest, APortNameNotInTheListBecomesTheText) {
  SaveSetting(QStringLiteral("Port"), QStringLiteral("COM1"));
  auto d = Make({QStringLiteral("COM10")});
  // Index -1 means that no entry is selected: COM10 must not stand in for COM1, and the stored
  // name is kept as typed text.
  EXPECT_EQ(Control<QComboBox>(d.get(), 1003)->currentIndex(), -1);
  EXPECT_EQ(Control<QComboBox>(d.get(), 1003)->currentText(), QStringLiteral("COM1"));
}

TEST_F(AppDlgTest, TheStoredHeaderStartsEveryFrame) {
  // The low byte 0x34 becomes the first header byte and 0x12 the second.
  SaveSetting(QStringLiteral("Hdr"), 0x1234);
  auto d = Make();
  EXPECT_EQ(Control<QLineEdit>(d.get(), 1009)->text(), QStringLiteral("34 12"));
  d->ShowPage(2);
  Type(*d, 1028, QStringLiteral("0010"));
  // The length 00 03 counts what follows it: the command byte 82 and two address bytes.
  EXPECT_EQ(Display(*d), QStringLiteral("34 12 00 03 82 00 10"));
}

TEST_F(AppDlgTest, OnlyTwoHeaderBytesChangeTheHeader) {
  auto d = Make();
  d->ShowPage(2);
  Type(*d, 1028, QStringLiteral("0010"));
  auto* header = Control<QLineEdit>(d.get(), 1009);
  // One byte, three bytes and text that is not hex: the old header stays in the frame each time.
  for (const char* text : {"A5", "A5 5A 00", "xy"}) {
    header->setText(QString::fromLatin1(text));
    EXPECT_EQ(Display(*d), QStringLiteral("A5 5A 00 03 82 00 10")) << text;
  }
  header->setText(QStringLiteral("11 22"));
  EXPECT_EQ(Display(*d), QStringLiteral("11 22 00 03 82 00 10"));
}

TEST_F(AppDlgTest, PagesBuildTheCurrentCommand) {
  auto d = Make();
  d->ShowPage(0);
  Type(*d, 1029, QStringLiteral("0010"));
  Type(*d, 1015, QStringLiteral("01 02"));
  // Length 5 is the command byte, two address bytes and two data bytes.
  EXPECT_EQ(Display(*d), QStringLiteral("A5 5A 00 05 80 00 10 01 02"));
  Field<QCheckBox>(*d, 1043)->click();
  Type(*d, 1015, QStringLiteral("AB"));
  // As text, AB becomes 41 42 and a closing 00, so the length rises to 6.
  EXPECT_EQ(Display(*d), QStringLiteral("A5 5A 00 06 80 00 10 41 42 00"));
  // Without text there is no command, not even a lone NUL.
  Type(*d, 1015, QString());
  EXPECT_EQ(Display(*d), QString());

  d->ShowPage(1);
  Type(*d, 1032, QStringLiteral("0020"));
  Type(*d, 1034, QStringLiteral("01 02 03 04"));
  EXPECT_EQ(Display(*d), QStringLiteral("A5 5A 00 07 81 00 20 01 02 03 04"));

  d->ShowPage(4);
  Type(*d, 1027, QStringLiteral("0001"));
  Type(*d, 1010, QStringLiteral("0002"));
  // The destination 0002 precedes the source 0001 in the frame.
  EXPECT_EQ(Display(*d), QStringLiteral("A5 5A 00 05 84 00 02 00 01"));

  // The free command goes as typed whatever the frame settings.
  Control<QCheckBox>(d.get(), 1016)->click();
  // With both frame boxes now checked, a built frame could change, but the typed bytes must not.
  Control<QCheckBox>(d.get(), 1018)->click();
  d->ShowPage(5);
  Type(*d, 1042, QStringLiteral("01 02 03"));
  EXPECT_EQ(Display(*d), QStringLiteral("01 02 03"));
  // A group of four digits is not accepted as hex bytes, so the display empties.
  Type(*d, 1042, QStringLiteral("01 0203"));
  EXPECT_EQ(Display(*d), QString());
}

TEST_F(AppDlgTest, CurvePageBuildsSamplesAndClearsChannels) {
  auto d = Make();
  d->ShowPage(7);
  Field<QCheckBox>(*d, 1050)->click();  // channel 2, beside channel 0
  Field<QRadioButton>(*d, 1058)->click();
  Type(*d, 1056, QStringLiteral("00 64 00 C8"));
  // Mask 05 is channels 0 and 2. The samples 0064 and 00C8 take four bytes, and with 91 and the
  // mask that makes length 6.
  EXPECT_EQ(Display(*d), QStringLiteral("A5 5A 00 06 91 05 00 64 00 C8"));

  // Unchecking both channels leaves mask 0, which the clear frame below carries as its last byte.
  Field<QCheckBox>(*d, 1048)->click();
  Field<QCheckBox>(*d, 1050)->click();
  Field<QPushButton>(*d, 1059)->click();
  const auto lines = LogLines(*d->LogWindow());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], std::make_pair(2, QStringLiteral("A5 5A 00 02 92 00")));  // port closed: not sent
  // The mask byte became 00 through the two clicks on the boxes; the clear frame itself did not
  // replace the command.
  EXPECT_EQ(Display(*d), QStringLiteral("A5 5A 00 06 91 00 00 64 00 C8"));
}

TEST_F(AppDlgTest, DateButtonSendsTheSevenClockRegisters) {
  auto d = Make();
  d->ShowPage(6);
  // The page builds no command of its own, so the display starts empty.
  EXPECT_EQ(Display(*d), QString());
  Field<QPushButton>(*d, 1047)->click();
  // 2024 is 0x07E8 and fills the first frame. Then come month 3, day 5, weekday 2 for Tuesday,
  // hour 14 = 0x0E, minute 7 and second 9, each in the next register.
  const std::vector<std::pair<int, QString>> expected{{2, "A5 5A 00 05 80 FF 03 07 E8"}, {2, "A5 5A 00 04 80 FF 04 03"},
                                                      {2, "A5 5A 00 04 80 FF 05 05"},    {2, "A5 5A 00 04 80 FF 06 02"},
                                                      {2, "A5 5A 00 04 80 FF 07 0E"},    {2, "A5 5A 00 04 80 FF 08 07"},
                                                      {2, "A5 5A 00 04 80 FF 09 09"}};
  EXPECT_EQ(LogLines(*d->LogWindow()), expected);
}

TEST_F(AppDlgTest, AddressFieldsFollowTheAddressBase) {
  auto d = Make();
  d->ShowPage(2);
  auto* address = Field<QLineEdit>(*d, 1028);
  EXPECT_EQ(address->placeholderText(), QStringLiteral("十六进制数，例如“FF00”"));
  // FFFF is refused as an address; FFFE is the highest one accepted.
  Type(*d, 1028, QStringLiteral("FFFF"));
  EXPECT_EQ(Display(*d), QString());
  Type(*d, 1028, QStringLiteral("FFFE"));
  EXPECT_EQ(Display(*d), QStringLiteral("A5 5A 00 03 82 FF FE"));
  // Switching to decimal rewrites the field from FFFE to 65534, the same address.
  Control<QCheckBox>(d.get(), 1045)->click();
  EXPECT_EQ(address->text(), QStringLiteral("65534"));
  EXPECT_EQ(address->placeholderText(), QStringLiteral("十进制数，例如“123”"));
  // 65535 is no valid address, so changing the base empties the field instead of converting it.
  Type(*d, 1028, QStringLiteral("65535"));
  Control<QCheckBox>(d.get(), 1045)->click();
  EXPECT_EQ(address->text(), QString());
}

TEST_F(AppDlgTest, SelectingAPageRebuildsFromItsFields) {
  auto d = Make();
  auto* tree = Control<QTreeWidget>(d.get(), 1000);
  ASSERT_EQ(tree->topLevelItemCount(), CAppDlg::kPages);
  EXPECT_EQ(tree->topLevelItem(3)->text(0), QStringLiteral("读连续寄存器(0x83)"));
  tree->setCurrentItem(tree->topLevelItem(2));
  Type(*d, 1028, QStringLiteral("0010"));
  tree->setCurrentItem(tree->topLevelItem(5));
  // The free-command page has no bytes yet, so the previous page's command must not linger.
  EXPECT_EQ(Display(*d), QString());
  tree->setCurrentItem(tree->topLevelItem(2));
  // The page kept its field, and its command is built anew from it.
  EXPECT_EQ(Display(*d), QStringLiteral("A5 5A 00 03 82 00 10"));
  CPageBase* shown = d->CurrentPage();
  // Selecting the item that is already current keeps the same page.
  tree->setCurrentItem(tree->topLevelItem(2));
  EXPECT_EQ(d->CurrentPage(), shown);
}

TEST_F(AppDlgTest, OpeningThePortAndSending) {
  auto d = Make();
  auto* port = Control<QComboBox>(d.get(), 1003);
  auto* open = Control<QPushButton>(d.get(), 1005);
  // Three failing attempts in turn: a blank name, a port that does not exist, and no baud rate.
  // The last shows that the rate is checked before the port is tried, since the bad port name is
  // still there.
  port->setEditText(QStringLiteral("  "));
  open->click();
  port->setEditText(QStringLiteral("/dev/no-such-port"));
  open->click();
  Control<QComboBox>(d.get(), 1004)->setCurrentIndex(-1);
  open->click();
  const QStringList expected{QStringLiteral("请选择或输入一个串口名称。"), QStringLiteral("打开串口失败。"),
                             QStringLiteral("请选择一个波特率。")};
  EXPECT_EQ(m_messages, expected);

  // Entry 3 is 9600 baud; with a rate selected again the port can be opened.
  Control<QComboBox>(d.get(), 1004)->setCurrentIndex(3);
  TestPty pty;
  Open(*d, pty);
  ASSERT_EQ(open->text(), QStringLiteral("关闭串口"));
  // While the port is open, its name cannot be changed.
  EXPECT_FALSE(port->isEnabled());
  EXPECT_FALSE(Control<QPushButton>(d.get(), 1008)->isEnabled());

  d->ShowPage(3);
  Type(*d, 1019, QStringLiteral("0010"));
  // A count of 0 gives no command, so sending stays disabled even though the port is open.
  Type(*d, 1020, QStringLiteral("0"));
  EXPECT_EQ(Display(*d), QString());
  EXPECT_FALSE(Control<QPushButton>(d.get(), 1007)->isEnabled());
  // The count field also takes the 0x prefix: 0x10 becomes the last frame byte 10.
  Type(*d, 1020, QStringLiteral("0x10"));
  EXPECT_EQ(Display(*d), QStringLiteral("A5 5A 00 04 83 00 10 10"));
  ASSERT_TRUE(Control<QPushButton>(d.get(), 1007)->isEnabled());
  Control<QPushButton>(d.get(), 1007)->click();
  // The other end of the terminal receives the eight bytes of the displayed frame.
  EXPECT_EQ(pty.Read(8), (std::vector<BYTE>{0xA5, 0x5A, 0x00, 0x04, 0x83, 0x00, 0x10, 0x10}));

  open->click();
  EXPECT_EQ(open->text(), QStringLiteral("打开串口"));
  EXPECT_TRUE(port->isEnabled());
  EXPECT_FALSE(Control<QPushButton>(d.get(), 1007)->isEnabled());
}

TEST_F(AppDlgTest, AHungUpPortReturnsTheDialogToClosed) {
  auto d = Make();
  auto pty = std::make_unique<TestPty>();
  Open(*d, *pty);
  auto* open = Control<QPushButton>(d.get(), 1005);
  ASSERT_EQ(open->text(), QStringLiteral("关闭串口"));
  // Destroying the pseudo-terminal hangs up the line under the open port.
  pty.reset();
  // The dialog learns of the hang-up while events are processed, so the test pumps them until the
  // button changes back.
  ASSERT_TRUE(PumpUntil([&] { return open->text() == QStringLiteral("打开串口"); }));
  EXPECT_TRUE(Control<QComboBox>(d.get(), 1003)->isEnabled());
}

TEST_F(AppDlgTest, ClosingWritesTheSettings) {
  {
    auto d = Make();
    // The spaces around the name are to be trimmed before it is stored.
    Control<QComboBox>(d.get(), 1003)->setEditText(QStringLiteral(" ttyUSB3 "));
    Control<QComboBox>(d.get(), 1004)->setCurrentIndex(3);
    Control<QLineEdit>(d.get(), 1009)->setText(QStringLiteral("11 22"));
    Control<QCheckBox>(d.get(), 1016)->click();
    Control<QCheckBox>(d.get(), 1018)->click();
    Control<QCheckBox>(d.get(), 1045)->click();
    // Closing through reject is what writes the settings; the block then destroys the dialog
    // before they are read back.
    d->reject();
  }
  const CPwSettings s = CPwSettings::Load();
  EXPECT_EQ(s.port, QStringLiteral("ttyUSB3"));
  EXPECT_EQ(s.baud, 9600);
  // The first typed byte 11 is the low byte and 22 the high byte, hence 0x2211.
  EXPECT_EQ(s.hdr, 0x2211);
  EXPECT_TRUE(s.crc);
  EXPECT_TRUE(s.littleEndian);
  EXPECT_FALSE(s.regAddrHexMode);
  // A second dialog must show what the first one stored.
  auto again = Make();
  EXPECT_EQ(Control<QLineEdit>(again.get(), 1009)->text(), QStringLiteral("11 22"));
  EXPECT_TRUE(Control<QCheckBox>(again.get(), 1016)->isChecked());
  EXPECT_EQ(Control<QComboBox>(again.get(), 1004)->currentText(), QStringLiteral("9600"));
}

TEST_F(AppDlgTest, FavouritesAreKeptInTheUsersCopy) {
  const QString user = FavoritesFile::UserPath();
  EXPECT_TRUE(user.startsWith(m_dir.path()));
  // Reading falls back to the installed file until a user copy exists; after the first save it
  // turns to that copy.
  EXPECT_EQ(FavoritesFile::ReadPath(), FavoritesFile::InstallPath());  // no user copy yet
  {
    auto d = Make();
    EXPECT_EQ(d->Favorites().GetCount(), 0);
    // With no command built there is nothing to add, so the button is disabled.
    EXPECT_FALSE(Control<QPushButton>(d.get(), 1006)->isEnabled());
    d->ShowPage(2);
    Type(*d, 1028, QStringLiteral("0010"));
    Control<QPushButton>(d.get(), 1006)->click();
    ASSERT_EQ(d->Favorites().GetCount(), 1);
    // The button gives a new favourite the delay 100.
    EXPECT_EQ(d->Favorites().Item(0).GetDelay(), 100u);
    EXPECT_EQ(d->FavoritesWindow()->GetItemCount(), 1);
    d->reject();
  }
  EXPECT_EQ(FavoritesFile::ReadPath(), user);
  {
    auto d = Make();
    ASSERT_EQ(d->Favorites().GetCount(), 1);
    EXPECT_EQ(d->Favorites().Item(0).GetPreview(), QStringLiteral("A5 5A 00 03 82 00 10"));
    // Loading the list must not mark it as modified.
    EXPECT_FALSE(d->Favorites().IsModified());
    // A copy that cannot be written is told at exit.
    ASSERT_TRUE(QFile::remove(user));
    // A folder in place of the file makes the write fail.
    ASSERT_TRUE(QDir().mkdir(user));
    // Marks the list as changed so that closing tries to save it.
    d->Favorites().SetModified();
    // Records the text without the fixture's check of the style.
    SetMsgBoxPresenter([this](const QString& text, UINT) {
      m_messages << text;
      return IDOK;
    });
    d->reject();
  }
  EXPECT_EQ(m_messages, QStringList{QStringLiteral("无法保存收藏指令文件“%1”。").arg(user)});
}

// A favourites file that is there but cannot be read is told at start-up,
// naming it; the list starts empty and the file is left as it is.
TEST_F(AppDlgTest, AFavouritesFileThatCannotBeReadIsToldAtStartUp) {
  const QString user = FavoritesFile::UserPath();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(user).absolutePath()));
  // Three unreadable contents and one valid empty list: broken XML, a wrong root and a missing
  // Items element are reported, an empty Items element is not.
  const struct {
    const char* what;
    QByteArray content;
    bool told;
  } cases[] = {
      {"cut off", "<?xml version=\"1.0\"?><Doc DefCmdDelay=\"100\"><Items><Item><Data>A55A", true},
      {"another root", "<Other><Items/></Other>", true},
      {"no items", "<Doc DefCmdDelay=\"100\"/>", true},
      {"readable", "<Doc DefCmdDelay=\"100\"><Items/></Doc>", false},
  };
  for (const auto& c : cases) {
    QFile file(user);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.content);
    file.close();
    QStringList told;
    UINT style = 0;
    // Replaces the fixture's presenter, which expects plain MB_OK, and keeps text and style for
    // this case alone.
    SetMsgBoxPresenter([&](const QString& text, UINT s) {
      told << text;
      style = s;
      return IDOK;
    });
    auto d = Make();
    EXPECT_EQ(d->Favorites().GetCount(), 0) << c.what;
    // The empty list after a failed read is not a change, so closing has no reason to overwrite
    // the file.
    EXPECT_FALSE(d->Favorites().IsModified()) << c.what;
    if (c.told) {
      EXPECT_EQ(told, QStringList{QStringLiteral("无法读取收藏指令文件“%1”，收藏列表为空。\n"
                                                 "如需保留该文件的内容，请在修改收藏列表之前备份该文件。")
                                      .arg(user)})
          << c.what;
      EXPECT_EQ(style, static_cast<UINT>(MB_OK | MB_ICONWARNING)) << c.what;
    } else {
      EXPECT_TRUE(told.isEmpty()) << c.what;
    }
    d->reject();
    // Read back after the dialog has closed, to show that its content survived.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), c.content) << c.what;
  }
}

// The message as the user sees it: the real box, grabbed and closed from its
// own event loop.
TEST_F(AppDlgTest, UnreadableFavouritesMessageGrab) {
  const QString user = FavoritesFile::UserPath();
  ASSERT_TRUE(QDir().mkpath(QFileInfo(user).absolutePath()));
  QFile file(user);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<Doc><Items>");
  file.close();
  // An empty presenter brings back the real message box, which blocks in its own event loop.
  SetMsgBoxPresenter({});
  bool grabbed = false;
  QObject guard;  // takes a timer still waiting with it when the test ends
  // Tries again on each pass of the event loop until the box is the active modal widget, then
  // checks the text, grabs the picture and accepts the box so that Make can return.
  std::function<void()> grab = [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      QTimer::singleShot(0, &guard, grab);  // the box is not up yet
      return;
    }
    EXPECT_TRUE(box->text().contains(user));
    grabbed = WriteGrab(*box, QStringLiteral("portwatch_favourites_unreadable"));
    box->accept();
  };
  // Must be queued before Make, which does not return while the box is open.
  QTimer::singleShot(0, &guard, grab);
  auto d = Make();
  EXPECT_TRUE(grabbed);
}

TEST_F(AppDlgTest, Grab) {
  auto d = Make();
  d->resize(900, 620);
  // One line for each log kind in use: sent, not sent, a received frame, and bytes outside a
  // frame.
  d->LogWindow()->AppendBytes(1, reinterpret_cast<const BYTE*>("\xA5\x5A\x00\x03\x82\x00\x10"), 7);
  d->LogWindow()->AppendBytes(2, reinterpret_cast<const BYTE*>("\xA5\x5A\x00\x03\x82\x00\x10"), 7);
  d->LogWindow()->AppendBytes(4, reinterpret_cast<const BYTE*>("\xA5\x5A\x00\x05\x82\x00\x10\x00\x07"), 9);
  d->LogWindow()->AppendBytes(6, reinterpret_cast<const BYTE*>("\x11\x22"), 2);
  d->Favorites().Add(reinterpret_cast<const BYTE*>("\xA5\x5A\x00\x03\x82\x00\x10"), 7, 100);
  d->Favorites().Add(reinterpret_cast<const BYTE*>("\xA5\x5A\x00\x03\x82\xFF\x00"), 7, 1000);
  d->Favorites().Item(1).SetChecked(true);
  auto* tree = Control<QTreeWidget>(d.get(), 1000);
  // A text that each page shows.
  const char* shown[] = {
      "数据：",  "数据：", "寄存器地址(&R)：", "寄存器数量(&N)：", "源寄存器地址(&S)：", "指令：", "更新彩屏日期和时间",
      "清除通道"};
  // Keeps the table in step with the pages: one expected text for each.
  static_assert(std::size(shown) == CAppDlg::kPages);
  for (int i = 0; i < CAppDlg::kPages; ++i) {
    // Selecting through the tree switches the page as a user would, and each page is grabbed under
    // its own number.
    tree->setCurrentItem(tree->topLevelItem(i));
    EXPECT_TRUE(GrabShows(*d, QStringLiteral("portwatch_page%1").arg(i), QString::fromUtf8(shown[i])));
  }
}

}  // namespace
