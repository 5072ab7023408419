// The main frame's two states, its pane table, title and indicators.
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QTabBar>
#include <QToolBar>

#include "document/pagelist.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "document/proppage.h"
#include "document/propwnd.h"
#include "frametest.h"
#include "grab.h"
#include "shellframe/barstatus.h"
#include "shellframe/cmdids.h"
#include "shellframe/mytoolbar.h"
#include "uilib/mypane.h"

namespace {

// The five bars and eight dock panes whose visibility follows the project. The tests loop over
// this table, so a new pane needs its id here to be covered.
constexpr UINT kTableIds[] = {ID_BAR_STATUS,       ID_BAR_STD,       ID_BAR_OBJS,        ID_BAR_LAYOUT,
                              ID_BAR_TOOLS,        ID_PANE_PAGES,    ID_PANE_KEYBOARDS,  ID_PANE_MENUS,
                              ID_PANE_USER_IMAGES, ID_PANE_OBJ_LIST, ID_PANE_PROPERTIES, ID_PANE_BUILD_LOG,
                              ID_PANE_FIND_LOG};

// Takes the texts in menu bar order, so comparing the list with Titles() checks the order of the
// menus as well as their wording.
QStringList MenuTitles(CAppFrame& frame) {
  QStringList titles;
  for (QAction* action : frame.menuBar()->actions()) titles << action->text();
  return titles;
}

QStringList Titles(std::span<const CPopupDef> menu) {
  QStringList titles;
  for (const CPopupDef& popup : menu) titles << QString::fromUtf8(popup.title);
  return titles;
}

}  // namespace

// Without a project the frame has menu 101, a bare title and none of the 13 table entries shown.
// The resolution indicator must be absent altogether, not just empty.
TEST_F(FrameTest, StartsWithMenuBarOnly) {
  ASSERT_TRUE(Start());
  CAppFrame& frame = Frame();
  EXPECT_EQ(frame.GetMenuId(), 101u);
  EXPECT_EQ(MenuTitles(frame), Titles(MenuNoProject()));
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Panelwright"));
  for (UINT id : kTableIds) EXPECT_FALSE(frame.IsPaneShown(id)) << id;
  EXPECT_TRUE(frame.statusBar()->isHidden());
  EXPECT_FALSE(frame.GetStatusBar()->HasIndicator(ID_INDICATOR_RESOLUTION));
  EXPECT_TRUE(WriteGrab(frame, QStringLiteral("designer_frame_empty")));
}

// Goes through both states and back: opening the project switches menu 101 to 102 and shows the
// bars and panes, and closing it has to undo all of that.
TEST_F(FrameTest, OpeningTheDemoShowsBarsPanesAndIndicators) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  CAppFrame& frame = Frame();
  ASSERT_TRUE(Project().OpenPath(path));
  EXPECT_EQ(frame.GetMenuId(), 102u);
  EXPECT_EQ(MenuTitles(frame), Titles(MenuProject()));
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Panelwright - demo"));
  // Of the 13 entries 11 are shown; the build and find logs stay hidden until something asks for
  // them.
  for (UINT id : kTableIds) EXPECT_EQ(frame.IsPaneShown(id), id != ID_PANE_BUILD_LOG && id != ID_PANE_FIND_LOG) << id;
  CBarStatus* status = frame.GetStatusBar();
  EXPECT_FALSE(status->isHidden());
  // The space at the end belongs to the indicator text, here and in the two below.
  EXPECT_EQ(status->GetPaneText(ID_INDICATOR_RESOLUTION), QStringLiteral("分辨率：800 x 480 "));
  EXPECT_EQ(status->GetPaneText(ID_INDICATOR_COLOR_DEPTH), QStringLiteral("色深：16 "));
  EXPECT_EQ(status->GetPaneText(ID_INDICATOR_DEVICE), QStringLiteral("设备：VRK070T "));
  // The left tab group and the property pane.
  for (UINT id : {ID_PANE_KEYBOARDS, ID_PANE_MENUS, ID_PANE_USER_IMAGES, ID_PANE_OBJ_LIST})
    EXPECT_TRUE(frame.tabifiedDockWidgets(frame.GetPane(ID_PANE_PAGES)).contains(frame.GetPane(id))) << id;
  EXPECT_EQ(frame.dockWidgetArea(frame.GetPane(ID_PANE_PROPERTIES)), Qt::RightDockWidgetArea);
  EXPECT_TRUE(WriteGrab(frame, QStringLiteral("designer_frame_demo")));
  // Both logs are still hidden, so they are shown for the check of their tab group and then hidden
  // again.
  frame.ShowPaneById(ID_PANE_BUILD_LOG, TRUE);
  frame.ShowPaneById(ID_PANE_FIND_LOG, TRUE);
  EXPECT_TRUE(frame.tabifiedDockWidgets(frame.GetPane(ID_PANE_BUILD_LOG)).contains(frame.GetPane(ID_PANE_FIND_LOG)));
  frame.ShowPaneById(ID_PANE_FIND_LOG, FALSE);
  frame.ShowPaneById(ID_PANE_BUILD_LOG, FALSE);

  // The project is unmodified and closes here, after which the frame must look as it did at the
  // start.
  ASSERT_TRUE(Project().QueryClose());
  EXPECT_EQ(frame.GetMenuId(), 101u);
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("Panelwright"));
  for (UINT id : kTableIds) EXPECT_FALSE(frame.IsPaneShown(id)) << id;
  EXPECT_FALSE(frame.GetStatusBar()->HasIndicator(ID_INDICATOR_RESOLUTION));
}

// At the default size with the demo's first page open, the left tab group shows
// its five titles whole, the page list needs no horizontal scroll bar, and the
// property pane shows every value whole.
TEST_F(FrameTest, TheDefaultSizeShowsEveryTitleAndValueWhole) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  CAppFrame& frame = Frame();
  // Checked first because the widths measured below only mean something at this size.
  EXPECT_EQ(frame.size(), QSize(1280, 800));
  ASSERT_TRUE(Project().OpenPath(path));
  // Picks the first page by its position in the list, not by its id. Opening it gives the property
  // pane a page of values to measure.
  Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->GetAt(0)->Open();
  EXPECT_TRUE(WriteGrab(frame, QStringLiteral("designer_frame_default_size")));

  QStringList titles;
  for (QTabBar* tabs : frame.findChildren<QTabBar*>()) {
    // findChildren also returns tab bars that are not on screen, and their titles would spoil the
    // comparison with the five panes.
    if (!tabs->isVisible()) continue;
    for (int i = 0; i < tabs->count(); ++i) titles << tabs->tabText(i);
    // The size hint is the width the bar would need for all its tabs in full.
    EXPECT_LE(tabs->sizeHint().width(), tabs->width()) << "titles elided or behind scroll arrows";
  }
  QStringList panes;
  for (UINT id : {ID_PANE_PAGES, ID_PANE_KEYBOARDS, ID_PANE_MENUS, ID_PANE_USER_IMAGES, ID_PANE_OBJ_LIST})
    panes << frame.GetPane(id)->windowTitle();
  // Both lists are sorted because the order of the tabs is not what is tested. The comparison
  // still fails on a missing title or on one from a sixth tab.
  titles.sort();
  panes.sort();
  EXPECT_EQ(titles, panes);

  auto* pages = qobject_cast<QAbstractScrollArea*>(frame.GetPane(ID_PANE_PAGES)->GetContent());
  ASSERT_NE(pages, nullptr);
  // The bar object exists even when it isn't needed, so its visibility is what tells.
  EXPECT_FALSE(pages->horizontalScrollBar()->isVisible());

  CPropWnd* props = ThePropWnd();
  ASSERT_NE(props, nullptr);
  ASSERT_NE(props->GetCurrentPage(), nullptr);
  for (QWidget* value : props->GetCurrentPage()->findChildren<QWidget*>()) {
    // Only labels and combo boxes are measured; other child widgets, and values not on screen, are
    // passed over.
    if (!value->isVisible() || !(qobject_cast<QLabel*>(value) || qobject_cast<QComboBox*>(value))) continue;
    EXPECT_GE(value->width(), value->sizeHint().width()) << value->objectName().toStdString();
    // Being wide enough is not sufficient, since a value can still run out of the pane. This maps
    // its right edge into the viewport: a value at x 100 that is 80 wide ends at 180, which must
    // not exceed the viewport's width.
    EXPECT_LE(value->mapTo(props->viewport(), QPoint(value->width(), 0)).x(), props->viewport()->width())
        << value->objectName().toStdString();
  }
}

// The title has to change at once with SetName, without saving or reopening the project.
TEST_F(FrameTest, TitleFollowsRename) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  ASSERT_TRUE(Project().SetName(QStringLiteral("新名字")));
  EXPECT_EQ(Frame().windowTitle(), QStringLiteral("Panelwright - 新名字"));
}

// A bar hidden by the user stays hidden when another project is opened in the same run, but is
// back after a restart.
TEST_F(FrameTest, HiddenToolbarStaysHiddenForTheRunOnly) {
  const QString demo = CopyDemo(), other = CopyDemo(QStringLiteral("other"));
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(demo));
  // The command toggles: the bar was shown by opening the project, so this hides it.
  ASSERT_TRUE(Frame().RunCommand(ID_VIEW_OBJS_BAR));
  EXPECT_FALSE(Frame().IsPaneShown(ID_BAR_OBJS));
  ASSERT_TRUE(Project().OpenPath(other));  // closes the demo first
  EXPECT_FALSE(Frame().IsPaneShown(ID_BAR_OBJS));
  // Shows that opening the second project did bring the bars back, and that only the hidden one
  // was left out.
  EXPECT_TRUE(Frame().IsPaneShown(ID_BAR_STD));
  ASSERT_TRUE(Stop());

  ASSERT_TRUE(Start());
  EXPECT_EQ(Project().GetPath(), other);  // reopened as the last project
  EXPECT_TRUE(Frame().IsPaneShown(ID_BAR_OBJS));
}

TEST_F(FrameTest, ShowPaneByIdAndToggles) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  CAppFrame& frame = Frame();
  frame.ShowPaneById(ID_PANE_BUILD_LOG, TRUE);
  EXPECT_TRUE(frame.IsPaneShown(ID_PANE_BUILD_LOG));
  frame.ShowPaneById(9999, TRUE);  // not a table id: nothing
  // The check marks don't follow the panes by themselves here; they are brought up to date by
  // UpdateCommands, so the test calls it after each change and before looking at them.
  frame.UpdateCommands();
  EXPECT_TRUE(frame.GetCommand(ID_VIEW_BUILD_LOG)->isChecked());
  EXPECT_TRUE(frame.GetCommand(ID_VIEW_STATUS_BAR)->isChecked());
  ASSERT_TRUE(frame.RunCommand(ID_VIEW_STATUS_BAR));
  EXPECT_TRUE(frame.statusBar()->isHidden());
  frame.UpdateCommands();
  EXPECT_FALSE(frame.GetCommand(ID_VIEW_STATUS_BAR)->isChecked());
  // Resetting the layout is an action, not a toggle, so it must carry no check mark.
  EXPECT_FALSE(frame.GetCommand(ID_RESET_LAYOUT)->isCheckable());
}

// Closing the menu pane takes the other four of its tab group with it, whereas the property pane,
// which stands alone, is not affected and later closes by itself.
TEST_F(FrameTest, ClosingOnePaneOfATabGroupHidesTheGroup) {
  const QString path = CopyDemo();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(Project().OpenPath(path));
  CAppFrame& frame = Frame();
  frame.GetPane(ID_PANE_MENUS)->close();
  for (UINT id : {ID_PANE_PAGES, ID_PANE_KEYBOARDS, ID_PANE_MENUS, ID_PANE_USER_IMAGES, ID_PANE_OBJ_LIST})
    EXPECT_FALSE(frame.IsPaneShown(id)) << id;
  EXPECT_TRUE(frame.IsPaneShown(ID_PANE_PROPERTIES));
  frame.GetPane(ID_PANE_PROPERTIES)->close();  // alone: only itself
  EXPECT_FALSE(frame.IsPaneShown(ID_PANE_PROPERTIES));
}

// No project is opened: the panes exist from start-up, only hidden, so GetPane must already find
// them. The captions are in UTF-8 and therefore decoded before the comparison.
TEST_F(FrameTest, PanesCarryTheirIdsAndCaptions) {
  ASSERT_TRUE(Start());
  const std::pair<UINT, const char*> panes[] = {
      {ID_PANE_BUILD_LOG, "编译"}, {ID_PANE_FIND_LOG, "查找"}, {ID_PANE_PAGES, "页面"},
      {ID_PANE_KEYBOARDS, "键盘"}, {ID_PANE_MENUS, "菜单"},    {ID_PANE_USER_IMAGES, "图像"},
      {ID_PANE_OBJ_LIST, "控件"},
  };
  for (const auto& [id, caption] : panes) {
    CMyPane* pane = Frame().GetPane(id);
    ASSERT_NE(pane, nullptr) << id;
    EXPECT_EQ(pane->windowTitle(), QString::fromUtf8(caption));
  }
  // Only its presence is checked; its caption is not part of this test.
  EXPECT_NE(Frame().GetPane(ID_PANE_PROPERTIES), nullptr);
}
