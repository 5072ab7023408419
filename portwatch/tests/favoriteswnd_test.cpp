// The favourites window with its menu and dialogs, and the traffic log's menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "commlink.h"
#include "dlgcmddelay.h"
#include "dlgcmdedit.h"
#include "dlgcmdsend.h"
#include "favoritelist.h"
#include "favoriteswnd.h"
#include "grab.h"
#include "logmgr.h"
#include "logwnd.h"
#include "modalgrab.h"
#include "platform/msgbox.h"
#include "pwtest.h"
#include "qstringprint.h"
#include "testapp.h"
#include "uilib/filedialogs.h"

namespace {

using Bytes = std::vector<BYTE>;

// Joins a real list, link, log and favourites window, and replaces the modal parts with callbacks.
// Dialogs and message boxes are recorded and answered at once, so a menu command runs to its end
// without a user. Tests choose the answers through m_answerDialog and m_answer.
class FavoritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    // What the link logs goes through the manager to the log window, where tests read it. The log
    // window in turn gets the link and the list, which its own menu needs to resend a line or add
    // it to the favourites.
    m_logMgr.SetWindow(&m_log);
    m_link.SetLogMgr(&m_logMgr);
    m_log.SetTargets(&m_link, &m_list);
    m_wnd = std::make_unique<CFavoritesWnd>(nullptr, m_list, m_link);
    // Without an m_answerDialog the dialog counts as rejected and is not run, so a test that sets
    // none sees a cancelled command but still finds the title in m_dialogs.
    m_wnd->SetDialogRunner([this](QDialog& d) {
      m_dialogs << d.windowTitle();
      return m_answerDialog ? m_answerDialog(d) : int(QDialog::Rejected);
    });
    m_wnd->resize(360, 200);
    // This presenter is set through a free function and holds the fixture's pointer, so it would
    // outlive the fixture if TearDown did not clear it.
    SetMsgBoxPresenter([this](const QString& text, UINT style) {
      m_messages << text;
      m_styles.push_back(style);
      return m_answer;
    });
  }
  // The window goes before the list and the link it was built on, and the link is closed while the
  // log it writes to still exists.
  void TearDown() override {
    SetMsgBoxPresenter({});
    SetFileDialogPresenter({});
    m_wnd.reset();
    m_link.Close();
  }

  // The window is shown and its events are handled here so that the rows have a layout; RowPoint
  // and the clicks depend on visualRect.
  void Fill(std::initializer_list<Bytes> items) {
    for (const Bytes& b : items) m_list.Add(b.data(), static_cast<int>(b.size()), 100);
    m_wnd->show();
    QApplication::processEvents();
  }
  std::vector<int> Order() const {
    std::vector<int> order;
    for (int i = 0; i < m_list.GetCount(); ++i) order.push_back(m_list.Item(i).GetData()[0]);
    return order;
  }
  // Runs a command of the menu as it opens now; false when it is disabled.
  static bool Run(QMenu& menu, int id) {
    // An action's object name is its command number as text. A number that is not in the menu
    // gives false as well, just like a disabled one.
    QAction* a = menu.findChild<QAction*>(QString::number(id));
    if (!a || !a->isEnabled()) return false;
    a->trigger();
    return true;
  }
  // Builds a new menu for each call, so the enabled state matches the list and the selection at
  // that moment.
  bool Command(int id) { return Run(*m_wnd->CreatePopupMenu(), id); }
  // Aims at column 1 because a press in column 0 may hit the check box. dy shifts the point from
  // the middle of the row, which decides on which side of that row a drop lands.
  QPoint RowPoint(int row, int dy = 0) const {
    const QRect r = m_wnd->visualRect(m_wnd->model()->index(row, 1));
    return QPoint(r.left() + 20, r.top() + r.height() / 2 + dy);
  }
  void Drag(int row, QPoint to) {
    QTest::mousePress(m_wnd->viewport(), Qt::LeftButton, {}, RowPoint(row));
    QTest::mouseMove(m_wnd->viewport(), to);
    QTest::mouseRelease(m_wnd->viewport(), Qt::LeftButton, {}, to);
  }

  // Members are initialised in the order they are declared, and SetUp runs after all of them, so
  // this line must stay above m_log. The comma expression calls TestApp for its effect and stores
  // true.
  bool m_app = (TestApp(), true);  // before the first widget
  CLogWnd m_log;
  CLogMgr m_logMgr;
  CFavoriteList m_list;
  CCommLink m_link;
  std::unique_ptr<CFavoritesWnd> m_wnd;
  QStringList m_dialogs;
  std::function<int(QDialog&)> m_answerDialog;
  QStringList m_messages;
  std::vector<UINT> m_styles;
  int m_answer = IDOK;
};

TEST_F(FavoritesTest, ShowsIndexPreviewAndDelay) {
  Fill({{0xA5, 0x5A, 0x00, 0x03, 0x82, 0xFF, 0x00}});
  const QAbstractItemModel* model = m_wnd->model();
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("指令"));
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("延时"));
  // The shown number starts at 1 while rows start at 0. The check state belongs to this same
  // column.
  EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("1"));
  EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("A5 5A 00 03 82 FF 00"));
  EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("100"));
  EXPECT_EQ(model->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(FavoritesTest, DraggingReordersTheList) {
  Fill({{0}, {1}, {2}});
  m_list.SetModified(false);
  Drag(0, RowPoint(1));  // onto the row below: stays
  EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(m_list.IsModified());
  Drag(0, RowPoint(2, 4));  // below the middle of the last row: the end
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 0}));
  // The selection follows the moved favourite to its new row instead of staying at row 0.
  EXPECT_EQ(m_wnd->GetFirstSelected(), 2);
}

TEST_F(FavoritesTest, ClickingTheCheckBoxTogglesIt) {
  Fill({{0}, {1}});
  m_list.SetModified(false);
  const QRect r = m_wnd->visualRect(m_wnd->model()->index(1, 0));
  // Ten pixels from the left edge of column 0 is taken to be inside the box; a style with another
  // indent would need another offset.
  const QPoint box(r.left() + 10, r.center().y());
  QTest::mouseClick(m_wnd->viewport(), Qt::LeftButton, {}, box);
  EXPECT_TRUE(m_list.Item(1).IsChecked());
  EXPECT_FALSE(m_list.Item(0).IsChecked());
  EXPECT_TRUE(m_list.IsModified());
  QTest::mouseClick(m_wnd->viewport(), Qt::LeftButton, {}, box);
  EXPECT_FALSE(m_list.Item(1).IsChecked());
}

TEST_F(FavoritesTest, OneFavouriteCannotBeDragged) {
  Fill({{0}});
  // The steps of Drag are spelled out because IsDragging has to be asked while the button is still
  // down.
  QTest::mousePress(m_wnd->viewport(), Qt::LeftButton, {}, RowPoint(0));
  QTest::mouseMove(m_wnd->viewport(), RowPoint(0, 8));
  EXPECT_FALSE(m_wnd->IsDragging());
  QTest::mouseRelease(m_wnd->viewport(), Qt::LeftButton, {}, RowPoint(0, 8));
}

TEST_F(FavoritesTest, MenuCommandsAreEnabledByTheListState) {
  // With an empty list just adding, the default delay and importing make sense, since none of them
  // needs an existing item.
  const int always[] = {32813, 32821, 32829};
  auto enabled = [this] {
    std::vector<int> ids;
    auto menu = m_wnd->CreatePopupMenu();
    for (QAction* a : menu->actions())
      if (!a->isSeparator() && a->isEnabled()) ids.push_back(a->data().toInt());
    // Sorted, so the test does not depend on the order of the commands in the menu.
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  EXPECT_EQ(enabled(), std::vector<int>(std::begin(always), std::end(always)));
  Fill({{0}, {1}});
  m_list.Item(0).SetChecked(true);
  m_wnd->SelectItem(0);
  // Selected first item, one checked, one not: everything but up and top.
  EXPECT_EQ(enabled(), (std::vector<int>{32796, 32798, 32799, 32800, 32802, 32804, 32805, 32806, 32807, 32808,
                                         32811, 32813, 32814, 32815, 32821, 32822, 32823, 32825, 32828, 32829}));
}

TEST_F(FavoritesTest, MovesChecksAndSends) {
  Fill({{0}, {1}, {2}, {3}});
  // Each move command acts on the selected row, and the selection travels with the item. That is
  // why down, bottom and top can follow one another here without selecting again: item 1 goes to
  // rows 2, 3 and 0.
  m_wnd->SelectItem(1);
  ASSERT_TRUE(Command(32802));  // down
  EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1, 3}));
  EXPECT_EQ(m_wnd->GetFirstSelected(), 2);
  ASSERT_TRUE(Command(32804));  // bottom
  EXPECT_EQ(Order(), (std::vector<int>{0, 2, 3, 1}));
  ASSERT_TRUE(Command(32803));  // top
  EXPECT_EQ(Order(), (std::vector<int>{1, 0, 2, 3}));
  EXPECT_EQ(m_wnd->GetFirstSelected(), 0);
  m_wnd->SelectItem(2);
  ASSERT_TRUE(Command(32801));  // up
  EXPECT_EQ(Order(), (std::vector<int>{1, 2, 0, 3}));

  // Space toggles the selected row, which is row 1 after the move up.
  QTest::keyClick(m_wnd.get(), Qt::Key_Space);
  EXPECT_TRUE(m_list.Item(1).IsChecked());
  // Inverts the checks: one of four was checked, so three are checked afterwards and row 1 no
  // longer is. Command 32806 then clears them.
  ASSERT_TRUE(Command(32807));
  EXPECT_EQ(m_list.CountChecked(), 3);
  EXPECT_FALSE(m_list.Item(1).IsChecked());
  ASSERT_TRUE(Command(32806));
  EXPECT_EQ(m_list.CountChecked(), 0);

  m_wnd->SelectItem(3);
  QTest::keyClick(m_wnd.get(), Qt::Key_Return);  // the port is closed: logged as not sent
  ASSERT_TRUE(Command(32796));
  // Return and the send command each leave one line, and kind 2 marks bytes that were not sent.
  EXPECT_EQ(LogLines(m_log), (std::vector<std::pair<int, QString>>{{2, "03"}, {2, "03"}}));
  ASSERT_TRUE(Command(32798));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("03"));
}

TEST_F(FavoritesTest, QuestionsGuardTheRemovals) {
  Fill({{0}, {1}, {2}, {3}});
  m_list.Item(0).SetChecked(true);
  m_list.Item(1).SetChecked(true);
  // MB_DEFBUTTON2 makes Cancel the default, so pressing Enter without reading does not delete
  // anything.
  const UINT question = MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2;
  m_answer = IDCANCEL;
  // Command returns true because the entry was enabled and ran; that the removal was refused shows
  // in the count, which stays 4.
  ASSERT_TRUE(Command(32814));
  ASSERT_TRUE(Command(32815));
  ASSERT_TRUE(Command(32800));
  EXPECT_EQ(m_list.GetCount(), 4);
  const QStringList asked{QStringLiteral("确实要删除这些【已勾选】的指令吗？"),
                          QStringLiteral("确实要删除这些【未勾选】的指令吗？"),
                          QStringLiteral("确认要删除全部收藏指令吗？")};
  EXPECT_EQ(m_messages, asked);
  EXPECT_EQ(m_styles, (std::vector<UINT>{question, question, question}));

  m_answer = IDOK;
  ASSERT_TRUE(Command(32814));
  EXPECT_EQ(Order(), (std::vector<int>{2, 3}));
  // Row 0 now holds the item with byte 2, so removing the unchecked ones takes away byte 3.
  m_list.Item(0).SetChecked(true);
  ASSERT_TRUE(Command(32815));
  EXPECT_EQ(Order(), (std::vector<int>{2}));
  ASSERT_TRUE(Command(32800));
  EXPECT_EQ(m_list.GetCount(), 0);
}

// The real question box, as the user sees it: Qt's buttons in Chinese.
TEST_F(FavoritesTest, TheQuestionBoxSpeaksChinese) {
  Fill({{0}, {1}});
  // An empty presenter brings back the real modal box, which would wait for a user. The helper
  // below therefore gets the command as a callback and rejects the box that it opens.
  SetMsgBoxPresenter({});
  const QStringList buttons =
      GrabAndRejectModal([this] { ASSERT_TRUE(Command(32800)); }, QStringLiteral("portwatch_question_box"));
  EXPECT_EQ(buttons, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
  EXPECT_EQ(m_list.GetCount(), 2);  // cancelled
}

TEST_F(FavoritesTest, SendingCheckedWithNoneCheckedOpensNothing) {
  Fill({{0}, {1}});
  // The command is enabled with nothing checked, so the check happens when it runs: a message
  // appears and no dialog is made. Once an item is checked, the dialog's title reaches the runner.
  ASSERT_TRUE(Command(32808));
  EXPECT_EQ(m_messages, QStringList{QStringLiteral("没有指令可发送，请勾选一些指令再试。")});
  EXPECT_EQ(m_styles, std::vector<UINT>{MB_OK | MB_ICONINFORMATION});
  EXPECT_TRUE(m_dialogs.isEmpty());
  m_list.Item(1).SetChecked(true);
  ASSERT_TRUE(Command(32808));
  EXPECT_EQ(m_dialogs, QStringList{QStringLiteral("循环发送收藏指令")});
}

TEST_F(FavoritesTest, EditorRefusesBadDelaysAndData) {
  // Both ends of the delay range are accepted. A line break separates bytes as well as a space
  // does, but blank text and two bytes written together are refused.
  const struct {
    const char* delay;
    const char* data;
    bool accepted;
    const char* message;
  } cases[] = {
      {"9", "01", false, "延时数值错误，有效数值是[10-10000]毫秒。"},
      {"10001", "01", false, "延时数值错误，有效数值是[10-10000]毫秒。"},
      {"x", "01", false, "延时数值错误，有效数值是[10-10000]毫秒。"},
      {"10", "01", true, nullptr},
      {"10000", "01 1A\nFF", true, nullptr},
      {"100", "  ", false, "数据转换错误，请输入十六进制字节形式的数据，两个字节之间用空白分隔，例如“01 1A FF”。"},
      {"100", "01 0203", false, "数据转换错误，请输入十六进制字节形式的数据，两个字节之间用空白分隔，例如“01 1A FF”。"},
  };
  for (const auto& c : cases) {
    // Messages pile up in the fixture, and each case compares the whole list, so it has to start
    // empty.
    m_messages.clear();
    CDlgCmdEdit dlg(nullptr, 100, {});
    dlg.findChild<QLineEdit*>(QStringLiteral("1036"))->setText(QString::fromUtf8(c.delay));
    dlg.findChild<QPlainTextEdit*>(QStringLiteral("1035"))->setPlainText(QString::fromUtf8(c.data));
    // On bad input accept shows its message and returns without closing, so the result does not
    // become Accepted. The fields are found by object names that are numbers: 1036 is the delay,
    // 1035 the data.
    dlg.accept();
    EXPECT_EQ(dlg.result() == QDialog::Accepted, c.accepted) << c.delay << " " << c.data;
    EXPECT_EQ(m_messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.delay;
    if (c.accepted) {
      EXPECT_EQ(dlg.GetDelay(), std::stoul(c.delay));
    }
  }
}

TEST_F(FavoritesTest, EditorShowsSixteenBytesALine) {
  Bytes b(17);
  for (int i = 0; i < 17; ++i) b[i] = static_cast<BYTE>(i);
  EXPECT_EQ(CDlgCmdEdit::FormatLines(b), QStringLiteral("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n10"));
  // The line break follows the sixteenth byte even when no byte comes after it, so the text of
  // exactly 16 bytes ends in a break.
  EXPECT_EQ(CDlgCmdEdit::FormatLines(Bytes(b.begin(), b.begin() + 16)).right(3), QStringLiteral("0F\n"));
}

TEST_F(FavoritesTest, EditAndInsertThroughTheEditor) {
  Fill({{0x01}});
  // The same answer serves editing and inserting. It goes through the dialog's own accept, so its
  // checks run and its result is what the command sees.
  m_answerDialog = [](QDialog& d) {
    d.findChild<QLineEdit*>(QStringLiteral("1036"))->setText(QStringLiteral("250"));
    d.findChild<QPlainTextEdit*>(QStringLiteral("1035"))->setPlainText(QStringLiteral("0A 0B"));
    d.accept();
    return d.result();
  };
  m_wnd->SelectItem(0);
  m_list.SetModified(false);
  ASSERT_TRUE(Command(32811));
  EXPECT_EQ(m_list.Item(0).GetData(), (Bytes{0x0A, 0x0B}));
  EXPECT_EQ(m_list.Item(0).GetDelay(), 250u);
  EXPECT_TRUE(m_list.IsModified());
  m_list.SetModified(false);
  ASSERT_TRUE(Command(32811));  // the same again: nothing changes
  EXPECT_FALSE(m_list.IsModified());
  // Inserting adds a second item behind the existing one, filled from the editor.
  ASSERT_TRUE(Command(32813));
  ASSERT_EQ(m_list.GetCount(), 2);
  EXPECT_EQ(m_list.Item(1).GetData(), (Bytes{0x0A, 0x0B}));
  EXPECT_EQ(m_dialogs, (QStringList{"指令编辑", "指令编辑", "指令编辑"}));
}

TEST_F(FavoritesTest, DelayCommands) {
  Fill({{0}, {1}, {2}});
  m_list.Item(1).SetChecked(true);
  QString typed;
  // typed is captured by reference, so each command below enters the value assigned just before
  // it.
  m_answerDialog = [&typed](QDialog& d) {
    d.findChild<QLineEdit*>(QStringLiteral("1046"))->setText(typed);
    d.accept();
    return d.result();
  };
  typed = QStringLiteral("5");
  // 5 is below the range: the message appears, the dialog is not accepted and the delays stay at
  // 100.
  ASSERT_TRUE(Command(32822));
  EXPECT_EQ(m_messages, QStringList{QStringLiteral("请输入有效的延时数值，有效数值是[10-10000]毫秒。")});
  EXPECT_EQ(m_list.Item(0).GetDelay(), 100u);
  typed = QStringLiteral("300");
  // 32823 changes the checked items and 32825 the unchecked ones, so item 1 gets 300 and the other
  // two 400. Further down, 32821 sets the list's default and 32822 changes every item.
  ASSERT_TRUE(Command(32823));
  typed = QStringLiteral("400");
  ASSERT_TRUE(Command(32825));
  EXPECT_EQ(m_list.Item(0).GetDelay(), 400u);
  EXPECT_EQ(m_list.Item(1).GetDelay(), 300u);
  EXPECT_EQ(m_list.Item(2).GetDelay(), 400u);
  typed = QStringLiteral("10000");
  m_list.SetModified(false);
  ASSERT_TRUE(Command(32821));
  EXPECT_EQ(m_list.GetDefaultDelay(), 10000u);
  EXPECT_TRUE(m_list.IsModified());
  typed = QStringLiteral("10");
  ASSERT_TRUE(Command(32822));
  EXPECT_EQ(m_list.Item(1).GetDelay(), 10u);
}

TEST_F(FavoritesTest, ExportAndImport) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("mine.vrkfav"));
  QStringList answer{path};
  std::vector<CFileDialogRequest> requests;
  // The callback refers to locals of this test, so changing answer changes what the next dialog
  // returns. TearDown drops the callback before another test can call it.
  SetFileDialogPresenter([&](const CFileDialogRequest& r) {
    requests.push_back(r);
    return answer;
  });
  Fill({{0x11}, {0x22}});
  ASSERT_TRUE(Command(32828));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].mode, CFileDialogRequest::SaveFile);
  EXPECT_EQ(requests[0].fileName, QStringLiteral("portwatch.vrkfav"));
  EXPECT_EQ(requests[0].defaultSuffix, QStringLiteral("vrkfav"));
  EXPECT_TRUE(requests[0].confirmOverwrite);

  // Emptied first, so the items found after the import can only come from the file.
  m_list.RemoveAll();
  m_list.SetModified(false);
  ASSERT_TRUE(Command(32829));
  EXPECT_EQ(Order(), (std::vector<int>{0x11, 0x22}));
  // CFavoriteList::Load leaves the flag clear; the import command has to raise it itself.
  EXPECT_TRUE(m_list.IsModified());
  EXPECT_EQ(m_wnd->GetItemCount(), 2);

  // An unreadable file leaves the list and its flag, and says so.
  QFile bad(dir.filePath(QStringLiteral("bad.vrkfav")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("<Doc><Items>");
  // Closing flushes the broken text, so the import reads it from the file.
  bad.close();
  answer = QStringList{bad.fileName()};
  m_list.SetModified(false);
  ASSERT_TRUE(Command(32829));
  EXPECT_EQ(Order(), (std::vector<int>{0x11, 0x22}));
  EXPECT_FALSE(m_list.IsModified());
  EXPECT_EQ(m_messages, QStringList{QStringLiteral("无法读取收藏指令文件“%1”。").arg(bad.fileName())});

  // A failed export is told too.
  answer = QStringList{dir.filePath(QStringLiteral("no/such/folder/x.vrkfav"))};
  ASSERT_TRUE(Command(32828));
  // The first message is the one from the failed import above.
  EXPECT_EQ(m_messages.size(), 2);
}

TEST_F(FavoritesTest, LogMenuResendsCopiesAddsAndClears) {
  // The link opens the slave end of the pseudo-terminal, and pty.Read returns what the link wrote
  // to it, so a resend can be checked byte by byte.
  TestPty pty;
  ASSERT_TRUE(m_link.Start(pty.SlavePath(), 9600));
  const BYTE junk[] = {0x11, 0x22, 0xA5};
  m_log.AppendBytes(LOG_KIND_RX_JUNK, junk, 3);
  // Kind 0 is plain text without bytes behind it, which matters further down when the add command
  // meets this line.
  m_log.AppendText(QStringLiteral("串口已关闭。\r\n"), 0);
  auto run = [this](int id) { return Run(*m_log.CreatePopupMenu(), id); };
  EXPECT_FALSE(run(32772));  // no current line
  m_log.SetCurLine(0);
  ASSERT_TRUE(run(32772));
  EXPECT_EQ(pty.Read(3), (Bytes{0x11, 0x22, 0xA5}));
  ASSERT_TRUE(run(32773));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("11 22 A5"));
  ASSERT_TRUE(run(32774));
  ASSERT_EQ(m_list.GetCount(), 1);
  EXPECT_EQ(m_list.Item(0).GetData(), (Bytes{0x11, 0x22, 0xA5}));
  // A line has no delay of its own; the new favourite gets 100.
  EXPECT_EQ(m_list.Item(0).GetDelay(), 100u);
  m_log.SetCurLine(1);
  ASSERT_EQ(m_log.GetLineKind(1), 0);
  ASSERT_TRUE(run(32774));  // a text line: nothing added
  EXPECT_EQ(m_list.GetCount(), 1);
  ASSERT_TRUE(run(32775));
  EXPECT_EQ(m_log.GetLineCount(), 0);
}

// A link that logs for hours pushes the oldest lines out of the log; the menu
// still acts on the line the user chose, and on nothing once that line is gone.
TEST_F(FavoritesTest, LogMenuKeepsItsLineWhileOldLinesGo) {
  // Spreads the frame number over three bytes, highest first, so every line has its own text:
  // frame 5 reads 00 00 05.
  const auto logFrame = [this](int i) {
    const BYTE bytes[] = {static_cast<BYTE>(i >> 16), static_cast<BYTE>(i >> 8), static_cast<BYTE>(i)};
    m_logMgr.LogBytes(LOG_KIND_RX, bytes, 3);
  };
  constexpr int kMax = CLogWnd::kMaxLines;
  for (int i = 0; i < kMax; ++i) logFrame(i);
  // The log is full now, so each further frame pushes out the oldest line.
  m_log.SetCurLine(5);
  auto menu = m_log.CreatePopupMenu();
  // Frames 0 to 2 go, and the chosen frame moves from row 5 to row 2. A menu that had stored the
  // row number would copy frame 8 instead.
  for (int i = kMax; i < kMax + 3; ++i) logFrame(i);  // while the menu is open
  ASSERT_TRUE(Run(*menu, 32773));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("00 00 05"));
  ASSERT_TRUE(Run(*m_log.CreatePopupMenu(), 32774));
  ASSERT_EQ(m_list.GetCount(), 1);
  EXPECT_EQ(m_list.Item(0).GetData(), (Bytes{0x00, 0x00, 0x05}));
  // Frames 3 to 5 go, so frame 6 becomes the first line. With the chosen line gone, the copy
  // command must be disabled rather than act on the line that took its place.
  for (int i = kMax + 3; i < kMax + 6; ++i) logFrame(i);  // the chosen line goes
  EXPECT_EQ(m_log.GetLineText(0), QStringLiteral("00 00 06"));
  EXPECT_FALSE(Run(*m_log.CreatePopupMenu(), 32773));
}

TEST_F(FavoritesTest, TheCycleSendsCheckedFavouritesUntilStopped) {
  TestPty pty;
  ASSERT_TRUE(m_link.Start(pty.SlavePath(), 115200));
  // If the unchecked item were sent, its 0xEE would shift the reads below, which expect a and b in
  // turn.
  const Bytes a{0xA1, 0x01}, skipped{0xEE}, b{0xB2, 0x02};
  m_list.Add(a.data(), 2, 100);
  m_list.Add(skipped.data(), 1, 100);
  m_list.Add(b.data(), 2, 100);
  m_list.Item(0).SetChecked(true);
  m_list.Item(2).SetChecked(true);
  CDlgCmdSend dlg(nullptr, m_list, m_link);
  // The test needs the dialog's own timer to see whether a further step is pending, and requires
  // exactly one so that it watches the right one.
  const QList<QTimer*> timers = dlg.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(timers.size(), 1);
  dlg.open();
  // The log line of b comes on the send itself, 100 ms before the next step can:
  // from then on the second round ends in a delay that no machine gets through.
  ASSERT_TRUE(PumpUntil([&] { return m_log.GetLineCount() == 2; }));
  // 3600000 ms is one hour. The new delay takes effect after the second b, so four log lines mean
  // two complete rounds and then a standstill.
  m_list.Item(2).SetDelay(3600000);
  ASSERT_TRUE(PumpUntil([&] { return m_log.GetLineCount() == 4; }));
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(pty.Read(2), a) << round;
    EXPECT_EQ(pty.Read(2), b) << round;
  }
  EXPECT_TRUE(timers[0]->isActive());  // the delay after b
  // The button named 2 ends the cycle. The dialog closes as accepted, and its timer must stop with
  // it, or a send could follow after the window is gone.
  dlg.findChild<QPushButton*>(QStringLiteral("2"))->click();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(timers[0]->isActive());  // nothing more is sent
  EXPECT_EQ(m_log.GetLineCount(), 4);
}

TEST_F(FavoritesTest, Grab) {
  Fill({{0xA5, 0x5A, 0x00, 0x03, 0x82, 0xFF, 0x00}, {0xA5, 0x5A, 0x00, 0x05, 0x80, 0x00, 0x10, 0x01, 0x02}, {0x01}});
  // Forty bytes are more than a preview can hold, so the list shows this row cut short; the editor
  // further down shows the same bytes in lines of sixteen.
  std::vector<BYTE> longer(40, 0x5A);
  m_list.Add(longer.data(), 40, 1000);
  m_list.Item(1).SetChecked(true);
  m_wnd->SelectItem(1);
  EXPECT_TRUE(GrabShows(*m_wnd, QStringLiteral("portwatch_favourites"), QStringLiteral("A5 5A 00 05 80 00 10 01 02")));
  auto menu = m_wnd->CreatePopupMenu();
  EXPECT_TRUE(
      GrabShows(*menu, QStringLiteral("portwatch_favourites_menu"), QStringLiteral("发送这条指令(双击或按回车)")));
  // Closes the popup before the next window is grabbed.
  menu->hide();
  CDlgCmdEdit edit(nullptr, 100, longer);
  EXPECT_TRUE(GrabShows(edit, QStringLiteral("portwatch_cmdedit"),
                        QStringLiteral("5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A 5A")));
  CDlgCmdDelay delay(nullptr, 100, 10, 10000);
  EXPECT_TRUE(GrabShows(delay, QStringLiteral("portwatch_cmddelay"), QStringLiteral("延时（毫秒）：")));
  CDlgCmdSend send(nullptr, m_list, m_link);  // the port is closed: what it sends is logged as not sent
  EXPECT_TRUE(GrabShows(send, QStringLiteral("portwatch_cmdsend"), QStringLiteral("正在发送指令...")));
  // Ends the cycle, so no further sends are logged while the log menu is being built.
  send.reject();
  m_log.SetCurLine(0);
  auto logMenu = m_log.CreatePopupMenu();
  EXPECT_TRUE(GrabShows(*logMenu, QStringLiteral("portwatch_log_menu"), QStringLiteral("添加到收藏列表(&F)")));
  logMenu->hide();
}

}  // namespace
