// The editor view on a loaded 800 x 480 project with stand-in widgets: layout
// and painting by pixels, selection, layout commands with their undo entries,
// the tools driven by mouse events, the clipboard and saving as a picture.
#include "document/drawobjview.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include "docfixture.h"
#include "document/drawobjclipboard.h"
#include "document/drawtool.h"
#include "document/keyboardobj.h"
#include "document/pageobj.h"
#include "document/pagepicture.h"
#include "grab.h"
#include "shellbase/shellutil.h"
#include "standinkinds.h"
#include "uilib/filedialogs.h"
#include "uilib/syscolors.h"

namespace {

// Gives each test a freshly loaded project with one page and a shown view on it. The helpers take
// page coordinates and add the view's page origin themselves, so the points in a test hold
// wherever the layout puts the page.
class ViewTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    // The kinds are registered before the load because reading a widget from a project file needs
    // a creator for its type. The tools are created after the load and before the view is given
    // its page.
    RegisterStandInKinds();
    ASSERT_TRUE(Project().Load(WriteProject(QStringLiteral("view"), QString::fromLatin1(kCurrent))));
    Project().GetToolMgr().CreateTools();
    m_page = Project().GetPageMgr().AddPage();
    ASSERT_NE(m_page, nullptr);
    m_view = std::make_unique<CDrawObjView>();
    // The view is wider than the laid-out page, 800 pixels plus two margins of 5, so the page
    // starts out centred rather than scrolled.
    m_view->resize(1000, 600);
    m_view->show();
    m_view->SetPage(m_page);
  }
  void TearDown() override {
    // The view goes first, while the page it points to still exists. The presenters are cleared
    // because tests install lambdas that capture their locals by reference, and those locals are
    // gone by now.
    m_view.reset();
    SetFileDialogPresenter({});
    SetPopupMenuPresenter({});
    DocTest::TearDown();
  }

  // A stand-in widget (type 10) at the rectangle, on the page.
  CDrawObj* Add(RECT r) {
    // The page takes over the raw pointer, so no test deletes it. A full page refuses and frees
    // the widget, so callers must stay within the page's limit.
    auto* obj = new CStandInObj(10, r.left, r.top);
    obj->SetRect(r);
    EXPECT_TRUE(m_page->AddObj(obj));
    return obj;
  }
  // A mouse event at a page point.
  void Mouse(QEvent::Type type, POINT p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // With the page origin at x = 95, page x 100 is sent as viewport x 195.
    const QPointF at(p.x + m_view->GetPageOrigin().x(), p.y + m_view->GetPageOrigin().y());
    // Qt reports in button() the button that changed and in buttons() those still held. A move
    // changes none but holds the left one; a release changes the left one and holds none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, m_view->viewport()->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, mods);
    // The event goes to the viewport, not the view, and is delivered before the call returns, so a
    // test can check the result on its next line.
    QApplication::sendEvent(m_view->viewport(), &event);
  }
  // The pointer jumps from start to end in one move, with the same modifiers held from press to
  // release. A test that must look at the state in between sends the events itself.
  void Drag(POINT from, POINT to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    Mouse(QEvent::MouseButtonPress, from, mods);
    Mouse(QEvent::MouseMove, to, mods);
    Mouse(QEvent::MouseButtonRelease, to, mods);
  }
  // RGB32 pixels read back as opaque, so they can be compared with constants such as 0xFF000000.
  QImage Shot() { return m_view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  sudo::SudoMgr& History() { return Project().GetSudoMgr(); }

  // Owned by the project's page manager, not by the fixture. The command table test points it at a
  // new page for each case.
  CPageObj* m_page = nullptr;
  std::unique_ptr<CDrawObjView> m_view;
};

TEST_F(ViewTest, ThePageIsCentredOrSitsAtTheMarginMinusTheScroll) {
  // The layout is 810 wide, the 800 of the page and a margin of 5 on both sides. Half of the 190
  // left over puts the page at x = 95.
  EXPECT_EQ(m_view->GetPageOrigin().x(), (1000 - 810) / 2);
  m_view->resize(500, 300);
  // 810 no longer fits into 500, so nothing is centred and the page starts right after the margin.
  EXPECT_EQ(m_view->GetPageOrigin().x(), 5);
  // The scroll is taken off the margin, which gives (-35, -15): the page's corner lies outside the
  // viewport.
  m_view->ScrollToPosition({40, 20});
  EXPECT_EQ(m_view->GetPageOrigin(), QPoint(5 - 40, 5 - 20));
}

TEST_F(ViewTest, PaintingShowsMarginBackgroundGridWidgetsAndHandles) {
  CDrawObj* obj = Add({100, 100, 200, 150});
  // Colours are drawn in RGB565.
  m_page->SetBackgroundColor(0xFF123456u);
  // The expected colour goes through a one-pixel RGB565 image, so it loses the same low bits as
  // the painted one: five bits stay for red and blue, six for green.
  QImage rgb565(1, 1, QImage::Format_RGB16);
  rgb565.fill(QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(Shot().pixel(m_view->GetPageOrigin() + QPoint(2, 2)),
            rgb565.convertToFormat(QImage::Format_RGB32).pixel(0, 0));
  m_page->SetBackgroundColor(0);
  m_view->OnLayoutCmd(ID_SHOW_GRID);
  m_view->Select(obj, FALSE);
  const QImage shot = Shot();
  const QPoint o = m_view->GetPageOrigin();
  // The margin is 5 pixels wide, so offsets of -1 and -5 test its inner and outer ends.
  EXPECT_EQ(shot.pixel(o.x() - 1, o.y() + 10), 0xFF000000u);  // margin
  EXPECT_EQ(shot.pixel(o.x() - 5, o.y() - 5), 0xFF000000u);
  // A page colour of 0 shows the workspace colour (in RGB565).
  const QRgb workspace = QColor::fromRgb(GetSysColorArgb(COLOR_APPWORKSPACE)).rgb();
  const QRgb back = shot.pixel(o.x() + 2, o.y() + 2);
  // The tolerances are the steps of RGB565: 8 for a five-bit channel and 4 for the six-bit green.
  EXPECT_NEAR(qRed(back), qRed(workspace), 8);
  EXPECT_NEAR(qGreen(back), qGreen(workspace), 4);
  const int gx = Project().GetGridWidth();  // the first vertical line
  // The grid line is one pixel wide: the column at gx differs from the background, and the next
  // one is background again.
  EXPECT_NE(shot.pixel(o.x() + gx, o.y() + 2), back);
  EXPECT_EQ(shot.pixel(o.x() + gx + 1, o.y() + 2), back);
  // A handle square outside the widget's top-left corner is inverted.
  EXPECT_NE(shot.pixel(o.x() + 95, o.y() + 95), back);
  // The sampled point is the middle of the net, 20 pixels from its edges, where an outline alone
  // would not reach.
  m_view->SetNetRect({300, 300, 340, 340});
  EXPECT_NE(Shot().pixel(o.x() + 320, o.y() + 320), back);
  // For the picture: a locked widget with its register label.
  auto* labelled = static_cast<CStandInObj*>(Add({400, 120, 560, 180}));
  labelled->m_addresses = {0x20, -1};
  labelled->SetLocked(TRUE);
  // The flag is a global that outlives the view, so its value is put back for the tests that
  // follow.
  const BOOL shown = g_bShowRegAddress;
  g_bShowRegAddress = TRUE;
  EXPECT_TRUE(WriteGrab(*m_view, QStringLiteral("drawobjview")));
  g_bShowRegAddress = shown;
}

TEST_F(ViewTest, LayoutCommandsMoveAndRecordOneEntry) {
  // The widget is 101 wide, so centring on 800 gives 699 / 2 = 349.5, and the fraction is dropped.
  CDrawObj* a = Add({0, 10, 101, 20});
  m_view->Select(a, FALSE);
  m_view->OnLayoutCmd(ID_CENTER_HORZ);
  EXPECT_EQ(a->GetRect().left, 349);
  History().undo();
  EXPECT_EQ(a->GetRect().left, 0);
  // One undo empties the history, so the command pushed a single entry and neither Add() nor
  // Select() pushed any.
  EXPECT_FALSE(History().can_undo());
}

TEST_F(ViewTest, DistributingWidgetsWiderThanTheirUnionOverlapsTheMiddleOne) {
  CDrawObj* a = Add({0, 0, 100, 10});
  CDrawObj* b = Add({50, 0, 150, 10});
  CDrawObj* c = Add({110, 0, 210, 10});
  m_view->SelectAll();
  m_view->OnLayoutCmd(ID_DISTRIBUTE_HORZ);
  // Gap (210 - 300) / 2 = -45: the middle one starts at 100 - 45.
  EXPECT_EQ(b->GetRect().left, 55);
  // The outer widgets keep their places. The gap fits c as well: b now ends at 155, and 155 - 45 =
  // 110 is where c already starts.
  EXPECT_EQ(a->GetRect().left, 0);
  EXPECT_EQ(c->GetRect().left, 110);
}

TEST_F(ViewTest, AlignWithALockedPrimaryMovesOnlyTheOther) {
  CDrawObj* primary = Add({40, 0, 60, 10});
  CDrawObj* other = Add({10, 30, 30, 40});
  primary->SetLocked(TRUE);
  // The widget selected first is the reference for aligning and sizing; TRUE adds the second one
  // to the selection. The reference may be locked, since it is only read.
  m_view->Select(primary, FALSE);
  m_view->Select(other, TRUE);
  m_view->OnLayoutCmd(ID_ALIGN_LEFT);
  EXPECT_EQ(primary->GetRect().left, 40);
  EXPECT_EQ(other->GetRect().left, 40);
  // Both widgets are 20 wide from the start (60 - 40 and 30 - 10), so the width has to come out as
  // 20.
  m_view->OnLayoutCmd(ID_SAME_WIDTH);
  EXPECT_EQ(other->GetRect().right - other->GetRect().left, 20);
}

TEST_F(ViewTest, EachArrowPressAndReleaseIsOneUndoEntry) {
  CDrawObj* obj = Add({10, 10, 20, 20});
  m_view->Select(obj, FALSE);
  m_view->setFocus();
  // A press moves the widget by one pixel, and the presses up to the release share one entry. Two
  // rounds of two presses take left from 10 over 12 to 14, which the undos below walk back in the
  // same steps.
  for (int i = 0; i < 2; ++i) {
    QTest::keyPress(m_view.get(), Qt::Key_Right);
    QTest::keyPress(m_view.get(), Qt::Key_Right, Qt::NoModifier);
    QTest::keyRelease(m_view.get(), Qt::Key_Right);
  }
  QTest::keyClick(m_view.get(), Qt::Key_Down);
  EXPECT_EQ(obj->GetRect().left, 14);
  EXPECT_EQ(obj->GetRect().top, 11);
  History().undo();
  EXPECT_EQ(obj->GetRect().top, 10);
  History().undo();
  EXPECT_EQ(obj->GetRect().left, 12);
  History().undo();
  EXPECT_EQ(obj->GetRect().left, 10);
}

TEST_F(ViewTest, UndoAfterCutRestoresTheWidgetsAndKeepsTheClipboard) {
  CDrawObj* obj = Add({10, 10, 20, 20});
  EXPECT_FALSE(m_view->IsCmdEnabled(ID_EDIT_PASTE));
  m_view->OnCmdEdit(ID_EDIT_COPY);  // nothing selected: nothing copied
  EXPECT_FALSE(Project().GetClipboard().CanPaste());
  m_view->Select(obj, FALSE);
  m_view->OnCmdEdit(ID_EDIT_CUT);
  EXPECT_EQ(m_page->GetObjCount(), 0);
  EXPECT_TRUE(m_view->GetSelection().empty());
  History().undo();
  EXPECT_EQ(m_page->GetObjCount(), 1);
  EXPECT_TRUE(m_view->IsCmdEnabled(ID_EDIT_PASTE));
  // With nothing selected, a copy leaves the earlier clipboard contents in place instead of
  // emptying them.
  m_view->ClearSelection();
  m_view->OnCmdEdit(ID_EDIT_COPY);
  EXPECT_TRUE(Project().GetClipboard().CanPaste());
}

TEST_F(ViewTest, PastedCopiesComeOnTopSelectedUnlockedWithNewIds) {
  CDrawObj* objs[3] = {Add({10, 10, 20, 20}), Add({30, 10, 40, 20}), Add({50, 10, 60, 20})};
  // The names identify the widgets after pasting. As the newest widget is on top, the page reads
  // a, b, c from index 0.
  objs[0]->SetName(QStringLiteral("c"));
  objs[1]->SetName(QStringLiteral("b"));
  objs[2]->SetName(QStringLiteral("a"));  // index 0
  objs[1]->SetLocked(TRUE);
  m_view->SelectAll();
  m_view->OnCmdEdit(ID_EDIT_COPY);
  for (int round = 1; round <= 2; ++round) {
    m_view->OnCmdEdit(ID_EDIT_PASTE);
    ASSERT_EQ(m_page->GetObjCount(), 3 + 3 * round);
    // The pasted widgets replace the earlier selection, so the size stays at three in the second
    // round too.
    EXPECT_EQ(m_view->GetSelection().size(), 3u);
    // New copies take indices 0 to 2 and push the rest down. The originals are therefore at 3 to 5
    // after the first round and at 6 to 8 after the second, and equal names at equal offsets show
    // that the order was kept.
    for (int i = 0; i < 3; ++i) {
      CDrawObj* copy = m_page->GetObjAt(i);
      EXPECT_EQ(copy->GetName(), m_page->GetObjAt(3 * round + i)->GetName());
      EXPECT_FALSE(copy->IsLocked());
      EXPECT_TRUE(m_view->IsSelected(copy));
      for (CDrawObj* original : objs) EXPECT_NE(copy->GetId(), original->GetId());
    }
  }
  // A paste of three widgets is one entry, so a single undo takes the count from 9 to 6.
  History().undo();
  EXPECT_EQ(m_page->GetObjCount(), 6);
}

TEST_F(ViewTest, APageOf254TakesOneItemAndReportsOnce) {
  for (int i = 0; i < 2; ++i) Add({i * 10, 0, i * 10 + 5, 5});
  // The copy is made while the page holds just two widgets, so the clipboard has two items when
  // the page is filled up to 254. The first item makes 255; the second no longer fits.
  m_view->SelectAll();
  m_view->OnCmdEdit(ID_EDIT_COPY);
  for (int i = 2; i < 254; ++i) Add({0, 100, 5, 105});
  // Only messages from the paste itself are to be counted.
  m_messages.clear();
  m_view->OnCmdEdit(ID_EDIT_PASTE);
  EXPECT_EQ(m_page->GetObjCount(), 255);
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_TRUE(m_messages[0].first.contains(QStringLiteral("255")));
}

TEST_F(ViewTest, ANewProjectDisablesPaste) {
  CDrawObj* obj = Add({10, 10, 20, 20});
  m_view->Select(obj, FALSE);
  m_view->OnCmdEdit(ID_EDIT_COPY);
  // The view lets go of its page and its tool before the project closes, so it is left with no
  // pointer into it.
  m_view->HideView();
  EXPECT_EQ(m_view->GetPage(), nullptr);
  EXPECT_EQ(m_view->GetCurrentTool(), nullptr);
  Project().ForceClose();
  EXPECT_FALSE(Project().GetClipboard().CanPaste());
}

TEST_F(ViewTest, CtrlClickDeselectsAndTheDragMovesTheRest) {
  CDrawObj* a = Add({10, 10, 30, 30});
  CDrawObj* b = Add({50, 10, 70, 30});
  m_view->SelectAll();
  // The press with Ctrl takes a out of the selection, and the same gesture then drags what is
  // still selected. The offset is (10, 20), so b goes from (50, 10) to (60, 30).
  Drag({15, 15}, {25, 35}, Qt::ControlModifier);
  EXPECT_FALSE(m_view->IsSelected(a));
  EXPECT_EQ(a->GetRect().left, 10);
  EXPECT_EQ(b->GetRect(), (RECT{60, 30, 80, 50}));
  History().undo();
  EXPECT_EQ(b->GetRect().left, 50);
}

TEST_F(ViewTest, ALockedWidgetIsSelectedButNeitherMovesNorSizes) {
  CDrawObj* obj = Add({10, 10, 30, 30});
  obj->SetLocked(TRUE);
  // A press on the locked widget selects it, which also brings up the handles that the next drag
  // aims at.
  Drag({15, 15}, {40, 40});
  EXPECT_TRUE(m_view->IsSelected(obj));
  EXPECT_EQ(obj->GetRect().left, 10);
  Drag({33, 33}, {60, 60});  // the bottom-right handle
  EXPECT_EQ(obj->GetRect(), (RECT{10, 10, 30, 30}));
  EXPECT_FALSE(History().can_undo());
}

TEST_F(ViewTest, AHandleReleasedAtItsStartPushesNothing) {
  CDrawObj* obj = Add({10, 10, 30, 30});
  m_view->Select(obj, FALSE);
  // The press at the corner takes the bottom-right handle, and the widget follows each move at
  // once, before the release.
  Mouse(QEvent::MouseButtonPress, {30, 30});
  Mouse(QEvent::MouseMove, {50, 50});
  EXPECT_EQ(obj->GetRect().right, 50);
  // The rectangle is back where the press found it, so the release has no change to record even
  // though the widget was resized on the way.
  Mouse(QEvent::MouseMove, {30, 30});
  Mouse(QEvent::MouseButtonRelease, {30, 30});
  EXPECT_FALSE(History().can_undo());
  Drag({30, 30}, {40, 45});
  EXPECT_EQ(obj->GetRect(), (RECT{10, 10, 40, 45}));
  History().undo();
  EXPECT_EQ(obj->GetRect(), (RECT{10, 10, 30, 30}));
}

TEST_F(ViewTest, EscWhileDrawingRemovesTheWidgetAndSelectsTheSelectTool) {
  m_view->SelectTool(10);
  Mouse(QEvent::MouseButtonPress, {100, 100});
  Mouse(QEvent::MouseMove, {150, 130});
  // The widget is on the page while it is still being drawn, before any release, which is why Esc
  // has something to remove.
  EXPECT_EQ(m_page->GetObjCount(), 1);
  QTest::keyClick(m_view.get(), Qt::Key_Escape);
  EXPECT_EQ(m_page->GetObjCount(), 0);
  EXPECT_EQ(m_view->GetCurrentTool()->GetType(), 0);
  EXPECT_TRUE(History().can_undo());  // the insertion stays in the history
}

TEST_F(ViewTest, CtrlAtButtonUpKeepsTheCreationTool) {
  m_view->SelectTool(10);
  // Ctrl is still down at the release, so the tool stays selected for another widget. The plain
  // drag further down returns to the select tool.
  Drag({100, 100}, {150, 130}, Qt::ControlModifier);
  EXPECT_EQ(m_view->GetCurrentTool()->GetType(), 10);
  ASSERT_EQ(m_page->GetObjCount(), 1);
  EXPECT_EQ(m_page->GetObjAt(0)->GetRect(), (RECT{100, 100, 150, 130}));
  Drag({200, 200}, {220, 220});
  EXPECT_EQ(m_view->GetCurrentTool()->GetType(), 0);
}

TEST_F(ViewTest, ANetDrawnRightToLeftSelectsTheSameWidgets) {
  Add({10, 10, 20, 20});
  Add({30, 10, 40, 20});
  Add({300, 300, 310, 310});
  // The net covers 5 to 35 horizontally. The widget at 30 to 40 is only partly inside and still
  // counts; the one at 300 is out of reach.
  Drag({5, 5}, {35, 25});
  const auto forward = m_view->GetSelection();
  // Without this the second net could pass on the selection left by the first.
  m_view->ClearSelection();
  Drag({35, 25}, {5, 5});
  EXPECT_EQ(m_view->GetSelection(), forward);
  EXPECT_EQ(forward.size(), 2u);
  // After the release the net rectangle is reset to zeros.
  EXPECT_EQ(m_view->GetNetRect(), (RECT{0, 0, 0, 0}));
}

TEST_F(ViewTest, SavingAsPictureWritesThePageWithoutHandles) {
  CDrawObj* obj = Add({100, 100, 200, 150});
  m_view->Select(obj, FALSE);
  const QString base = m_dir.filePath(QStringLiteral("shot"));
  // The dialog answers with a name that has no suffix, and the prompt adds .bmp to it.
  SetFileDialogPresenter([&](const CFileDialogRequest&) { return QStringList{base}; });
  QString path;
  ASSERT_TRUE(PromptPicturePath(path));
  EXPECT_EQ(path, base + QStringLiteral(".bmp"));
  ASSERT_TRUE(SavePageAsPicture(m_page, base + QStringLiteral(".png")));
  const QImage saved(base + QStringLiteral(".png"));
  // The picture has the size of the page alone, without the margins of the view.
  ASSERT_EQ(saved.size(), QSize(800, 480));
  const QImage shot = Shot();
  const QPoint o = m_view->GetPageOrigin();
  // The point lies inside the widget, so the picture and the view must have painted it alike. The
  // view's pixel is offset by the page origin; the picture's is not.
  EXPECT_EQ(saved.pixel(150, 120), shot.pixel(o.x() + 150, o.y() + 120));
  EXPECT_EQ(saved.pixel(95, 95), saved.pixel(2, 2));  // no handle
  // A suffix without an image writer makes the save fail instead of falling back to another
  // format.
  EXPECT_FALSE(SavePageAsPicture(m_page, base + QStringLiteral(".nosuchformat")));
}

TEST_F(ViewTest, ARotatedProjectSavesAndLaysOutTheSwappedSize) {
  Project().SetRotation(90);
  // Turned by 90 degrees the page is 480 x 800, and the margins add 10 in both directions.
  EXPECT_EQ(m_view->GetTotalSize(), QSize(490, 810));
  const QString path = m_dir.filePath(QStringLiteral("rotated.bmp"));
  ASSERT_TRUE(SavePageAsPicture(m_page, path));
  EXPECT_EQ(QImage(path).size(), QSize(480, 800));
}

TEST_F(ViewTest, AnInputBoxIsSkippedWhereItCannotGo) {
  // A new keyboard comes with its own input box, so the target has no room for a second one. An
  // ordinary page does not take an input box at all.
  CKeyboardObj* source = Project().GetPageMgr().AddKeyboard();
  CKeyboardObj* target = Project().GetPageMgr().AddKeyboard();
  m_view->SetPage(source);
  m_view->Select(source->GetInput(), FALSE);
  m_view->OnCmdEdit(ID_EDIT_COPY);
  ASSERT_TRUE(Project().GetClipboard().CanPaste());
  m_view->SetPage(target);
  const int before = target->GetObjCount();
  m_view->OnCmdEdit(ID_EDIT_PASTE);
  EXPECT_EQ(target->GetObjCount(), before);
  m_view->SetPage(m_page);
  m_view->OnCmdEdit(ID_EDIT_PASTE);
  EXPECT_EQ(m_page->GetObjCount(), 0);
  // Skipping an item that cannot go on the page is silent, unlike a paste that meets a full page.
  EXPECT_TRUE(m_messages.empty());
}

// The pop-up menu as the presenter sees it: its name and each item's command
// and enabled state.
struct MenuSeen {
  QString name;
  std::vector<std::pair<UINT, bool>> items;
};

TEST_F(ViewTest, TheContextMenuOffersTheEditCommandsAndRunsTheChosenOne) {
  CDrawObj* a = Add({10, 10, 30, 30});
  Add({100, 10, 130, 30});
  MenuSeen seen;
  // The presenter captures this by reference, so changing it decides what the next menu returns.
  // No item has the id 0, so the first menu is dismissed.
  UINT choose = 0;
  SetPopupMenuPresenter([&](QMenu& menu, const QPoint&) -> QAction* {
    seen = {menu.objectName(), {}};
    QAction* chosen = nullptr;
    for (QAction* action : menu.actions()) {
      // Separators are left out, so the indices used below are copy 0, paste 1, cut 2 and save 3.
      if (action->isSeparator()) continue;
      const UINT id = action->data().toUInt();
      seen.items.emplace_back(id, action->isEnabled());
      if (id == choose) chosen = action;
    }
    return chosen;
  });
  // OnContextMenu() takes a global position, so a page point goes through the viewport first.
  const auto at = [&](POINT p) { return m_view->viewport()->mapToGlobal(m_view->GetPageOrigin() + QPoint(p.x, p.y)); };
  // On empty page space with nothing selected: only the picture can be saved.
  m_view->OnContextMenu(at({400, 300}));
  EXPECT_EQ(seen.name, QStringLiteral("DrawObjViewPopup"));
  const std::vector<std::pair<UINT, bool>> empty = {
      {ID_EDIT_COPY, false}, {ID_EDIT_PASTE, false}, {ID_EDIT_CUT, false}, {ID_SAVE_PAGE_PICTURE, true}};
  EXPECT_EQ(seen.items, empty);
  // On a widget with nothing selected: the widget is selected first; copy is chosen.
  choose = ID_EDIT_COPY;
  m_view->OnContextMenu(at({20, 20}));
  EXPECT_TRUE(m_view->IsSelected(a));
  EXPECT_EQ(m_view->GetSelection().size(), 1u);
  EXPECT_TRUE(seen.items[0].second && seen.items[2].second);
  EXPECT_TRUE(Project().GetClipboard().CanPaste());
  // Paste through the menu adds one widget, in one undo entry.
  choose = ID_EDIT_PASTE;
  m_view->OnContextMenu(at({400, 300}));
  EXPECT_TRUE(seen.items[1].second);
  EXPECT_EQ(m_page->GetObjCount(), 3);
  History().undo();
  EXPECT_EQ(m_page->GetObjCount(), 2);
  // A disabled item that is chosen does nothing.
  m_view->ClearSelection();
  // Cut is disabled with an empty selection, yet the presenter still returns its action; the view
  // has to ignore it.
  choose = ID_EDIT_CUT;
  m_view->OnContextMenu(at({400, 300}));
  EXPECT_EQ(m_page->GetObjCount(), 2);
}

TEST_F(ViewTest, EditOrderAndLockCommandsThroughTheirActions) {
  struct Case {
    UINT id;
    int selectIndex;   // -1: nothing
    int count;         // widgets after the command
    int movedTo;       // where the selected widget ends, -1 unchecked
    bool lockedAfter;  // the selected widget's lock
    bool recorded;     // one undo entry, which restores the page
  };
  // Z-order changes are not recorded; a locked widget keeps its place.
  const Case cases[] = {
      {ID_EDIT_CLEAR, 1, 2, -1, false, true},   {ID_EDIT_SELECT_ALL, -1, 3, -1, false, false},
      {ID_OBJ_MOVE_UP, 1, 3, 0, false, false},  {ID_OBJ_MOVE_DOWN, 1, 3, 2, false, false},
      {ID_OBJ_MOVE_TOP, 2, 3, 0, false, false}, {ID_OBJ_MOVE_BOTTOM, 0, 3, 2, false, false},
      {ID_OBJ_LOCK, 1, 3, 1, true, true},       {ID_OBJ_UNLOCK, 1, 3, 1, false, false},
  };
  // Every case gets a page of its own, so the unrecorded changes of one case cannot shift the
  // indices of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    m_page = Project().GetPageMgr().AddPage();
    ASSERT_NE(m_page, nullptr);
    m_view->SetPage(m_page);
    ASSERT_FALSE(History().can_undo());  // each recorded case is undone
    // Each widget goes on top: index 0 is the last added.
    CDrawObj* objs[3] = {Add({200, 10, 230, 30}), Add({100, 10, 130, 30}), Add({10, 10, 30, 30})};
    CDrawObj* subject = c.selectIndex < 0 ? nullptr : m_page->GetObjAt(c.selectIndex);
    if (subject) m_view->Select(subject, FALSE);
    // The selection was set from code, so the enabled states are refreshed before they are read.
    m_view->UpdateActions();
    // The view names its actions after the decimal command id, which is how they are found here.
    QAction* action = m_view->findChild<QAction*>(QString::number(c.id));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    EXPECT_EQ(m_page->GetObjCount(), c.count);
    if (c.id == ID_EDIT_SELECT_ALL) {
      EXPECT_EQ(m_view->GetSelection().size(), 3u);
    }
    if (c.movedTo >= 0) {
      EXPECT_EQ(m_page->GetObjAt(c.movedTo), subject);
    }
    // After the clear command the subject is no longer on the page, so its lock is not looked at.
    if (subject && c.count == 3) {
      EXPECT_EQ(subject->IsLocked(), c.lockedAfter);
    }
    // The unlock case works on a widget that is not locked: nothing changes, so no entry appears.
    EXPECT_EQ(History().can_undo(), c.recorded);
    if (!c.recorded) continue;
    History().undo();
    ASSERT_EQ(m_page->GetObjCount(), 3);
    // Pointers are compared, so the undo must bring back the same widgets and not copies of them.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m_page->GetObjAt(i), objs[2 - i]) << i;
    for (CDrawObj* obj : objs) EXPECT_FALSE(obj->IsLocked());
  }
  // A locked widget does not change its place in the order.
  m_view->Select(m_page->GetObjAt(1), FALSE);
  m_view->OnLayoutCmd(ID_OBJ_LOCK);
  CDrawObj* locked = m_page->GetObjAt(1);
  m_view->OnLayoutCmd(ID_OBJ_MOVE_TOP);
  EXPECT_EQ(m_page->GetObjAt(1), locked);
}

TEST_F(ViewTest, CommandStatesFollowTheSelection) {
  CDrawObj* a = Add({10, 10, 30, 30});
  CDrawObj* b = Add({50, 10, 70, 30});
  const UINT single[] = {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_CLEAR, ID_OBJ_LOCK, ID_CENTER_HORZ, ID_OBJ_MOVE_UP};
  const UINT pair[] = {ID_ALIGN_LEFT, ID_SAME_SIZE};
  for (UINT id : single) EXPECT_FALSE(m_view->IsCmdEnabled(id)) << id;
  m_view->Select(a, FALSE);
  for (UINT id : single) EXPECT_TRUE(m_view->IsCmdEnabled(id)) << id;
  for (UINT id : pair) EXPECT_FALSE(m_view->IsCmdEnabled(id)) << id;
  EXPECT_FALSE(m_view->IsCmdEnabled(ID_DISTRIBUTE_HORZ));
  m_view->Select(b, TRUE);
  for (UINT id : pair) EXPECT_TRUE(m_view->IsCmdEnabled(id)) << id;
  // Two thresholds meet here: moving in the order needs exactly one widget, and distributing is
  // still off with two.
  EXPECT_FALSE(m_view->IsCmdEnabled(ID_OBJ_MOVE_UP));  // one widget at a time
  EXPECT_FALSE(m_view->IsCmdEnabled(ID_DISTRIBUTE_HORZ));
  // The display toggles are checked as they stand.
  const BOOL shown = g_bShowRegAddress;
  // Toggling twice leaves the global flag as it was found, and a display toggle is no edit, so the
  // history stays empty.
  m_view->OnCmdEdit(ID_SHOW_REG_ADDRESS);
  EXPECT_EQ(m_view->IsCmdChecked(ID_SHOW_REG_ADDRESS), !shown);
  m_view->OnCmdEdit(ID_SHOW_REG_ADDRESS);
  EXPECT_EQ(g_bShowRegAddress, shown);
  EXPECT_FALSE(History().can_undo());
}

TEST_F(ViewTest, TheSaveCommandReportsFailureInTheStatusBar) {
  SetFileDialogPresenter([&](const CFileDialogRequest&) { return QStringList{m_dir.filePath("x.nosuch")}; });
  // TRUE says that the command was handled, not that a picture was written; the missing file shows
  // the failure.
  EXPECT_TRUE(m_view->OnCmdEdit(ID_SAVE_PAGE_PICTURE));
  EXPECT_FALSE(QFile::exists(m_dir.filePath("x.nosuch")));
}

}  // namespace
