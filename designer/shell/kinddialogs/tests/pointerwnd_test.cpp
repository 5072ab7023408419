// The pointer preview: layout from the widget's size, the setters' rules, the
// swing of the preview, angles and dial projections, handle drags by mouse and
// keys, needle pictures, and what it draws.
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <optional>

#include "grab.h"
#include "pointerfixture.h"
#include "shellkinddialogs/mypointerwnd.h"
#include "uilib/syscolors.h"

namespace {

class PointerWndTest : public PointerTest {
 protected:
  // The window on `pointer`, laid out at 400 x 400.
  std::unique_ptr<CMyPointerWnd> Open(CDrawPointer* pointer) {
    auto wnd = std::make_unique<CMyPointerWnd>();
    wnd->resize(400, 400);
    wnd->Attach(pointer);
    wnd->show();
    return wnd;
  }
  // A content point as a point of the viewport.
  static QPoint Client(const CMyPointerWnd& wnd, int x, int y) {
    return QPoint(x + wnd.GetOrigin().x, y + wnd.GetOrigin().y);
  }
  static void Drag(CMyPointerWnd& wnd, QPoint from, QPoint to) {
    QTest::mousePress(wnd.viewport(), Qt::LeftButton, {}, Client(wnd, from.x(), from.y()));
    QTest::mouseMove(wnd.viewport(), Client(wnd, to.x(), to.y()));
    QTest::mouseRelease(wnd.viewport(), Qt::LeftButton, {}, Client(wnd, to.x(), to.y()));
  }
  static POINT At(const CMyPointerWnd& wnd, int handle) { return {wnd.GetHandle(handle).x, wnd.GetHandle(handle).y}; }
  // A page colour as the project's 16-bit pixels keep it.
  static QRgb InPageFormat(QRgb colour) {
    QImage one(1, 1, QImage::Format_RGB16);
    one.fill(QColor::fromRgb(colour));
    return one.pixel(0, 0);
  }
};

TEST_F(PointerWndTest, LayoutFollowsTheWidgetsSize) {
  CDrawPointer* pointer = Place(100, 60);
  auto wnd = Open(pointer);
  ASSERT_EQ(wnd->GetWidget(), pointer);
  EXPECT_EQ(wnd->GetDialSize(), 116);
  EXPECT_EQ(wnd->GetWidgetRect(), (RECT{8, 28, 108, 88}));
  EXPECT_EQ(wnd->GetPanelRect().top, 126);
  // Without a needle picture: the pivot at the dial's centre, the angle
  // handles on the horizontal diameter, no needle handles.
  EXPECT_EQ(wnd->GetPivot(), (POINT{50, 30}));
  EXPECT_EQ(At(*wnd, CMyPointerWnd::kStart), (POINT{0, 58}));
  EXPECT_EQ(At(*wnd, CMyPointerWnd::kEnd), (POINT{116, 58}));
  for (int i = 0; i < CMyPointerWnd::kHandleCount; ++i) EXPECT_EQ(wnd->GetHandle(i).visible, i <= 2) << i;
  EXPECT_EQ(wnd->GetTotalSize(), QSize(116 + 20 + 11, 116 + 10 + 20 + 20 + 11));
}

TEST_F(PointerWndTest, AWidgetOffAPageLeavesTheWindowBlank) {
  CDrawPointer loose(0, 0);
  loose.SetRect(RECT{0, 0, 100, 60});
  auto wnd = Open(&loose);
  EXPECT_EQ(wnd->GetWidget(), nullptr);
  for (int i = 0; i < CMyPointerWnd::kHandleCount; ++i) EXPECT_FALSE(wnd->GetHandle(i).visible);
  const QImage shot = wnd->viewport()->grab().toImage();
  EXPECT_EQ(shot.pixelColor(100, 100), GetSysColor(COLOR_WINDOW));
}

TEST_F(PointerWndTest, SettersNormaliseAndNotify) {
  auto wnd = Open(Place(100, 60));
  QSignalSpy notices(wnd.get(), &CMyPointerWnd::NotifyParent);
  const struct { float in, stored; } angles[] = {{-30, 330}, {359.95f, 0}, {720, 0}, {90.25f, 90.25f}};
  for (const auto& a : angles) {
    wnd->SetMinAngle(a.in);
    EXPECT_FLOAT_EQ(wnd->GetMinAngle(), a.stored) << a.in;
    wnd->SetMaxAngle(a.in);
    EXPECT_FLOAT_EQ(wnd->GetMaxAngle(), a.stored) << a.in;
  }
  wnd->SetStep(0.1f);
  EXPECT_FLOAT_EQ(wnd->GetStep(), 0.5f);
  wnd->SetStep(400);
  EXPECT_FLOAT_EQ(wnd->GetStep(), 40.0f);
  QList<int> which;
  for (const QList<QVariant>& n : notices) which << n.at(0).toInt();
  // 330, 0 (changed), 0 (unchanged), 90.25 for each angle; then the two steps.
  EXPECT_EQ(which, (QList<int>{1, 2, 1, 2, 1, 2, 4, 4}));
  const struct { int ms, timer; } intervals[] = {{1000, 1000}, {50, 100}, {20000, 10000}, {0, 0}};
  for (const auto& i : intervals) {
    wnd->SetPreviewInterval(i.ms);
    EXPECT_EQ(wnd->GetTimerInterval(), i.timer) << i.ms;
  }
}

TEST_F(PointerWndTest, ThePreviewSwingsFromStartToEndAndBack) {
  CDrawPointer* pointer = PlaceWithNeedle();
  pointer->SetMinAngle(300);
  pointer->SetMaxAngle(60);
  pointer->SetStep(30);
  auto wnd = Open(pointer);
  wnd->SetPreviewInterval(1000);
  QList<float> swing;
  for (int i = 0; i < 11; ++i) {
    wnd->OnPreviewTick();
    swing << wnd->GetPreviewAngle();
  }
  EXPECT_EQ(swing, (QList<float>{330, 360, 390, 420, 420, 390, 360, 330, 300, 300, 330}));
  // A new interval starts again at the start angle.
  wnd->SetPreviewInterval(500);
  EXPECT_FLOAT_EQ(wnd->GetPreviewAngle(), 300);
}

TEST_F(PointerWndTest, AnglesWithinOneDegreeTurnFullCircles) {
  CDrawPointer* pointer = PlaceWithNeedle();
  pointer->SetMinAngle(90.2f);
  pointer->SetMaxAngle(90.7f);
  pointer->SetStep(100);
  auto wnd = Open(pointer);
  for (float expected : {190.2f, 290.2f, 30.2f, 130.2f, 230.2f, 330.2f, 70.2f}) {
    wnd->OnPreviewTick();
    EXPECT_NEAR(wnd->GetPreviewAngle(), expected, 0.001) << expected;
  }
}

TEST_F(PointerWndTest, WithoutANeedleThePreviewStandsStill) {
  auto wnd = Open(Place(100, 60));
  wnd->OnPreviewTick();
  EXPECT_FLOAT_EQ(wnd->GetPreviewAngle(), 0);
}

TEST_F(PointerWndTest, AnglesAreSeenFromThePivot) {
  auto wnd = Open(Place(100, 60));  // pivot at (58, 58)
  const struct {
    int dx, dy;
    float angle;
  } points[] = {{-50, 0, 0},   {0, -50, 90},   {50, 0, 180},         {0, 50, 270},
                {0, 0, 0},     {-100, 0, 0},   {-50, -50, 45},       {50, -50, 135},
                {50, 50, 225}, {-50, 50, 315}, {-30, 17, 330.4612f}, {-1, -200, 89.7135f}};
  for (const auto& p : points)
    EXPECT_NEAR(wnd->AngleFromPoint(58 + p.dx, 58 + p.dy), p.angle, 0.01) << p.dx << "," << p.dy;
}

TEST_F(PointerWndTest, PointsProjectOntoTheDialAlongTheLineFromThePivot) {
  const auto project = [this](int width, int height, POINT location, POINT q) {
    CDrawPointer* pointer = Place(width, height);
    pointer->SetPointerLocation(location.x, location.y);
    return Open(pointer)->ProjectOnDial(q);
  };
  // 100 x 60: dial (0, 0)-(116, 116), centre (58, 58), radius 58.
  EXPECT_EQ(project(100, 60, {50, 30}, {58, 40}), (POINT{58, 0}));    // vertical
  EXPECT_EQ(project(100, 60, {50, 30}, {58, 90}), (POINT{58, 116}));  // vertical, the nearer end
  EXPECT_EQ(project(100, 60, {50, 30}, {70, 58}), (POINT{116, 58}));  // horizontal
  EXPECT_EQ(project(100, 60, {50, 30}, {68, 68}), (POINT{99, 99}));   // slanting
  EXPECT_EQ(project(100, 60, {50, 30}, {58, 58}), std::nullopt);      // at the pivot: no line
  // From the widget's corner (8, 28), just outside the circle, a line across
  // the radius misses it.
  EXPECT_EQ(project(100, 60, {0, 0}, {38, -22}), std::nullopt);
  // Touching lines: 100 x 2 gives a dial of 100 whose left edge passes the
  // pivot (0, 49); 2 x 100 one whose top passes the pivot (49, 0).
  EXPECT_EQ(project(100, 2, {0, 0}, {0, 10}), (POINT{0, 50}));
  EXPECT_EQ(project(2, 100, {0, 0}, {40, 0}), (POINT{50, 0}));
}

TEST_F(PointerWndTest, ThePivotStaysInsideTheWidget) {
  auto wnd = Open(Place(100, 60));
  QSignalSpy notices(wnd.get(), &CMyPointerWnd::NotifyParent);
  Drag(*wnd, {58, 58}, {300, 300});
  EXPECT_EQ(wnd->GetSelected(), CMyPointerWnd::kPivot);
  EXPECT_EQ(wnd->GetPivot(), (POINT{50, 30}));
  EXPECT_EQ(notices.count(), 0);
  // Inside it moves, and the angle handles, which stay, stand at new angles.
  Drag(*wnd, {58, 58}, {60, 40});
  EXPECT_EQ(wnd->GetPivot(), (POINT{52, 12}));
  EXPECT_EQ(At(*wnd, CMyPointerWnd::kStart), (POINT{0, 58}));
  EXPECT_NEAR(wnd->GetMinAngle(), 360 - std::atan2(18.0, 60.0) * 180 / M_PI, 0.01);
  EXPECT_NEAR(wnd->GetMaxAngle(), 180 + std::atan2(18.0, 56.0) * 180 / M_PI, 0.01);
  EXPECT_EQ(notices.count(), 2);
}

TEST_F(PointerWndTest, AngleHandlesFollowTheMouseAlongTheDial) {
  auto wnd = Open(Place(100, 60));
  QSignalSpy notices(wnd.get(), &CMyPointerWnd::NotifyParent);
  // The end handle dragged below the pivot lands on the dial's bottom: 270.
  Drag(*wnd, {116, 58}, {58, 100});
  EXPECT_EQ(At(*wnd, CMyPointerWnd::kEnd), (POINT{58, 116}));
  EXPECT_FLOAT_EQ(wnd->GetMaxAngle(), 270);
  ASSERT_EQ(notices.count(), 1);
  EXPECT_EQ(notices.at(0).at(0).toInt(), 2);
  // Onto the pivot there is no line: the handle stays.
  Drag(*wnd, {58, 116}, {58, 58});
  EXPECT_EQ(At(*wnd, CMyPointerWnd::kEnd), (POINT{58, 116}));
  EXPECT_EQ(notices.count(), 1);
}

TEST_F(PointerWndTest, TheLengthHandleStopsAtThePanelsEdge) {
  auto wnd = Open(PlaceWithNeedle());
  // Panel (8, 126)-(108, 146); the needle 40 x 8 with its handles at (48, 130)
  // and (28, 134).
  ASSERT_EQ(wnd->GetPanelRect(), (RECT{8, 126, 108, 146}));
  ASSERT_EQ(At(*wnd, CMyPointerWnd::kLength), (POINT{48, 130}));
  Drag(*wnd, {55, 130}, {300, 170});
  EXPECT_EQ(At(*wnd, CMyPointerWnd::kLength), (POINT{108, 130}));
  EXPECT_EQ(wnd->GetNeedleLength(), 100);
  EXPECT_EQ(At(*wnd, CMyPointerWnd::kWidth), (POINT{58, 134}));
  // The width handle below the panel stops at its bottom; the length handle
  // follows to the middle of the width.
  Drag(*wnd, {58, 140}, {0, 400});
  EXPECT_EQ(wnd->GetNeedleWidth(), 20);
  EXPECT_EQ(At(*wnd, CMyPointerWnd::kWidth), (POINT{58, 146}));
  EXPECT_EQ(At(*wnd, CMyPointerWnd::kLength), (POINT{108, 136}));
}

TEST_F(PointerWndTest, ArrowKeysNudgeTheSelectedHandle) {
  auto wnd = Open(PlaceWithNeedle());
  QSignalSpy notices(wnd.get(), &CMyPointerWnd::NotifyParent);
  QTest::mouseClick(wnd->viewport(), Qt::LeftButton, {}, Client(*wnd, 0, 58));
  ASSERT_EQ(wnd->GetSelected(), CMyPointerWnd::kStart);
  QTest::keyClick(wnd.get(), Qt::Key_Up);
  EXPECT_FLOAT_EQ(wnd->GetMinAngle(), 0.1f);
  ASSERT_EQ(notices.count(), 1);
  EXPECT_EQ(notices.at(0).at(0).toInt(), 1);
  QTest::keyClick(wnd.get(), Qt::Key_Left);
  QTest::keyClick(wnd.get(), Qt::Key_Left);
  EXPECT_FLOAT_EQ(wnd->GetMinAngle(), 359.9f);
  // The image pivot moves a pixel per key.
  QTest::mouseClick(wnd->viewport(), Qt::LeftButton, {}, Client(*wnd, 12, 130));
  ASSERT_EQ(wnd->GetSelected(), CMyPointerWnd::kImagePivot);
  QTest::keyClick(wnd.get(), Qt::Key_Right);
  QTest::keyClick(wnd.get(), Qt::Key_Down);
  EXPECT_EQ(wnd->GetImagePivot(), (POINT{5, 5}));
}

TEST_F(PointerWndTest, ANeedleWiderThanTheWidgetKeepsItsWidth) {
  auto wnd = Open(Place(100, 60));
  wnd->SetPointerImage(Needle(150, 10));
  ASSERT_TRUE(wnd->HasNeedle());
  EXPECT_EQ(wnd->GetNeedleLength(), 150);
  EXPECT_EQ(wnd->GetNeedleWidth(), 10);
  EXPECT_EQ(wnd->GetImagePivot(), (POINT{75, 5}));
  EXPECT_EQ(wnd->GetPanelRect(), (RECT{8, 126, 108, 146}));
  for (int i = 0; i < CMyPointerWnd::kHandleCount; ++i) EXPECT_TRUE(wnd->GetHandle(i).visible) << i;
}

TEST_F(PointerWndTest, AnUnreadableOrMetafileNeedleShowsNoNeedle) {
  const QString metafile = m_dir.filePath(QStringLiteral("needle.wmf"));
  QFile file(metafile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray("\xD7\xCD\xC6\x9A", 4) + QByteArray(40, '\0'));
  file.close();
  for (const QString& path : {metafile, m_dir.filePath(QStringLiteral("missing.png"))}) {
    auto wnd = Open(PlaceWithNeedle());
    ASSERT_TRUE(wnd->HasNeedle());
    const RECT panel = wnd->GetPanelRect();
    wnd->SetPointerImage(path);
    EXPECT_FALSE(wnd->HasNeedle());
    EXPECT_TRUE(wnd->GetImagePath().isEmpty());
    EXPECT_EQ(wnd->GetNeedleLength(), 40);
    EXPECT_EQ(wnd->GetPanelRect(), panel);
    const QImage shot = wnd->viewport()->grab().toImage();
    EXPECT_NE(shot.pixel(Client(*wnd, 70, 56)), kNeedleColour);
  }
}

TEST_F(PointerWndTest, DrawsThePageBelowTheDialTheNeedleAndTheInformation) {
  auto wnd = Open(PlaceWithNeedle());
  ASSERT_TRUE(WriteGrab(*wnd, QStringLiteral("pointerwnd")));
  const QImage shot = wnd->viewport()->grab().toImage();
  // Below the widget lies the demo's green rounded rectangle.
  EXPECT_EQ(shot.pixel(Client(*wnd, 20, 36)), InPageFormat(0xFF70AD47));
  EXPECT_EQ(shot.pixel(Client(*wnd, 70, 56)), kNeedleColour);                        // the needle at 0 degrees
  EXPECT_EQ(shot.pixel(Client(*wnd, 30, 128)), kNeedleColour);                       // the panel's needle
  EXPECT_EQ(shot.pixel(Client(*wnd, 8, 140)), GetSysColor(COLOR_WINDOWTEXT).rgb());  // the panel's frame
  EXPECT_EQ(shot.pixel(Client(*wnd, 58, 150)), GetSysColor(COLOR_WINDOW).rgb());
  // The needle turns with the preview angle: a quarter clockwise, it points down.
  wnd->SetMinAngle(90);
  wnd->SetPreviewInterval(1000);
  const QImage turned = wnd->viewport()->grab().toImage();
  EXPECT_NE(turned.pixel(Client(*wnd, 70, 56)), kNeedleColour);
  EXPECT_EQ(turned.pixel(Client(*wnd, 60, 70)), kNeedleColour);
  ASSERT_TRUE(WriteGrab(*wnd, QStringLiteral("pointerwnd_turned")));
}

// The demo's needle points left when unturned, the direction of angle 0, so
// that drawn at its start angle it points at the start handle (lower left of
// the pivot) and away from the end handle (lower right).
TEST_F(PointerWndTest, TheDemosNeedlePointsAtItsStartHandle) {
  CPageObj* gauges = Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->FindById(4);
  ASSERT_TRUE(gauges);
  CDrawPointer* needle = nullptr;
  for (CDrawObj* obj : gauges->GetObjs()) {
    if (obj->GetId() == 200) needle = dynamic_cast<CDrawPointer*>(obj);
  }
  ASSERT_TRUE(needle);
  auto wnd = Open(needle);
  ASSERT_TRUE(WriteGrab(*wnd, QStringLiteral("pointerwnd_demo")));
  const QImage shot = wnd->viewport()->grab().toImage();
  const RECT& widget = wnd->GetWidgetRect();
  const QPointF pivot(widget.left + wnd->GetPivot().x, widget.top + wnd->GetPivot().y);
  const POINT start = At(*wnd, CMyPointerWnd::kStart), end = At(*wnd, CMyPointerWnd::kEnd);
  EXPECT_LT(start.x, pivot.x());
  EXPECT_GT(start.y, pivot.y());
  EXPECT_GT(end.x, pivot.x());
  EXPECT_GT(end.y, pivot.y());
  // 50 pixels from the pivot towards a handle, within the 84-pixel needle.
  const auto redTowards = [&](POINT handle) {
    const QPointF d = QPointF(handle.x, handle.y) - pivot;
    const QPointF p = pivot + d * (50.0 / std::hypot(d.x(), d.y()));
    const QRgb c = shot.pixel(Client(*wnd, static_cast<int>(p.x()), static_cast<int>(p.y())));
    return qRed(c) > 150 && qGreen(c) < 60 && qBlue(c) < 60;
  };
  EXPECT_TRUE(redTowards(start));
  EXPECT_FALSE(redTowards(end));
}

}  // namespace
