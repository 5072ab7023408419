#include "document/drawobj.h"

#include <QMetaObject>

#include "docfixture.h"
#include "document/drawobjview.h"
#include "document/pageobj.h"
#include "modelcore/project/shapepersist.h"
#include "standinkinds.h"

namespace {

// A widget that records its rect-change questions and may veto them.
class CVetoObj : public CStandInObj {
 public:
  using CStandInObj::CStandInObj;
  // The mask is noted before the answer, so vetoed changes leave a trace too.
  BOOL OnRectChanging(UINT mask, const RECT& r) override {
    m_masks.push_back(mask);
    return m_allow;
  }
  std::vector<UINT> m_masks;
  BOOL m_allow = TRUE;
};

class WidgetBase : public DocTest {
 protected:
  // A widget at (10, 20) - (50, 60), optionally on the page.
  std::unique_ptr<CVetoObj> Make(bool owned = true) {
    auto obj = std::make_unique<CVetoObj>(10, 10, 20);
    obj->SetSize(40, 40);
    if (owned) obj->SetOwner(&m_page);
    // The SetSize above may already have asked about its change, so masks and modified flag are
    // reset and a test sees only its own effects.
    obj->m_masks.clear();
    Project().SetModified(FALSE);
    return obj;
  }
  // A fixture member outlives the widgets, which are locals of the test bodies, so their owner is
  // still there when they are destroyed.
  CPageObj m_page;
};

TEST(WidgetHandles, SquaresHitTestsAndCursors) {
  CStandInObj obj(10, 100, 200);
  obj.SetSize(50, 31);  // (100, 200) - (150, 231)
  // Handles run clockwise from the top left, as 8 pixel squares outside the rectangle. Middle ones
  // are centred on the edge with halves dropped: (200 + 231) / 2 gives 215, so handle 3 spans 211
  // to 219.
  const RECT expected[8] = {{92, 192, 100, 200},  {121, 192, 129, 200}, {150, 192, 158, 200}, {150, 211, 158, 219},
                            {150, 231, 158, 239}, {121, 231, 129, 239}, {92, 231, 100, 239},  {92, 211, 100, 219}};
  for (int i = 0; i < 8; ++i) {
    RECT r;
    ASSERT_TRUE(obj.GetHandleRect(i, &r));
    EXPECT_EQ(r, expected[i]) << "handle " << i;
    EXPECT_EQ(obj.HitTestHandle(r.left, r.top), i);
    // Right and bottom edges are exclusive, so the last pixel that hits lies one before them.
    EXPECT_EQ(obj.HitTestHandle(r.right - 1, r.bottom - 1), i);
  }
  RECT r;
  EXPECT_FALSE(obj.GetHandleRect(8, &r));
  EXPECT_FALSE(obj.GetHandleRect(-1, &r));
  EXPECT_EQ(obj.GetHandleCount(), 8);

  struct Case {
    int x, y, handle;
  } cases[] = {{125, 215, -1}, {91, 191, -1}, {158, 239, -1}, {92, 205, -1}, {157, 238, 4}, {100, 200, -1}};
  // The misses are the widget's middle, a pixel outside handle 0, the exclusive corner of handle
  // 4, the gap between handles 0 and 7, and the widget's own corner. (157, 238) is the last pixel
  // of handle 4.
  for (const Case& c : cases) EXPECT_EQ(obj.HitTestHandle(c.x, c.y), c.handle) << c.x << "," << c.y;

  const Qt::CursorShape cursors[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
  // Opposite handles share a cursor, so the four shapes repeat: 0 at the top left and 4 at the
  // bottom right both use SizeFDiagCursor.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(obj.GetHandleCursor(i), cursors[i % 4]);
  EXPECT_FALSE(obj.GetHandleCursor(8).has_value());
  EXPECT_FALSE(obj.GetHandleCursor(-1).has_value());
}

TEST_F(WidgetBase, SetRectTakesUpTo1024AndReportsItsMasks) {
  auto obj = Make();
  // Mask 4 stands for a changed position, 8 for a changed size and 12 for both. Unchanged and
  // oversized rectangles are dropped before the question, so their list is empty.
  struct Case {
    RECT r;
    RECT expected;
    std::vector<UINT> masks;
  } cases[] = {
      {{10, 20, 50, 60}, {10, 20, 50, 60}, {}},        // unchanged
      {{60, 70, 20, 30}, {20, 30, 60, 70}, {4}},       // reversed: normalised
      {{20, 30, 1044, 70}, {20, 30, 1044, 70}, {8}},   // 1024 wide
      {{20, 30, 1045, 70}, {20, 30, 1044, 70}, {}},    // 1025 wide
      {{0, 0, 10, 1025}, {20, 30, 1044, 70}, {}},      // 1025 high
      {{0, 0, 1024, 1024}, {0, 0, 1024, 1024}, {12}},  // both
  };
  for (const Case& c : cases) {
    obj->m_masks.clear();
    // The cases build on each other: a refused rectangle leaves the one from the case before,
    // which is why the 1025 high case still expects {20, 30, 1044, 70}.
    obj->SetRect(c.r);
    EXPECT_EQ(obj->GetRect(), c.expected);
    EXPECT_EQ(obj->m_masks, c.masks);
  }
  EXPECT_TRUE(Project().IsModified());

  obj->m_allow = FALSE;
  obj->MoveTo(5, 5);
  EXPECT_EQ(obj->GetRect(), (RECT{0, 0, 1024, 1024}));
  EXPECT_EQ(obj->m_masks.back(), 4u);
}

TEST_F(WidgetBase, ALockedWidgetKeepsItsRectButNotItsNameOrLock) {
  auto obj = Make();
  EXPECT_TRUE(obj->SetLocked(TRUE));
  EXPECT_FALSE(obj->SetLocked(TRUE));
  EXPECT_TRUE(Project().IsModified());
  // Handle drags work on this shared static rectangle, so it has to be loaded before MoveHandleTo.
  CDrawObj::s_dragRect = obj->GetRect();
  obj->SetRect({0, 0, 5, 5});
  obj->MoveTo(0, 0);
  obj->SetSize(5, 5);
  obj->MoveHandleTo(4, 200, 200);
  EXPECT_EQ(obj->GetRect(), (RECT{10, 20, 50, 60}));
  // The lock is tested first, so OnRectChanging is not even asked.
  EXPECT_TRUE(obj->m_masks.empty());
  EXPECT_TRUE(obj->SetName(QStringLiteral("a")));
  EXPECT_TRUE(obj->SetLocked(FALSE));
  obj->MoveTo(0, 0);
  EXPECT_EQ(obj->GetRect(), (RECT{0, 0, 40, 40}));
}

TEST_F(WidgetBase, HandlesDragTheSharedRectangleAndTurnItOver) {
  auto obj = Make();
  CDrawObj::s_dragRect = obj->GetRect();
  // Handle 0 sets left and top, turning the drag rectangle into {70, 25, 50, 60}. The widget gets
  // the normalised form, while the shared one stays turned over so that the next move still drags
  // the same edge.
  obj->MoveHandleTo(0, 70, 25);  // past the right edge
  EXPECT_EQ(obj->GetRect(), (RECT{50, 25, 70, 60}));
  EXPECT_EQ(CDrawObj::s_dragRect, (RECT{70, 25, 50, 60}));
  obj->MoveHandleTo(0, 70, 25);  // the same drag rectangle: nothing
  EXPECT_EQ(obj->m_masks.size(), 1u);
  struct Case {
    int handle, x, y;
    RECT expected;
  } cases[] = {{1, 0, 10, {50, 10, 70, 60}},
               {3, 90, 0, {70, 10, 90, 60}},
               {5, 0, 80, {70, 10, 90, 80}},
               {7, 40, 0, {40, 10, 90, 80}},
               {9, 0, 0, {40, 10, 90, 80}}};
  // Each step continues from the last drag rectangle. Handle 3 sets right to 90 in {70, 10, 50,
  // 60}, which puts it the right way round again; 9 is no handle and changes nothing.
  for (const Case& c : cases) {
    obj->MoveHandleTo(c.handle, c.x, c.y);
    EXPECT_EQ(obj->GetRect(), c.expected) << "handle " << c.handle;
  }
}

TEST(WidgetNet, LinesAreCaughtWithinFourPixelsAndEmptyRectsByTheirCorner) {
  CStandInObj line(4, 10, 100);
  line.SetSize(40, 0);  // horizontal: (10, 100) - (50, 100)
  // Grown by 4, the line covers y from 96 up to but not including 104. A net ending at 97 still
  // holds row 96, one ending at 96 does not.
  EXPECT_TRUE(line.IntersectsRect({20, 90, 30, 97}));
  EXPECT_FALSE(line.IntersectsRect({20, 90, 30, 96}));
  EXPECT_TRUE(line.IntersectsRect({30, 110, 20, 103}));  // reversed net
  EXPECT_FALSE(line.IntersectsRect({20, 105, 30, 110}));
  CStandInObj dot(10, 5, 5);  // empty at (5, 5)
  EXPECT_TRUE(dot.IntersectsRect({5, 5, 6, 6}));
  EXPECT_TRUE(dot.IntersectsRect({0, 0, 2, 2}));  // grown by 4 both ways
  // The grown dot spans (1, 1) - (9, 9), so a net that starts at 10 misses it.
  EXPECT_FALSE(dot.IntersectsRect({10, 10, 20, 20}));
  CStandInObj box(10, 0, 0);
  box.SetSize(10, 10);
  EXPECT_TRUE(box.IntersectsRect({9, 9, 20, 20}));
  // A rectangle with an area is not grown: pixel 9 is its last and 10 is already outside.
  EXPECT_FALSE(box.IntersectsRect({10, 0, 20, 20}));
  EXPECT_TRUE(box.HitTest({9, 9}));
  EXPECT_FALSE(box.HitTest({10, 5}));
}

TEST_F(WidgetBase, WithoutAnOwnerNothingIsMarked) {
  auto obj = Make(false);
  EXPECT_TRUE(obj->SetName(QStringLiteral("Name")));
  EXPECT_FALSE(obj->SetName(QStringLiteral("Name")));
  EXPECT_TRUE(obj->SetName(QStringLiteral("name")));  // case counts
  EXPECT_TRUE(obj->SetLocked(TRUE));
  EXPECT_FALSE(Project().IsModified());
  EXPECT_EQ(obj->GetProject(), nullptr);
  EXPECT_FALSE(obj->SetId(3));  // the id table is the owner's project's
  obj->SetOwner(&m_page);
  EXPECT_EQ(obj->GetProject(), &Project());
  EXPECT_TRUE(obj->SetName(QString()));
  EXPECT_TRUE(Project().IsModified());
}

TEST_F(WidgetBase, IdsMoveThroughTheTableAndLeaveItWithTheWidget) {
  auto a = Make();
  auto b = Make();
  CObjIdTable& ids = Project().GetObjIdTable();
  // The 0 is a result code and not an id, as both calls return it while the second widget gets id
  // 1.
  ASSERT_EQ(ids.Register(a.get()), 0);
  ASSERT_EQ(ids.Register(b.get()), 0);
  EXPECT_EQ(b->GetId(), 1);
  Project().SetModified(FALSE);
  EXPECT_TRUE(a->SetId(0));  // its own: no change
  EXPECT_FALSE(Project().IsModified());
  EXPECT_FALSE(a->SetId(1));
  // 0xFFFF is refused even though it is free, which leaves 0xFFFE as the highest id accepted here.
  EXPECT_FALSE(a->SetId(0xFFFF));
  EXPECT_TRUE(a->SetId(0xFFFE));
  EXPECT_EQ(ids.Get(0xFFFE), a.get());
  EXPECT_EQ(ids.Get(0), nullptr);
  EXPECT_TRUE(Project().IsModified());
  // Destroying a widget clears its table entry, so only the first widget is still counted.
  b.reset();
  EXPECT_EQ(ids.Get(1), nullptr);
  EXPECT_EQ(ids.GetCount(), 1);
}

TEST(WidgetPersist, CommonFieldsLoadNormalisedAndSaveBack) {
  CDrawRectPersist in;
  in.m_strName = QStringLiteral("box");
  in.m_nID = 12;
  // Left and top exceed right and bottom on purpose; loading swaps them, and saving writes the
  // swapped form rather than the one read.
  in.m_rect = {50, 60, 10, 20};
  in.m_bLocked = TRUE;
  CStandInObj obj(5);
  obj.LoadCommon(in);
  EXPECT_EQ(obj.GetRect(), (RECT{10, 20, 50, 60}));
  EXPECT_EQ(obj.GetId(), 12);
  EXPECT_TRUE(obj.IsLocked());
  CDrawRectPersist out;
  obj.SaveCommon(out);
  EXPECT_EQ(out.m_strName, QStringLiteral("box"));
  EXPECT_EQ(out.m_nID, 12);
  EXPECT_EQ(out.m_rect, (RECT{10, 20, 50, 60}));
  EXPECT_TRUE(out.m_bLocked);
}

TEST(WidgetLabel, RegisterAddressesFormatOneLineEach) {
  QString text;
  const int addresses[] = {0x1A, -1, 0xFF00};
  // The result is the text length: 6 for "001AH" with its line break, 4 for "(?)" and 6 for
  // "FF00H" make 16.
  EXPECT_EQ(CDrawObj::FormatRegAddrs(text, addresses, 3), 16);
  EXPECT_EQ(text, QStringLiteral("001AH\n(?)\nFF00H\n"));
  // The text is replaced and not appended to, so no addresses leave it empty.
  EXPECT_EQ(CDrawObj::FormatRegAddrs(text, addresses, 0), 0);
  EXPECT_TRUE(text.isEmpty());
}

TEST(WidgetTracker, CoversTheHandlesAndTheLockIcon) {
  CStandInObj obj(10, 100, 100);
  obj.SetSize(4, 4);
  RECT r;
  obj.GetTrackerRect(&r);
  // The 4 x 4 widget ends at (104, 104), and the handles add 8 pixels on every side.
  EXPECT_EQ(r, (RECT{92, 92, 112, 112}));
  obj.SetLocked(TRUE);
  obj.GetTrackerRect(&r);
  // The lock icon reaches 4 pixels further to the left and below, taking 92 to 88 and 112 to 116.
  EXPECT_EQ(r, (RECT{88, 92, 112, 116}));
}

// A view whose page starts at (30, 40) of its viewport.
class CShiftedView : public CDrawObjView {
 public:
  CShiftedView() { SetPageOrigin({30, 40}); }
};

TEST(WidgetView, ChildWindowsSitOverThePageRectangle) {
  TestApp();
  CShiftedView view;
  QWidget editor(view.viewport());
  CStandInObj obj(10, 5, 5);
  obj.PlaceChildWindow(&editor, {10, 20, 60, 45});  // no view yet: nothing
  EXPECT_NE(editor.geometry(), QRect(40, 60, 50, 25));
  obj.AttachView(&view);
  obj.PlaceChildWindow(&editor, {10, 20, 60, 45});
  // The page origin (30, 40) is added to the given rectangle's corner (10, 20), and the size stays
  // 50 x 25. The widget's own position (5, 5) plays no part.
  EXPECT_EQ(editor.geometry(), QRect(40, 60, 50, 25));
  // A null window must be accepted even with a view attached.
  obj.PlaceChildWindow(nullptr, {0, 0, 1, 1});
  obj.DetachView();
  EXPECT_EQ(obj.GetView(), nullptr);
}

}  // namespace
