// The line: its rectangle from the end points, hit and net tests, handles,
// moves and resizes that keep its direction, the self-recording setters with
// their undo, the lock, the page and the file.
#include <QLabel>
#include <QTest>

#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/sudodrawobjrd.h"
#include "document/sudoscope.h"
#include "grab.h"
#include "pagedriver.h"
#include "shellbase/framehooks.h"
#include "widgetfixture.h"
#include "widgets/drawline.h"
#include "widgets/drawlineprop.h"

namespace {

using Line = WidgetTest;

// A function call keeps its commas inside parentheses, so it can stand in an EXPECT macro where a
// bare braced RECT would be split into several arguments.
RECT Rect(LONG l, LONG t, LONG r, LONG b) { return RECT{l, t, r, b}; }

// The constructor sets only the first point. The result is a raw pointer that the caller must hand
// to a unique_ptr or to Place.
CDrawLine* NewLine(int x1, int y1, int x2, int y2) {
  auto* line = new CDrawLine(x1, y1);
  line->SetPoint2(x2, y2);
  return line;
}

TEST_F(Line, RectangleFollowsThePoints) {
  std::unique_ptr<CDrawLine> line(NewLine(10, 10, 50, 10));
  // The rectangle spans the smaller to the larger coordinate of the points. Here y is 10 for both,
  // so the bottom becomes 11 to keep the height from being zero.
  EXPECT_EQ(line->GetRect(), Rect(10, 10, 50, 11));
  line->SetPoint1(60, 30);
  // The points are now 60,30 and 50,10. Neither extent is zero, so right and bottom are the larger
  // coordinates themselves, with nothing added.
  EXPECT_EQ(line->GetRect(), Rect(50, 10, 60, 30));
  line->SetPoint2(60, 5);
  EXPECT_EQ(line->GetRect(), Rect(60, 5, 61, 30));
}

TEST_F(Line, HitsNearTheSegmentOnly) {
  std::unique_ptr<CDrawLine> line(NewLine(10, 10, 50, 10));
  // A point hits at a distance of up to 4 from the segment, also past its ends: 54,10 is 4 beyond
  // the end and hits, 55,10 is 5 beyond and misses. For 53,13 the distance is the root of 18,
  // about 4.2, which still counts as 4.
  const struct {
    POINT p;
    BOOL hit;
  } cases[] = {
      {{30, 6}, TRUE},   {{30, 5}, FALSE}, {{30, 14}, TRUE}, {{54, 10}, TRUE},
      {{55, 10}, FALSE}, {{6, 10}, TRUE},  {{5, 10}, FALSE}, {{53, 13}, TRUE},
  };
  for (const auto& c : cases) EXPECT_EQ(line->HitTest(c.p), c.hit) << c.p.x << "," << c.p.y;
  // Coordinates far apart do not overflow: the distance itself, and a line
  // as long as a line's point range allows.
  EXPECT_EQ(CDrawLine::SegmentDistance({0, 0}, {-2000000000, -2000000000}, {2000000000, 2000000000}), 0);
  // The true distance is 100 divided by the root of 2, about 70.7, and the fraction is dropped.
  // The coordinate differences of 4000000000 do not fit in a signed 32-bit number, so the
  // calculation has to be wider.
  EXPECT_EQ(CDrawLine::SegmentDistance({0, 100}, {-2000000000, -2000000000}, {2000000000, 2000000000}), 70);
  const LONG m = CDrawLine::kPointRange.hi;
  // The longest diagonal runs through the origin, so 0,0 lies on it while 0,100 is about 70 away,
  // far outside the tolerance of 4.
  std::unique_ptr<CDrawLine> far(NewLine(-m, -m, m, m));
  EXPECT_TRUE(far->HitTest({0, 0}));
  EXPECT_FALSE(far->HitTest({0, 100}));
}

TEST_F(Line, NetSelection) {
  std::unique_ptr<CDrawLine> diagonal(NewLine(0, 0, 100, 100));
  std::unique_ptr<CDrawLine> vertical(NewLine(20, 0, 20, 100));
  std::unique_ptr<CDrawLine> horizontal(NewLine(0, 20, 100, 20));
  EXPECT_TRUE(diagonal->IntersectsRect(Rect(40, 45, 60, 55)));    // crosses the middle
  EXPECT_TRUE(diagonal->IntersectsRect(Rect(60, 55, 40, 45)));    // turned over
  // This rectangle lies inside the line's bounding box, but for y from 10 to 40 the line is at x
  // 10 to 40. Comparing rectangles alone would wrongly select it.
  EXPECT_FALSE(diagonal->IntersectsRect(Rect(60, 10, 90, 40)));   // beside it
  EXPECT_TRUE(diagonal->IntersectsRect(Rect(90, 90, 120, 120)));  // an end point
  EXPECT_TRUE(vertical->IntersectsRect(Rect(10, 50, 30, 120)));
  // One pixel to the side is already a miss: net selection has none of the tolerance that HitTest
  // gives.
  EXPECT_FALSE(vertical->IntersectsRect(Rect(21, 50, 30, 60)));
  EXPECT_TRUE(horizontal->IntersectsRect(Rect(50, 10, 120, 30)));
  EXPECT_FALSE(horizontal->IntersectsRect(Rect(50, 21, 120, 30)));
}

TEST_F(Line, HandlesSitOnTheEndPoints) {
  CDrawLine* line = Place(NewLine(100, 80, 20, 10));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->GetHandleCount(), 2);
  RECT square;
  // Handle 0 is the first point and handle 1 the second. The square reaches 4 to each side of its
  // point, so 20,10 gives 16,6 to 24,14.
  ASSERT_TRUE(line->GetHandleRect(1, &square));
  EXPECT_EQ(square, Rect(16, 6, 24, 14));
  // With two handles, index 2 is the first one out of range and is refused.
  EXPECT_FALSE(line->GetHandleRect(2, &square));
  EXPECT_EQ(line->GetHandleCursor(0), Qt::CrossCursor);
  EXPECT_EQ(line->HitTestHandle(100, 80), 0);
  line->MoveHandleTo(1, 30, 40);
  EXPECT_EQ(line->GetPoint2(), (POINT{30, 40}));
  line->SetLocked(TRUE);
  // The lock holds for dragging a handle as well as for the setter: neither may change the point,
  // and the setter reports FALSE.
  line->MoveHandleTo(0, 0, 0);
  EXPECT_FALSE(line->SetPoint1(1, 1));
  EXPECT_EQ(line->GetPoint1(), (POINT{100, 80}));
}

TEST_F(Line, MovesAndResizesKeepTheDirectionThroughUndo) {
  // Right to left and bottom to top.
  CDrawLine* line = Place(NewLine(50, 40, 10, 10));
  ASSERT_TRUE(line);
  {
    sudo::SudoScope scope;
    // The record captures the position when it is built, so this one has to exist before the move
    // and its partner is built after it. The pair forms one undo entry.
    auto* before = new sudo::DrawObjRd(line, DRAWOBJ_CHANGED_POS);
    // The target is for the upper left corner of the rectangle. That corner was at 10,10, so both
    // points shift by -10,-10 and 50,40 becomes 40,30.
    line->MoveTo(0, 0);  // a target like any other
    sudo::PushPair(before, new sudo::DrawObjRd(line, DRAWOBJ_CHANGED_POS));
  }
  EXPECT_EQ(line->GetPoint1(), (POINT{40, 30}));
  EXPECT_EQ(line->GetPoint2(), (POINT{0, 0}));
  {
    sudo::SudoScope scope;
    auto* before = new sudo::DrawObjRd(line, DRAWOBJ_CHANGED_SIZE);
    // Each point keeps its side of the rectangle. The first was at the right and bottom and goes
    // to 80,60; the second stays at the left and top.
    line->SetRect(Rect(0, 0, 80, 60));
    sudo::PushPair(before, new sudo::DrawObjRd(line, DRAWOBJ_CHANGED_SIZE));
  }
  EXPECT_EQ(line->GetPoint1(), (POINT{80, 60}));
  EXPECT_EQ(line->GetPoint2(), (POINT{0, 0}));
  line->SetSize(5, 5);  // only the end points resize a line
  EXPECT_EQ(line->GetRect(), Rect(0, 0, 80, 60));
  // One entry for the move and one for the resize. The refused SetSize left none.
  EXPECT_EQ(UndoAll(), 2);
  EXPECT_EQ(line->GetPoint1(), (POINT{50, 40}));
  EXPECT_EQ(line->GetPoint2(), (POINT{10, 10}));
  // A horizontal line stays straight when its rectangle grows.
  CDrawLine* flat = Place(NewLine(60, 5, 20, 5));
  // Both points have y 5, the top of the rectangle. They stay on the top edge although the bottom
  // goes to 30; only x is stretched, 60 to 90 and 20 to 10.
  flat->SetRect(Rect(10, 5, 90, 30));
  EXPECT_EQ(flat->GetPoint1(), (POINT{90, 5}));
  EXPECT_EQ(flat->GetPoint2(), (POINT{10, 5}));
}

TEST_F(Line, SettersRecordAndUndoRestoresPointsAndColour) {
  CDrawLine* line = Place(NewLine(10, 10, 50, 10));
  ASSERT_TRUE(line);
  {
    sudo::SudoScope scope;
    EXPECT_TRUE(line->SetPoint2(70, 20));
    // Setting the same point again returns FALSE, which tells callers that nothing changed.
    EXPECT_FALSE(line->SetPoint2(70, 20));
    EXPECT_TRUE(line->SetColor(0xFFFF0000));
    // Colour 0 is refused rather than stored, so the red set just before stays.
    EXPECT_FALSE(line->SetColor(0));
    EXPECT_FALSE(line->SetColor(0xFFFF0000));
  }
  EXPECT_EQ(GetLastColor(), 0xFFFF0000u);
  // From here the history meets a locked line: the lock covers the geometry but not the colour.
  line->SetLocked(TRUE);
  // Undo of the colour puts the colour back, the points of a locked line stay.
  History().undo();
  EXPECT_EQ(line->GetColor(), 0xFF000000u);
  // The step back to 50,10 is undone against the lock, so the line keeps 70,20.
  History().undo();
  EXPECT_EQ(line->GetPoint2(), (POINT{70, 20}));
  // Unlocking first lets the redo steps, and the later undo of the points, take effect again.
  line->SetLocked(FALSE);
  History().redo();
  History().redo();
  EXPECT_EQ(line->GetColor(), 0xFFFF0000u);
  // Undo of the point change on an unlocked line.
  while (History().can_undo()) History().undo();
  EXPECT_EQ(line->GetPoint2(), (POINT{50, 10}));
}

TEST_F(Line, SaveAndReloadKeepPointsColourIdAndLockButNotTheName) {
  CDrawLine* line = Place(NewLine(300, 200, 120, 40));
  ASSERT_TRUE(line);
  line->SetColor(0xFF00FF00);
  line->SetName(QStringLiteral("diagonal"));
  // The lock comes last, since it is to be saved with the line and would refuse later changes of
  // the points.
  line->SetLocked(TRUE);
  // The id survives the reload and finds the line again; the old pointer is of no use after Close.
  const int id = line->GetId();
  Project().SaveProject();
  const QString path = Project().GetPath();
  ASSERT_TRUE(Project().Close());
  ASSERT_TRUE(Project().OpenPath(path));
  CDrawLine* back = nullptr;
  for (CDrawObj* obj : FirstOf(PAGE_KIND_PAGE)->GetObjs()) {
    if (obj->GetId() == id) back = dynamic_cast<CDrawLine*>(obj);
  }
  ASSERT_TRUE(back);
  // The order of the points is kept, not just the rectangle: the first point is still the lower
  // right one.
  EXPECT_EQ(back->GetPoint1(), (POINT{300, 200}));
  EXPECT_EQ(back->GetPoint2(), (POINT{120, 40}));
  EXPECT_EQ(back->GetRect(), Rect(120, 40, 300, 200));
  EXPECT_EQ(back->GetColor(), 0xFF00FF00u);
  EXPECT_TRUE(back->IsLocked());
  EXPECT_TRUE(back->GetName().isEmpty());
}

// Adds a shown property page attached to a placed line from 10,20 to 110,60, and catches the
// status texts that the page sends through the frame hooks.
class LinePage : public Line {
 protected:
  void SetUp() override {
    Line::SetUp();
    // The hook captures this fixture, so it must be taken out again before the fixture ends.
    SetFrameHooks({[this](const QString& text) { m_status = text; }, {}, {}});
    m_obj = Place(NewLine(10, 20, 110, 60));
    ASSERT_TRUE(m_obj);
    m_page = std::make_unique<CDrawLineProp>();
    m_page->resize(320, 300);
    m_page->show();
    m_page->Attach(m_obj, DRAWOBJ_CHANGED_ALL);
  }
  void TearDown() override {
    // The page goes first because it is attached to an object of the project, which the base class
    // clears up last.
    m_page.reset();
    SetFrameHooks({});
    Line::TearDown();
  }
  // The controls carry their number as object name. The result is null if the page has no edit of
  // that number.
  CPropCtrlEdit* EditOf(int id) { return m_page->findChild<CPropCtrlEdit*>(QString::number(id)); }
  void Enter(int id, const QString& text) { EnterText(*m_page, id, text); }

  CDrawLine* m_obj = nullptr;
  std::unique_ptr<CDrawLineProp> m_page;
  QString m_status;
};

TEST_F(LinePage, ShowsAndEditsTheEndPoints) {
  // Fields 2001 to 2004 hold x and y of the first point, then x and y of the second.
  EXPECT_EQ(EditOf(2001)->text(), QStringLiteral("10"));
  EXPECT_EQ(EditOf(2004)->text(), QStringLiteral("60"));
  QStringList labels;
  for (QLabel* label : m_page->findChildren<QLabel*>()) labels << label->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("X2："))) << labels.join(QLatin1Char(' ')).toStdString();
  // A line is edited by its end points, so the usual width field must not appear.
  EXPECT_FALSE(labels.contains(QStringLiteral("宽度：")));
  Enter(2003, QStringLiteral("-5"));
  EXPECT_EQ(m_obj->GetPoint2(), (POINT{-5, 60}));
  Enter(2002, QStringLiteral("abc"));
  EXPECT_EQ(m_obj->GetPoint1(), (POINT{10, 20}));
  // A refused entry does more than leave the line alone: the field goes back to the value in force
  // and the status line gets the error text.
  EXPECT_EQ(EditOf(2002)->text(), QStringLiteral("20"));
  EXPECT_EQ(m_status, QStringLiteral("数值错误。"));
  // The compiled record keeps each coordinate in 16 bits.
  m_status.clear();
  // 32768 is one past the largest signed 16-bit number and is refused; 32767 below is the last one
  // accepted.
  Enter(2002, QStringLiteral("32768"));
  EXPECT_EQ(m_obj->GetPoint1(), (POINT{10, 20}));
  EXPECT_EQ(m_status, QStringLiteral("数值错误。"));
  Enter(2002, QStringLiteral("32767"));
  EXPECT_EQ(m_obj->GetPoint1(), (POINT{10, 32767}));
  Enter(2002, QStringLiteral("20"));
  m_obj->SetLocked(TRUE);
  Enter(2001, QStringLiteral("33"));
  EXPECT_EQ(m_obj->GetPoint1(), (POINT{10, 20}));
  // The number itself is valid, but the lock refuses it, and the field shows the line's own value
  // again.
  EXPECT_EQ(EditOf(2001)->text(), QStringLiteral("10"));
  m_obj->SetLocked(FALSE);
  m_shell.color = 0xFF0000FF;
  emit m_page->findChild<CPropCtrlLink*>(QStringLiteral("2010"))->linkActivated(QStringLiteral("Link"));
  EXPECT_EQ(m_obj->GetColor(), 0xFF0000FFu);
  // The four entries are x2 to -5, y1 to 32767, y1 back to 20, and the colour. The refused inputs
  // and the locked one left nothing.
  EXPECT_EQ(UndoAll(), 4);
  EXPECT_EQ(m_obj->GetPoint2(), (POINT{110, 60}));
  EXPECT_TRUE(WriteGrab(*m_page, QStringLiteral("widgets_line_page")));
}

}  // namespace
