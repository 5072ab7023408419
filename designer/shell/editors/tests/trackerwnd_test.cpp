/*
 * Tests the tracker window, which shows an image area with a rectangle to move and resize, and the
 * crop and button preview windows that share its tracker calls. Simulated mouse and key events go
 * in, and the tracker rectangle, drag mode or cursor is read back. Tracker rectangles are in image
 * coordinates while mouse events need viewport points, so the fixture adds the current image
 * position each time. Most drags start from the same 50 x 40 tracker in a 200 x 100 image.
 */
#include <QScrollBar>
#include <QTest>

#include "editorfixture.h"
#include "grab.h"
#include "modelcore/project/projbutton.h"
#include "shelleditors/mybtnpreviewwnd.h"
#include "shelleditors/myimagecropwnd.h"
#include "shelleditors/mytrackerwnd.h"
#include "testpicture.h"
#include "uilib/syscolors.h"

namespace {

class TrackerTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    m_wnd = std::make_unique<CMyTrackerWnd>();
    m_wnd->resize(400, 300);
    m_wnd->show();
    // The start state most expected values derive from: the tracker spans x 10 to 60 and y 20 to
    // 60.
    m_wnd->SetImage(200, 100, RECT{10, 20, 60, 60});
  }

  // Client point of an image point.
  QPoint At(int x, int y) const { return {m_wnd->GetImageRect().left + x, m_wnd->GetImageRect().top + y}; }
  QWidget* View() { return m_wnd->viewport(); }
  void Press(int x, int y) { QTest::mousePress(View(), Qt::LeftButton, {}, At(x, y)); }
  void Move(int x, int y) { QTest::mouseMove(View(), At(x, y)); }
  void Release(int x, int y) { QTest::mouseRelease(View(), Qt::LeftButton, {}, At(x, y)); }
  // Presses at the first point, moves through the others and releases at the last. The path needs
  // at least one point, since both ends are read without a check.
  void Drag(std::initializer_list<POINT> path) {
    const POINT* p = path.begin();
    Press(p->x, p->y);
    for (++p; p != path.end(); ++p) Move(p->x, p->y);
    Release(path.end()[-1].x, path.end()[-1].y);
  }
  // Moves without a button held, so the window sets its hover cursor before the shape is read.
  Qt::CursorShape CursorAt(int x, int y) {
    Move(x, y);
    return View()->cursor().shape();
  }

  std::unique_ptr<CMyTrackerWnd> m_wnd;
};

TEST_F(TrackerTest, SetImageTakesSidesOneTo2048Only) {
  struct Case {
    int w, h;
    RECT tracker;
    bool taken;
  };
  const Case cases[] = {
      {0, 100, {0, 0, 5, 5}, false},    {2049, 100, {0, 0, 5, 5}, false}, {100, 0, {0, 0, 5, 5}, false},
      {100, 2049, {0, 0, 5, 5}, false}, {100, 100, {5, 5, 5, 9}, false},  {100, 100, {5, 5, 9, 5}, false},
      {1, 1, {0, 0, 1, 1}, true},       {2048, 2048, {0, 0, 5, 5}, true}, {300, 200, {40, 30, 10, 10}, true}};
  for (const Case& c : cases) {
    // Puts a known state back first, so a refused call can be recognised by the width of 200 and
    // the old tracker.
    m_wnd->SetImage(200, 100, RECT{10, 20, 60, 60});
    m_wnd->SetImage(c.w, c.h, c.tracker);
    if (c.taken) {
      EXPECT_EQ(m_wnd->GetImageWidth(), c.w);
      EXPECT_EQ(m_wnd->GetImageHeight(), c.h);
      const RECT& t = m_wnd->GetTrackerRect();
      // A reversed tracker is accepted and its sides are swapped: {40, 30, 10, 10} keeps its width
      // of 30 but ends with left below right. A tracker with zero width or height is refused along
      // with the image.
      EXPECT_EQ(t.right - t.left, std::abs(c.tracker.right - c.tracker.left));
      EXPECT_LT(t.left, t.right);  // normalised
    } else {
      EXPECT_EQ(m_wnd->GetImageWidth(), 200) << c.w << "x" << c.h;
      EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{10, 20, 60, 60}));
    }
  }
}

TEST_F(TrackerTest, ATrackerBesideTheImageIsBroughtToItsEdge) {
  struct Case {
    RECT given, expected;
  };
  // The shift is the smallest that makes the tracker touch the image, on the offending axis alone:
  // x from -80 to -30 moves by 30 and becomes -50 to 0. The size never changes.
  for (const Case& c : {Case{{-80, 10, -30, 30}, {-50, 10, 0, 30}},
                        {{250, 10, 300, 30}, {200, 10, 250, 30}},
                        {{10, -90, 20, -70}, {10, -20, 20, 0}},
                        {{10, 150, 20, 170}, {10, 100, 20, 120}},
                        {{200, 100, 220, 120}, {200, 100, 220, 120}},  // touching stays
                        {{-20, 0, 0, 10}, {-20, 0, 0, 10}}}) {
    m_wnd->SetImage(200, 100, c.given);
    EXPECT_EQ(m_wnd->GetTrackerRect(), c.expected) << c.given.left << "," << c.given.top;
  }
}

TEST_F(TrackerTest, ALargeWindowCentresAndASmallOneScrollsUnderTheHeader) {
  const QSize client = View()->size();
  const int header = m_wnd->GetHeaderHeight();
  ASSERT_GT(header, 0);
  EXPECT_EQ(m_wnd->GetImageRect().left, (client.width() - 200) / 2);
  // The image is centred, but its top never goes above 9 pixels under the header, so the strip
  // cannot cover it.
  EXPECT_EQ(m_wnd->GetImageRect().top, std::max(8 + header + 1, (client.height() - 100) / 2));
  EXPECT_FALSE(m_wnd->verticalScrollBar()->isVisible());

  m_wnd->resize(150, 120);
  // Handles the events left by the resize before the new layout is read.
  QApplication::processEvents();
  EXPECT_EQ(m_wnd->GetImageRect().left, 9);
  EXPECT_EQ(m_wnd->GetImageRect().top, 9 + header);
  const QSize total = m_wnd->GetTotalSize();
  // A margin of 9 pixels on either side makes the 18; the header adds to the height only.
  EXPECT_EQ(total, QSize(200 + 18, 100 + 18 + header));
  m_wnd->verticalScrollBar()->setValue(15);
  m_wnd->horizontalScrollBar()->setValue(20);
  EXPECT_EQ(m_wnd->GetImageRect().top, 9 + header - 15);
  EXPECT_EQ(m_wnd->GetImageRect().left, 9 - 20);
  // The mouse follows the scrolled image area.
  Press(30, 30);
  // Image point (30, 30) is inside the tracker, so the press starts a move only if hit testing
  // takes the scroll offset into account.
  EXPECT_EQ(m_wnd->GetDragMode(), CMyTrackerWnd::kMoving);
  Release(30, 30);
}

TEST_F(TrackerTest, DraggingACornerPastTheOppositeOneStopsAtTheLastValidShape) {
  // The corner goes to the pointer itself: from the handle at (62, 62) to (70, 75). The next two
  // points lie left of or above the fixed corner (10, 20) and would turn the rectangle over, so
  // the last valid shape stays.
  Drag({{62, 62}, {70, 75}, {0, 5}, {-10, 0}});
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{10, 20, 70, 75}));
  Drag({{5, 15}, {40, 30}, {70, 80}});  // top-left handle past the bottom-right
  // At (70, 80) the left side would meet the right one at 70, so the corner remains at (40, 30).
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{40, 30, 70, 75}));
  EXPECT_EQ(m_wnd->GetDragMode(), CMyTrackerWnd::kIdle);
}

TEST_F(TrackerTest, MovesOffTheImageSnapBackOnlyWhenNothingOverlaps) {
  Drag({{30, 30}, {330, 30}});  // wholly right of the image
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{10, 20, 60, 60}));
  // Shifted by (160, 70), the tracker still covers 30 x 10 pixels of the image. That is enough to
  // keep it, and unlike a resize a move is not clipped.
  Drag({{30, 30}, {190, 100}});  // partly outside
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{170, 90, 220, 130}));
  EXPECT_FALSE(m_wnd->HasCapture());
}

TEST_F(TrackerTest, AResizeBeyondTheImageIsClippedOnRelease) {
  Drag({{62, 62}, {250, 140}});
  // The pointer put the corner at (250, 140), and release cuts it back to the image size of 200 x
  // 100.
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{10, 20, 200, 100}));
  Drag({{5, 15}, {-30, -40}});
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{0, 0, 200, 100}));
}

TEST_F(TrackerTest, ADragEndsWhenTheWindowLosesTheCapture) {
  Press(30, 30);
  // A shift of 370 takes the tracker wholly off the image, so ending the drag has to bring back
  // the start position.
  Move(400, 30);
  ASSERT_EQ(m_wnd->GetDragMode(), CMyTrackerWnd::kMoving);
  m_wnd->hide();  // no button-up arrives
  EXPECT_EQ(m_wnd->GetDragMode(), CMyTrackerWnd::kIdle);
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{10, 20, 60, 60}));
}

TEST_F(TrackerTest, ArrowsNudgeByOnePixelWhileAnyOverlapRemains) {
  // Just one image column, x = 0, is covered. A further step left would put the right side at 0
  // and end the overlap, so that key is ignored.
  m_wnd->SetImage(200, 100, RECT{-49, 20, 1, 60});
  QTest::keyClick(m_wnd.get(), Qt::Key_Right);
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{-48, 20, 2, 60}));
  QTest::keyClick(m_wnd.get(), Qt::Key_Left);
  QTest::keyClick(m_wnd.get(), Qt::Key_Left);  // would leave nothing on the image
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{-49, 20, 1, 60}));
  QTest::keyClick(m_wnd.get(), Qt::Key_Down);
  QTest::keyClick(m_wnd.get(), Qt::Key_Up);
  QTest::keyClick(m_wnd.get(), Qt::Key_Up);
  // One step down and two up leave a net move of -1, from 20 to 19.
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{-49, 19, 1, 59}));
}

TEST_F(TrackerTest, WithMovingOffClicksInsideDoNothing) {
  m_wnd->SetCanMove(FALSE);
  Press(150, 90);  // outside: clears the selection
  Release(150, 90);
  ASSERT_FALSE(m_wnd->IsSelected());
  Press(30, 30);
  EXPECT_FALSE(m_wnd->IsSelected());
  EXPECT_EQ(m_wnd->GetDragMode(), CMyTrackerWnd::kIdle);
  Move(80, 80);
  Release(80, 80);
  // The arrow keys obey the same switch as the mouse.
  QTest::keyClick(m_wnd.get(), Qt::Key_Right);
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{10, 20, 60, 60}));
  EXPECT_EQ(CursorAt(30, 30), Qt::ArrowCursor);
  // Resizing from the bottom-right still works.
  Drag({{62, 62}, {80, 70}});
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{10, 20, 80, 70}));
  // A handle that would move the top-left does nothing.
  Drag({{5, 15}, {0, 0}});
  // Dragging this handle would shift the top-left corner, which counts as moving even though it is
  // a resize.
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{10, 20, 80, 70}));
}

TEST_F(TrackerTest, WithResizingOffHandlesShowTheArrowAndDoNothing) {
  EXPECT_EQ(CursorAt(62, 62), Qt::SizeFDiagCursor);
  EXPECT_EQ(CursorAt(64, 40), Qt::SizeHorCursor);
  EXPECT_EQ(CursorAt(30, 30), Qt::SizeAllCursor);
  m_wnd->SetCanResize(FALSE);
  EXPECT_EQ(CursorAt(62, 62), Qt::ArrowCursor);
  Drag({{62, 62}, {90, 90}});
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{10, 20, 60, 60}));
  // The switch also blocks a size set by code, not just one dragged with the mouse.
  m_wnd->SetTrackerSize(20, 20);
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{10, 20, 60, 60}));
  Drag({{30, 30}, {35, 32}});  // moving still works
  EXPECT_EQ(m_wnd->GetTrackerRect(), (RECT{15, 22, 65, 62}));
}

TEST_F(TrackerTest, HandleHitTestsFollowTheSquaresOutsideTheTracker) {
  struct Case {
    int x, y, handle;
  };
  // Handles are numbered clockwise from the top-left corner, 0 to 7, and -1 means none. The
  // squares are 8 pixels wide and lie against the tracker: x 2 to 9 on the left, 60 to 67 on the
  // right. A middle one is centred on its side, (10 + 60) / 2 - 4 = 31. Points go in as image
  // coordinates, without At.
  for (const Case& c : {Case{2, 12, 0},
                        {31, 12, 1},
                        {60, 12, 2},
                        {67, 36, 3},
                        {67, 67, 4},
                        {31, 60, 5},
                        {9, 67, 6},
                        {2, 36, 7},
                        {30, 30, -1},
                        {1, 1, -1},
                        {20, 12, -1}}) {
    EXPECT_EQ(m_wnd->HitTestHandle(c.x, c.y), c.handle) << c.x << "," << c.y;
  }
}

// Has no window of its own, since the tests below need different window classes and sizes.
class CropWndTest : public EditorTest {};

TEST_F(CropWndTest, ScrollingKeepsTheHeaderInPlace) {
  CMyImageCropWnd wnd;
  wnd.resize(160, 120);
  CTestPicture picture(300, 200);
  wnd.SetPicture(&picture, RECT{10, 20, 60, 60});
  ASSERT_TRUE(WriteGrab(wnd, QStringLiteral("trackerwnd_scrolled_before")));
  const int header = wnd.GetHeaderHeight();
  const QImage before = wnd.viewport()->grab().toImage();
  wnd.verticalScrollBar()->setValue(40);
  QApplication::processEvents();
  ASSERT_TRUE(WriteGrab(wnd, QStringLiteral("trackerwnd_scrolled_after")));
  const QImage after = wnd.viewport()->grab().toImage();
  // The strip must be identical pixel for pixel after scrolling by 40, so it may not move with the
  // image.
  EXPECT_EQ(before.copy(0, 0, before.width(), header), after.copy(0, 0, after.width(), header));
  // Red top-left quarter moved up by 40 pixels under the strip.
  const RECT& area = wnd.GetImageRect();
  EXPECT_EQ(area.top, 9 + header - 40);
  // Image point (100, 90) is inside the red 150 x 100 quarter. It now lies at y = header + 59,
  // clear of the strip.
  EXPECT_EQ(after.pixelColor(area.left + 100, area.top + 90), QColor(255, 0, 0));
}

TEST_F(CropWndTest, APreviewWithAnEmptyStateIsBlank) {
  CMyBtnPreviewWnd wnd;
  wnd.resize(300, 200);
  wnd.SetImage(800, 480, RECT{0, 0, 100, 40});
  CProjBtnEffect empty;
  wnd.SetEffect(&empty);
  ASSERT_TRUE(WriteGrab(wnd, QStringLiteral("btnpreview_empty")));
  const QImage shot = wnd.viewport()->grab().toImage();
  for (int y = 0; y < shot.height(); y += 3) {
    // Samples every third pixel in both directions, which also proves that no tracker or handle is
    // drawn. ASSERT stops at the first wrong pixel instead of reporting thousands.
    for (int x = 0; x < shot.width(); x += 3) ASSERT_EQ(shot.pixelColor(x, y), GetSysColor(COLOR_WINDOW));
  }
}

TEST_F(CropWndTest, PreviewResizeTakesSidesOneTo1024) {
  CMyBtnPreviewWnd wnd;
  wnd.resize(300, 200);
  wnd.SetImage(800, 480, RECT{0, 0, 100, 40});
  // Each size has one side just outside 1 to 1024, and the whole call is then ignored, the valid
  // side included.
  for (const SIZE s : {SIZE{0, 30}, {1025, 30}, {30, 0}, {30, 1025}}) {
    wnd.ResizeTracker(s.cx, s.cy);
    EXPECT_EQ(wnd.GetTrackerRect(), (RECT{0, 0, 100, 40}));
  }
  wnd.ResizeTracker(1024, 1);
  // Both limits are accepted together, and the width of 1024 is not clipped to the 800-pixel
  // image.
  EXPECT_EQ(wnd.GetTrackerRect(), (RECT{0, 0, 1024, 1}));
}

}  // namespace
