// Menus 101 and 102, the four toolbars, the prompts and the pictures.
#include <QMenu>
#include <QMenuBar>

#include "frametest.h"
#include "grab.h"
#include "platform/strtable.h"
#include "shellframe/cmdids.h"
#include "shellframe/dlgabout.h"
#include "shellframe/mytoolbar.h"

#include <QTest>

namespace {

// A pop-up as the user sees it: ids, "-" for a separator, "R" for the
// recent-project sub-menu.
QString Layout(QMenu* menu) {
  QStringList items;
  for (QAction* action : menu->actions()) {
    // Separators are tested first. After that, an action with a sub-menu of whatever kind becomes
    // "R", and the rest give the number stored in their data.
    if (action->isSeparator())
      items << QStringLiteral("-");
    else if (action->menu())
      items << QStringLiteral("R");
    else
      items << QString::number(action->data().toUInt());
  }
  return items.join(QLatin1Char(' '));
}

// Gives one string per top-level menu, in bar order. An entry of the menu bar must have a menu,
// since Layout follows the pointer.
QStringList Layouts(CAppFrame& frame) {
  QStringList menus;
  for (QAction* action : frame.menuBar()->actions()) menus << Layout(action->menu());
  return menus;
}

// Writes toolbar ids in the notation that Layout uses for menus; an id of 0 stands for a
// separator.
QString Join(const std::vector<UINT>& ids) {
  QStringList items;
  for (UINT id : ids) items << (id ? QString::number(id) : QStringLiteral("-"));
  return items.join(QLatin1Char(' '));
}

}  // namespace

// The bar has five menus without a project and eight with one, so the layouts are read afresh
// after opening. The comparison is exact: order, separators and even a separator at the end of a
// menu count.
TEST_F(FrameTest, MenusHoldTheirCommandsInOrder) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  EXPECT_EQ(Layouts(Frame()), (QStringList{
                                  "10051 10052 - R - 57665",
                                  "20113",
                                  "10062 10061",
                                  "20128 - 20126 - 20142",
                                  "10401",
                              }));
  ASSERT_TRUE(Project().OpenPath(path));
  EXPECT_EQ(Layouts(Frame()),
            (QStringList{
                "10051 10052 10054 10055 - 10053 - R - 57665",
                "57643 57644 - 57632 57635 57634 57637 - 57642 - 10102 20150 - 10100",
                "20107 20108 20109 20112 20111 - 10124 10125 10126 10127 10128 10123 - 10121 10122 - 20113",
                "10203 - 10204 10205 10206 10207 10208 10209 10210 - 10211 10212 10229 - 10213 10214 20232 - 10216 "
                "10215 10217 10218 10220 10219 20148 10225 10226 10227 - 10231 10221 - 10223 20144 - 10222 10224 "
                "10228 10230 20146",
                "10300 10301 10302 10303 - 10304 10305 10306 10307 10308 10309 10310 10311 - 10312 10313 10314 - "
                "10315 10316 - 10201 10202 -",
                "10060 - 10062 10061 - 10066 - 10063 10064 - 10065 - 20158",
                "20128 - 20126 - 20142",
                "10401",
            }));
  // Fetched after the project is open, because the position depends on it. The recent-project
  // sub-menu is at index 7 here, counting separators, but at index 3 without a project.
  QMenu* file = Frame().menuBar()->actions()[0]->menu();
  EXPECT_EQ(file->actions()[7]->menu()->title(), QStringLiteral("最近的工程(&J)"));
}

TEST_F(FrameTest, ToolbarsHoldTheirButtons) {
  ASSERT_TRUE(Start());
  const std::pair<UINT, const char*> bars[] = {
      {ID_BAR_STD,
       "10051 10052 10054 10053 - 57643 57644 - 57632 57635 57634 57637 - 10102 20150 - 10060 10062 10061 - 10066 "
       "10065"},
      {ID_BAR_OBJS,
       "10203 - 10204 10205 10206 10207 10208 10209 10210 - 10211 10212 10229 - 10213 10214 20232 - 10215 10216 "
       "10217 10218 10220 10219 20148 10225 - 10226 10227 - 10221 10231 - 10223 20144 - 10222 10224 10228 10230 "
       "20146"},
      {ID_BAR_LAYOUT,
       "10300 10301 10302 10303 - 10304 10305 10306 10307 10308 10309 10310 10311 - 10312 10313 10314 - 10315 - "
       "10201 10202"},
      {ID_BAR_TOOLS, "20128 - 20126 - 20142"},
  };
  for (const auto& [id, buttons] : bars) {
    CMyToolBar* bar = Frame().GetToolBar(id);
    ASSERT_NE(bar, nullptr) << id;
    EXPECT_EQ(Join(bar->GetButtonIds()), QString::fromLatin1(buttons)) << id;
  }
  // Strips may hold more pictures than their bar has buttons. Strip 200 matches its 17 buttons,
  // while strip 201 has 37 pictures for 33 buttons, strip 202 has 24 for 18 and strip 203 has 4
  // for 3.
  EXPECT_EQ(CMyToolBar::StripImageCount(200), 17);
  EXPECT_EQ(CMyToolBar::StripImageCount(201), 37);
  EXPECT_EQ(CMyToolBar::StripImageCount(202), 24);
  EXPECT_EQ(CMyToolBar::StripImageCount(203), 4);
  EXPECT_EQ(Frame().GetToolBar(ID_BAR_STD)->windowTitle(), QStringLiteral("标准工具栏"));
}

// A command's string holds the status text and the tooltip with a line break between them. Joining
// the two parts again must give the loaded string exactly, so a command added without such a
// string fails here.
TEST_F(FrameTest, EveryCommandHasAPromptAndTooltip) {
  ASSERT_TRUE(Start());
  for (UINT id : Frame().GetCommandIds()) {
    const QString prompt = LoadStr(id);
    EXPECT_TRUE(prompt.contains(QLatin1Char('\n'))) << id;
    QAction* action = Frame().GetCommand(id);
    EXPECT_EQ(action->statusTip() + QLatin1Char('\n') + action->toolTip(), prompt) << id;
    EXPECT_EQ(action->objectName(), QString::number(id));
  }
  // The whole range of recent-project ids shares one prompt, checked with both ends included.
  for (UINT id = ID_RECENT_FIRST; id <= ID_RECENT_LAST; ++id) EXPECT_EQ(LoadStr(id), QStringLiteral("打开此工程"));
  EXPECT_EQ(Frame().GetCommand(ID_SAVE_PROJECT)->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(Frame().GetCommand(ID_EDIT_UNDO)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
  EXPECT_TRUE(Frame().GetCommand(57632)->shortcut().isEmpty());  // the view's own Delete key
}

TEST_F(FrameTest, CompilePictureShowsBesideItsMenuItem) {
  ASSERT_TRUE(Start());
  QAction* compile = Frame().GetCommand(ID_COMPILE);
  EXPECT_EQ(compile->text(), QStringLiteral("编译工程(&C)..."));
  // Both pictures are brought to the same pixel format, because QImage counts images of different
  // formats as unequal.
  const QImage shown = compile->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
  const QImage strip = CMyToolBar::StripImage(200, 12).toImage().convertToFormat(QImage::Format_ARGB32);
  // Two null images would compare equal, so the strip picture must be shown to exist before the
  // comparison means anything.
  ASSERT_FALSE(strip.isNull());
  // Index 12 is the thirteenth picture of strip 200. Reordering that strip therefore breaks this
  // check.
  EXPECT_EQ(shown, strip);
}

TEST_F(FrameTest, ContactWindowClosesOnALeftClick) {
  ASSERT_TRUE(Start());
  CDlgAbout dlg(&Frame());
  EXPECT_TRUE(WriteGrab(dlg, QStringLiteral("designer_contact")));
  // A right click at the same spot comes first, to show that the button matters and not the
  // position.
  QTest::mouseClick(&dlg, Qt::RightButton, Qt::NoModifier, QPoint(200, 100));
  EXPECT_TRUE(dlg.isVisible());
  QTest::mouseClick(&dlg, Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
  EXPECT_FALSE(dlg.isVisible());
  // The click ends the dialog as accepted, not as cancelled.
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}
