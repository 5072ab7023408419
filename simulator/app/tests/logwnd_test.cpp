// The log window's tags and context menu, and the log pane as the log manager's
// window: nothing is logged before it exists or after it is gone.
#include <QAction>
#include <QMenu>

#include "apptest.h"
#include "simapp/logpane.h"
#include "simapp/logwnd.h"

namespace {

using LogWndTest = SimAppTest;

// One line of every kind, as the simulator logs them.
void FillEveryKind(CLogMgr& log) {
  // Bytes three and four of a frame hold the count of the bytes after them: 00 03 stands before 82
  // 00 01, 00 05 before the five bytes of the reply, 00 02 before 85 00. The junk bytes lack the
  // A5 5A start.
  const BYTE frame[] = {0xA5, 0x5A, 0x00, 0x03, 0x82, 0x00, 0x01};
  const BYTE reply[] = {0xA5, 0x5A, 0x00, 0x05, 0x82, 0x00, 0x01, 0x0B, 0xB8};
  const BYTE junk[] = {0x11, 0x22, 0x33};
  const BYTE refused[] = {0xA5, 0x5A, 0x00, 0x02, 0x85, 0x00};
  log.LogText(LOG_NOTE, QStringLiteral("Unrecognized control in page id(3), control id(7)\r\n"));
  log.LogText(LOG_INFO, QStringLiteral("已加载工程。\r\n"));
  log.LogText(LOG_WARNING, QStringLiteral("寄存器地址(300)无效。\r\n"));
  log.LogText(LOG_ERROR, QStringLiteral("读取工程文件失败。\r\n"));
  log.LogBytes(LOG_RX, frame, sizeof frame);
  log.LogBytes(LOG_TX, reply, sizeof reply);
  log.LogBytes(LOG_RX_DISCARDED, junk, sizeof junk);
  log.LogBytes(LOG_RX_REFUSED, refused, sizeof refused);
}

TEST(LogWndTags, EachKindHasItsColours) {
  // The kinds are written as plain numbers, so renumbering the LOG_ constants shows up here. Kinds
  // 1 to 3 have a coloured tag without text; their text colour is therefore not compared below.
  const struct {
    int kind;
    const char* text;
    QColor background, color;
  } cases[] = {
      {1, "", QColor(0, 192, 0), Qt::white},   {2, "", QColor(255, 255, 0), Qt::black},
      {3, "", QColor(255, 0, 0), Qt::white},   {4, "Tx", QColor(0, 0, 255), Qt::white},
      {5, "Rx", QColor(0, 192, 0), Qt::white}, {6, "Rx", QColor(255, 255, 0), Qt::black},
      {7, "Rx", QColor(255, 0, 0), Qt::white},
  };
  for (const auto& c : cases) {
    CLogWnd::Tag tag;
    ASSERT_TRUE(CLogWnd::GetTag(c.kind, &tag)) << c.kind;
    EXPECT_EQ(tag.text, QString::fromLatin1(c.text)) << c.kind;
    EXPECT_EQ(tag.background, c.background) << c.kind;
    if (!tag.text.isEmpty()) {
      EXPECT_EQ(tag.color, c.color) << c.kind;
    }
  }
  // 0 and 8 are the neighbours of the valid range 1 to 7 and must get no tag.
  CLogWnd::Tag tag;
  EXPECT_FALSE(CLogWnd::GetTag(0, &tag));
  EXPECT_FALSE(CLogWnd::GetTag(8, &tag));
}

TEST_F(LogWndTest, TagsAreDrawnInFrontOfTheLines) {
  CLogMgr log;
  // The pane has to exist before the lines are logged, because a log manager without a window
  // drops them.
  CLogPane pane(log);
  pane.resize(520, 240);
  FillEveryKind(log);
  CLogWnd* wnd = pane.GetLogWnd();
  ASSERT_EQ(wnd->GetLineCount(), 8);
  EXPECT_EQ(wnd->GetLineText(5), QStringLiteral("A5 5A 00 05 82 00 01 0B B8"));
  EXPECT_EQ(wnd->GetLineKind(6), LOG_RX_DISCARDED);
  const int unit = wnd->GetSizeUnit();
  // The tag column is four units wide but never below 20 pixels: a unit of 4 gives 16 and is
  // raised to 20, a unit of 6 gives 24.
  EXPECT_EQ(wnd->GetUserAreaWidth(), 4 * unit <= 16 ? 20 : 4 * unit);

  ASSERT_TRUE(WriteGrab(pane, QStringLiteral("simulator_log_pane")));
  const QImage image = wnd->viewport()->grab().toImage();
  const int h = wnd->GetLineHeight();
  // One colour a line, in the order of FillEveryKind. The note has no tag, so its line starts with
  // the plain base colour.
  const QColor expected[] = {wnd->palette().color(QPalette::Base),
                             QColor(0, 192, 0),
                             QColor(255, 255, 0),
                             QColor(255, 0, 0),
                             QColor(0, 192, 0),
                             QColor(0, 0, 255),
                             QColor(255, 255, 0),
                             QColor(255, 0, 0)};
  for (int line = 0; line < 8; ++line) EXPECT_EQ(image.pixelColor(1, line * h + 1), expected[line]) << "line " << line;
}

TEST_F(LogWndTest, ClearIsGreyedOnAnEmptyLog) {
  CLogWnd wnd;
  // The action is a child of the menu and dies with it, so the menu is handed back together with
  // the pointer.
  auto clearAction = [&] {
    auto menu = wnd.CreatePopupMenu();
    EXPECT_EQ(menu->objectName(), QStringLiteral("LogPanePopup"));
    QAction* clear = menu->findChild<QAction*>(QString::number(ID_LOG_CLEAR));
    EXPECT_TRUE(clear);
    EXPECT_EQ(clear->text(), QStringLiteral("清空(&C)"));
    return std::make_pair(std::move(menu), clear);
  };
  EXPECT_FALSE(clearAction().second->isEnabled());
  wnd.AppendText(QStringLiteral("a\r\nb\r\n"), LOG_INFO);
  // The menu is built anew after the append, and the binding keeps it alive until the action has
  // been triggered.
  auto [menu, clear] = clearAction();
  ASSERT_TRUE(clear->isEnabled());
  clear->trigger();
  EXPECT_EQ(wnd.GetLineCount(), 0);
}

TEST_F(LogWndTest, NothingIsLoggedBeforeThePaneOrAfterItsWindow) {
  CLogMgr log;
  const BYTE bytes[] = {1, 2};
  log.LogText(LOG_INFO, QStringLiteral("early\r\n"));
  log.LogBytes(LOG_RX, bytes, 2);
  log.LogFormat(LOG_NOTE, QStringLiteral("%d\r\n"), 5);
  EXPECT_EQ(log.GetWindow(), nullptr);

  auto pane = std::make_unique<CLogPane>(log);
  CLogWnd* wnd = pane->GetLogWnd();
  log.LogText(LOG_INFO, QString());
  log.LogBytes(LOG_RX, bytes, 0);
  log.LogBytes(LOG_RX, nullptr, 2);
  EXPECT_EQ(wnd->GetLineCount(), 0) << "empty texts and byte strings are not logged";
  // This text breaks before its argument and does not end its line, so the next text continues
  // behind VRK999. Three calls therefore fill three lines: the message, the joined line and the
  // bytes.
  log.LogTextId(LOG_WARNING, IDS_NO_DEVICE_MODEL, QStringLiteral("VRK999"));
  log.LogFormat(LOG_NOTE, QStringLiteral("Error loading control in page id(%d), control id(%d)\r\n"), 2, 9);
  log.LogBytes(LOG_RX, bytes, 2);
  ASSERT_EQ(wnd->GetLineCount(), 3);
  EXPECT_EQ(wnd->GetLineText(0), QStringLiteral("该设备配置信息不存在。"));
  EXPECT_EQ(wnd->GetLineText(1), QStringLiteral("VRK999Error loading control in page id(2), control id(9)"));
  EXPECT_EQ(wnd->GetLineKind(2), LOG_RX);

  // The log manager outlives its window here. The pane's end must clear the manager's pointer, or
  // the two calls below would reach a destroyed window; wnd is dangling from here on.
  pane.reset();
  EXPECT_EQ(log.GetWindow(), nullptr);
  log.LogText(LOG_INFO, QStringLiteral("late\r\n"));  // dropped, the window is gone
  log.LogBytes(LOG_TX, bytes, 2);
}

TEST_F(LogWndTest, LongTextsAreCut) {
  CLogMgr log;
  CLogPane pane(log);
  // The 3000 characters must exceed kMaxText for the cut to show.
  log.LogFormat(LOG_NOTE, QStringLiteral("%s"), QString(3000, QLatin1Char('x')));
  ASSERT_EQ(pane.GetLogWnd()->GetLineCount(), 1);
  EXPECT_EQ(pane.GetLogWnd()->GetLineText(0).size(), CLogMgr::kMaxText);
}

}  // namespace
