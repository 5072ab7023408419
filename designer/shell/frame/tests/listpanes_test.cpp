// The page, keyboard, menu and user-image panes on the running frame: rows,
// opening, commands with their undo entries, the Delete key, drag reordering
// and renumbering user images.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "document/drawobjview.h"
#include "document/pagelist.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "document/userimagelist.h"
#include "frametest.h"
#include "grab.h"
#include "platform/strtable.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "shellframe/cmdids.h"
#include "shellframe/myclient.h"
#include "shelllists/listctrls.h"
#include "shelllists/listpanes.h"
#include "shelllists/listseams.h"
#include "shelllists/userimageid.h"

// Drives the page, keyboard, menu and user-image panes through a running frame that holds a copy
// of the demo project. Tests issue pane commands by number or send key and mouse events, then
// compare the project's own lists with what the list controls show. Id snapshots taken before a
// change serve as the reference for order and for undo. Message boxes are answered through
// m_answer and recorded in m_messages, while dialogs, the image picker and pop-up menus are
// replaced by callbacks. Those callbacks must be installed before the command that would open the
// window.
class ListPaneTest : public FrameTest {
 protected:
  // The demo is copied before the frame starts, so edits go to the copy. A failed assertion here
  // makes GoogleTest skip the test body, which lets the tests rely on an open project.
  void SetUp() override {
    FrameTest::SetUp();
    const QString path = CopyDemo();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Project().OpenPath(path));
    QApplication::processEvents();
  }
  // The callbacks set by tests capture local variables by reference, so they are dropped here
  // before anything else runs. The pop-up menu presenter is not among them; the test that sets it
  // clears it itself.
  void TearDown() override {
    SetImagePickPresenter({});
    SetModalDialogRunner({});
    FrameTest::TearDown();
  }
  // The id must belong to a pane of class P, because the result of the cast is dereferenced
  // directly.
  template <class P>
  P& Pane(UINT id) {
    return *dynamic_cast<P*>(Frame().GetPane(id));
  }
  CPagePane& Pages() { return Pane<CPagePane>(ID_PANE_PAGES); }
  CUserImagePane& Images() { return Pane<CUserImagePane>(ID_PANE_USER_IMAGES); }
  CPageList& PageList(int kind = PAGE_KIND_PAGE) { return *Project().GetPageMgr().GetList(kind); }
  // Ids come in list order, so comparing two snapshots checks both which pages exist and how they
  // are ordered.
  std::vector<int> PageIds() {
    std::vector<int> ids;
    for (CPageObj* page : PageList().GetPages()) ids.push_back(page->GetId());
    return ids;
  }
  std::vector<int> ImageIds() {
    std::vector<int> ids;
    for (int i = 0; i < Project().GetUserImages().GetCount(); ++i) ids.push_back(Project().GetUserImages().GetIdAt(i));
    return ids;
  }
  // The rectangle is that of column 0, in viewport coordinates, which is what the events in Drag
  // need.
  static QRect RowRect(CProjListCtrl& list, int row) { return list.visualRect(list.model()->index(row, 0)); }
  // Plays a whole drag on the viewport: press on the row's centre, a short move, a move to the
  // target, release.
  void Drag(CProjListCtrl& list, int from, QPoint to) {
    QWidget* vp = list.viewport();
    const QPoint start = RowRect(list, from).center();
    QTest::mousePress(vp, Qt::LeftButton, {}, start);
    // The 12 pixels exceed Qt's default drag start distance of 10, so a drag can begin before the
    // pointer jumps to its target.
    QTest::mouseMove(vp, start + QPoint(0, 12));
    QTest::mouseMove(vp, to);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
  }
  bool CanUndo() { return Project().GetSudoMgr().can_undo(); }
};

TEST_F(ListPaneTest, RowsAndHeadersOfTheFourLists) {
  CPagePane& pages = Pages();
  ASSERT_TRUE(pages.isVisible());
  EXPECT_EQ(pages.windowTitle(), QStringLiteral("页面"));
  CProjListCtrl& list = *pages.GetListCtrl();
  // The name is the control id in decimal, here 59648.
  EXPECT_EQ(list.objectName(), QString::number(0xE900));
  ASSERT_EQ(list.GetItemCount(), PageList().GetCount());
  EXPECT_EQ(list.GetCellText(1, 0), QString::number(PageList().GetAt(1)->GetId()));
  EXPECT_EQ(list.GetCellText(1, 1), PageList().GetAt(1)->GetName());
  EXPECT_EQ(list.GetCellText(1, 2), QString::number(PageList().GetAt(1)->GetObjCount()));
  // A row past the end yields an empty string.
  EXPECT_EQ(list.GetCellText(99, 1), QString());
  CProjListCtrl& keyboards = *Pane<CKeyboardPane>(ID_PANE_KEYBOARDS).GetListCtrl();
  EXPECT_EQ(keyboards.objectName(), QStringLiteral("2"));
  // The number column counts from zero, so row 0 reads "0" and row 1 reads "1".
  EXPECT_EQ(keyboards.GetCellText(0, 0), QStringLiteral("0"));
  EXPECT_EQ(keyboards.GetCellText(1, 0), QStringLiteral("1"));
  EXPECT_EQ(keyboards.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("序号"));
  EXPECT_EQ(list.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("控件数"));
  CProjListCtrl& images = *Images().GetListCtrl();
  EXPECT_EQ(images.GetItemCount(), 3);
  EXPECT_EQ(images.GetCellText(2, 0), QStringLiteral("2"));
  // Lower-casing makes the check independent of the case in which the file name is stored.
  EXPECT_EQ(images.GetCellText(2, 1).toLower(), QStringLiteral("checks.bmp"));
  EXPECT_TRUE(WriteGrab(pages, QStringLiteral("page_pane")));
  EXPECT_TRUE(GrabShows(Images(), QStringLiteral("user_image_pane"), QStringLiteral("CHECKS.BMP")));
}

// Rows 1, 2 and 4 are removed and three pages must remain, so this test depends on the demo having
// exactly six pages.
TEST_F(ListPaneTest, DeletingThreePagesAsksOnceAndUndoesInOneStep) {
  const std::vector<int> before = PageIds();
  CProjListCtrl& list = *Pages().GetListCtrl();
  list.SelectItem(1);
  // The second argument adds the row to the selection, leaving the earlier row selected.
  list.SelectItem(2, true);
  list.SelectItem(4, true);
  m_answer = IDOK;
  m_messages.clear();
  // Undo must start out empty, otherwise the later check for a single undo entry would prove
  // nothing.
  ASSERT_FALSE(CanUndo());
  Pages().OnMenuCommand(20031);
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].first, QStringLiteral("您将要从工程中删除3个页面。"));
  EXPECT_EQ(PageIds(), (std::vector<int>{before[0], before[3], before[5]}));
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetSelectedCount(), 0);
  ASSERT_TRUE(CanUndo());
  // One undo has to bring back all three pages in their old places. That nothing is left to undo
  // afterwards shows the deletion was one entry.
  Project().GetSudoMgr().undo();
  EXPECT_EQ(PageIds(), before);
  EXPECT_FALSE(CanUndo());
  EXPECT_EQ(list.GetItemCount(), static_cast<int>(before.size()));

  // Cancel removes nothing; the Delete key asks the same question.
  list.SelectItem(0);
  m_answer = IDCANCEL;
  QTest::keyClick(&list, Qt::Key_Delete);
  EXPECT_EQ(PageIds(), before);
  m_answer = IDOK;
  // The row is not selected again here, so this also shows that a cancelled deletion keeps the
  // selection.
  QTest::keyClick(&list, Qt::Key_Delete);
  EXPECT_EQ(PageList().GetCount(), static_cast<int>(before.size()) - 1);
  EXPECT_EQ(m_messages.back().first, QStringLiteral("您将要从工程中删除1个页面。"));
}

TEST_F(ListPaneTest, MovesRecordButDragsDoNot) {
  const std::vector<int> before = PageIds();
  CPagePane& pane = Pages();
  CProjListCtrl& list = *pane.GetListCtrl();
  ASSERT_FALSE(CanUndo());
  list.SelectItem(0);
  pane.UpdateActions();
  EXPECT_TRUE(pane.FindAction(20034)->isEnabled());
  // The command is enabled for the top row, yet it must neither change the order nor leave an undo
  // entry.
  pane.OnMenuCommand(20034);  // up from the top
  EXPECT_EQ(PageIds(), before);
  EXPECT_FALSE(CanUndo());
  list.SelectItem(1);
  // Row 0 is taken out of the selection so that the move concerns row 1 alone.
  list.DeselectItem(0);
  pane.OnMenuCommand(20034);
  EXPECT_EQ(PageIds()[0], before[1]);
  // The selection follows the page to its new row.
  EXPECT_EQ(list.GetFirstSelected(), 0);
  ASSERT_TRUE(CanUndo());
  Project().GetSudoMgr().undo();
  EXPECT_EQ(PageIds(), before);
  EXPECT_FALSE(CanUndo());

  // Onto the row below: nothing; onto the lower half of the last row: the end.
  list.resize(list.width(), 400);
  // Two pixels below the top of row 1 is still its upper half, which means the gap between rows 0
  // and 1. Row 0 dropped there stays where it is.
  Drag(list, 0, RowRect(list, 1).topLeft() + QPoint(5, 2));
  EXPECT_EQ(PageIds(), before);
  const QRect last = RowRect(list, list.GetItemCount() - 1);
  Drag(list, 0, QPoint(last.left() + 5, last.bottom() - 1));
  // The expected order is the old one with its first id moved to the end: 0 1 2 3 4 5 becomes 1 2
  // 3 4 5 0, counting by old position.
  std::vector<int> moved(before.begin() + 1, before.end());
  moved.push_back(before[0]);
  EXPECT_EQ(PageIds(), moved);
  EXPECT_EQ(list.GetFirstSelected(), list.GetItemCount() - 1);
  // Unlike the move commands, a drag changes the order without leaving an undo entry.
  EXPECT_FALSE(CanUndo());
}

TEST_F(ListPaneTest, SelectingOpensOnlyWhileTheListIsShown) {
  CProjListCtrl& list = *Pages().GetListCtrl();
  list.setFocus();
  list.SelectItem(0);
  EXPECT_EQ(Frame().GetActiveView()->GetPage(), PageList().GetAt(0));
  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(Frame().GetActiveView()->GetPage(), PageList().GetAt(1));
  // Another view hidden: the page list drops the selection of its row.
  Project().GetPageMgr().FindById(4096)->Open();
  // The active view now shows a page that this list does not hold selected, so no row may stay
  // selected.
  EXPECT_EQ(list.GetSelectedCount(), 0);
  Frame().ShowPaneById(ID_PANE_PAGES, FALSE);
  ASSERT_FALSE(list.isVisible());
  // Selecting in a hidden list must not switch the view, so the page with id 4096 stays active.
  list.SelectItem(3);
  EXPECT_EQ(Frame().GetActiveView()->GetPage(), Project().GetPageMgr().FindById(4096));
  // Opening a page elsewhere selects its row and shows the pane again.
  PageList().GetAt(2)->Open();
  // The row is selected even though the pane was hidden when the page opened.
  EXPECT_TRUE(list.selectionModel()->isRowSelected(2, {}));
  // Visibility is checked after pending events have run, so the pane may be shown with a delay.
  QApplication::processEvents();
  EXPECT_TRUE(Pages().isVisible());
}

TEST_F(ListPaneTest, AddingPagesAndImages) {
  const int count = PageList().GetCount();
  ASSERT_FALSE(CanUndo());
  Pages().OnMenuCommand(20030);
  EXPECT_EQ(PageList().GetCount(), count + 1);
  EXPECT_EQ(Pages().GetListCtrl()->GetItemCount(), count + 1);
  EXPECT_TRUE(CanUndo());

  QImage wide(1000, 300, QImage::Format_RGB32);
  wide.fill(Qt::red);
  const QString file = m_dir.filePath(QStringLiteral("wide.png"));
  ASSERT_TRUE(wide.save(file));
  QString filter;
  // This presenter fills in paths and leaves the size alone, which exercises the default size; the
  // later one asks for 64 by 32.
  SetImagePickPresenter([&](const QString& f, CImagePick& pick) {
    filter = f;
    pick.paths = {file};
    return true;
  });
  Images().OnMenuCommand(20020);
  EXPECT_TRUE(filter.startsWith(QStringLiteral("所有支持的图像类型"))) << filter.toStdString();
  ASSERT_EQ(Project().GetUserImages().GetCount(), 4);
  IProjImage* image = nullptr;
  ASSERT_TRUE(Project().GetUserImages().GetAt(3, &image));
  // The width is cut to the screen width while the height stays 300. With a screen 800 wide the
  // image would be 800 by 300, so it is not scaled in proportion.
  EXPECT_EQ(image->GetSize().cx, std::min(1000, Project().GetScreenWidth()));
  EXPECT_EQ(image->GetSize().cy, 300);
  // A successful GetAt hands over a reference that the caller has to release.
  image->Release();
  SetImagePickPresenter([&](const QString&, CImagePick& pick) {
    pick = {{file}, 64, 32};
    return true;
  });
  Images().OnMenuCommand(20020);
  ASSERT_TRUE(Project().GetUserImages().GetAt(4, &image));
  EXPECT_EQ(image->GetSize().cx, 64);
  EXPECT_EQ(image->GetSize().cy, 32);
  image->Release();
  EXPECT_EQ(Images().GetListCtrl()->GetItemCount(), 5);
  // Undo takes back the latest addition alone, so the count goes from 5 to 4.
  Project().GetSudoMgr().undo();
  EXPECT_EQ(Project().GetUserImages().GetCount(), 4);
  EXPECT_EQ(Images().GetListCtrl()->GetItemCount(), 4);
}

TEST_F(ListPaneTest, RenumberingUserImages) {
  CUserImagePane& pane = Images();
  CProjListCtrl& list = *pane.GetListCtrl();
  pane.UpdateActions();
  // Nothing is selected yet, so there is nothing to renumber.
  EXPECT_FALSE(pane.FindAction(20028)->isEnabled());
  pane.AddFiles({QStringLiteral(PROJ_SOURCE_DIR "/examples/demo/images/logo.png"),
                 QStringLiteral(PROJ_SOURCE_DIR "/examples/demo/images/needle.png")});
  // New images take the next free numbers after the demo's 0, 1 and 2.
  ASSERT_EQ(ImageIds(), (std::vector<int>{0, 1, 2, 3, 4}));
  list.SelectItem(3);
  list.SelectItem(4, true);
  pane.UpdateActions();
  EXPECT_TRUE(pane.FindAction(20028)->isEnabled());

  QString start = QStringLiteral("8191");
  // Stands in for the user: it types the number and accepts. The variable start is captured by
  // reference, so changing it later alters the next run without a new callback.
  SetModalDialogRunner([&](QDialog& dialog) {
    dialog.findChild<QLineEdit*>(QStringLiteral("1635"))->setText(start);
    EXPECT_TRUE(WriteGrab(dialog, QStringLiteral("user_image_id")));
    dialog.accept();
    return dialog.result();
  });
  m_messages.clear();
  pane.OnMenuCommand(20028);
  ASSERT_EQ(m_messages.size(), 1u);
  // Numbers are given out upwards from the start value: 3 would become 8191, which is allowed, but
  // 4 would become 8192. The refusal must leave both images unchanged.
  EXPECT_EQ(m_messages[0].first, QStringLiteral("旧ID：4\n新ID：8192\n新的ID不在合法范围内[0 - 8191]。"));
  EXPECT_EQ(ImageIds(), (std::vector<int>{0, 1, 2, 3, 4}));

  start = QStringLiteral("4");
  pane.OnMenuCommand(20028);
  // Image 3 becomes 4 and image 4 becomes 5. The new number 4 is in use at that moment, but by an
  // image that is itself being renumbered, so it is no conflict.
  EXPECT_EQ(ImageIds(), (std::vector<int>{0, 1, 2, 4, 5}));
  EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{3});
  EXPECT_EQ(list.GetCellText(3, 0), QStringLiteral("4"));
  EXPECT_TRUE(Project().IsModified());

  // Refusals of the dialog itself.
  struct Case {
    std::vector<UINT> ids;
    QString start;
    QString message;
  };
  // In order: no start number, an id above 8191, an id in range without an image, and a new number
  // held by an image outside the selection. The ids at this point are 0, 1, 2, 4 and 5.
  const Case cases[] = {
      {{4}, QString(), LoadStr(kStrBadImageStartId)},
      {{9000}, QStringLiteral("1"), QStringLiteral("“9000”，这个ID不是有效的用户图像ID。")},
      {{77}, QStringLiteral("1"), QStringLiteral("“77”，这个图像不存在。")},
      {{4}, QStringLiteral("1"), QStringLiteral("旧ID：4\n新ID：1\n新的ID已经被使用，请重新设定图像ID起始数值。")},
  };
  for (const Case& c : cases) {
    m_messages.clear();
    // The dialog is built directly and accept is called without running it. A refusal leaves the
    // result at Rejected, QDialog's initial value.
    CUserImageID dialog(c.ids);
    dialog.findChild<QLineEdit*>(QStringLiteral("1635"))->setText(c.start);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].first, c.message);
  }
}

TEST_F(ListPaneTest, ContextMenuOffersThePaneCommandsWhileAProjectIsOpen) {
  CProjListCtrl& list = *Pane<CMenuPane>(ID_PANE_MENUS).GetListCtrl();
  const int first = Project().GetPageMgr().GetList(PAGE_KIND_MENU)->GetAt(0)->GetId();
  list.SelectItem(0);
  QStringList texts;
  int shown = 0;
  // Records the menu as text, with a bar for a separator, and returns the "move down" action as
  // the user's choice. Returning null means nothing was chosen.
  SetPopupMenuPresenter([&](QMenu& menu, const QPoint&) -> QAction* {
    ++shown;
    texts.clear();
    QAction* down = nullptr;
    for (QAction* action : menu.actions()) {
      texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
      if (action->text() == QStringLiteral("下移")) down = action;
    }
    return down && down->isEnabled() ? down : nullptr;
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), list.viewport()->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(list.viewport(), &event);
  ASSERT_EQ(shown, 1);
  EXPECT_EQ(texts.join(QLatin1Char(',')),
            QStringLiteral("添加新项(&N),|,删除(&D),|,全部选择(&A),反向选择(&R),|,移到顶部,上移,下移,移到底部"));
  // The chosen action was carried out: the former first menu is now second.
  EXPECT_EQ(Project().GetPageMgr().GetList(PAGE_KIND_MENU)->GetAt(1)->GetId(), first);
  // Set before closing, so that a question raised by the changed project is answered No.
  m_answer = IDNO;
  Project().Close();
  // The same event is sent again. Without a project no menu may appear, so the counter stays at 1.
  QCoreApplication::sendEvent(list.viewport(), &event);
  EXPECT_EQ(shown, 1);
  // The presenter refers to locals of this test and TearDown does not clear it.
  SetPopupMenuPresenter({});
}
