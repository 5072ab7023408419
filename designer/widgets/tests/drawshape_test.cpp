// The rectangle, rounded rectangle and ellipse: the filled flag through the
// file, the shared last colour, the self-recording setters and their undo, and
// the pages.
#include <QTest>

#include "document/drawobjkinds.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/sudoscope.h"
#include "grab.h"
#include "shellbase/framehooks.h"
#include "widgetfixture.h"
#include "widgets/drawshape.h"
#include "widgets/drawshapeprop.h"

namespace {

using Shape = WidgetTest;

// Looks an object up by id after a reload. Null means either that the id is missing or that the
// object with it is of another class, so an assertion on the result checks both.
template <class Kind>
Kind* Find(CPageObj* page, int id) {
  for (CDrawObj* obj : page->GetObjs()) {
    if (obj->GetId() == id) return dynamic_cast<Kind*>(obj);
  }
  return nullptr;
}

TEST_F(Shape, TheToolsFixTheFilledFlagAndReloadKeepsIt) {
  int handle = 0;
  // The same classes serve the filled and the outlined tools; the tool alone decides the flag
  // here.
  auto* filled = dynamic_cast<CDrawRoundRect*>(CreateDrawObjForTool(DRAWTOOL_ROUND_RECT_FILLED, 30, 40, &handle));
  auto* outline = dynamic_cast<CDrawEllipse*>(CreateDrawObjForTool(DRAWTOOL_ELLIPSE, 30, 40, &handle));
  ASSERT_TRUE(filled && outline);
  ASSERT_TRUE(Place(filled) && Place(outline));
  EXPECT_TRUE(filled->IsFilled());
  EXPECT_FALSE(outline->IsFilled());
  filled->SetSize(60, 30);
  filled->SetRadius(9);
  filled->SetColor(0xFF123456);
  // Both ids are read before Close, after which the two pointers must not be used.
  const int id = filled->GetId(), ellipseId = outline->GetId();
  Project().SaveProject();
  const QString path = Project().GetPath();
  ASSERT_TRUE(Project().Close());
  ASSERT_TRUE(Project().OpenPath(path));
  auto* back = Find<CDrawRoundRect>(FirstOf(PAGE_KIND_PAGE), id);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->IsFilled());
  EXPECT_EQ(back->GetRadius(), 9);
  EXPECT_EQ(back->GetColor(), 0xFF123456u);
  // The corner 30,40 plus the size 60 x 30 gives 90,70.
  EXPECT_EQ(back->GetRect(), (RECT{30, 40, 90, 70}));
  auto* ellipse = Find<CDrawEllipse>(FirstOf(PAGE_KIND_PAGE), ellipseId);
  ASSERT_TRUE(ellipse);
  EXPECT_FALSE(ellipse->IsFilled());
}

TEST_F(Shape, ANewShapeTakesTheLastColour) {
  std::unique_ptr<CDrawEllipse> ellipse(new CDrawEllipse(0, 0));
  EXPECT_EQ(ellipse->GetColor(), 0xFF000000u);
  // The shape belongs to no page and no scope is open, yet the setter still updates the shared
  // last colour.
  EXPECT_TRUE(ellipse->SetColor(0xFFFF0000));
  // The colour is taken in the constructor, so only shapes made after the change get it, whatever
  // their class.
  std::unique_ptr<CDrawRect> rect(new CDrawRect(0, 0, TRUE));
  EXPECT_EQ(rect->GetColor(), 0xFFFF0000u);
}

TEST_F(Shape, SettersRecordOnlyChangesAndTheRadiusIsNeverNegative) {
  CDrawRoundRect* round = Place(new CDrawRoundRect(10, 10));
  CDrawRect* rect = Place(new CDrawRect(10, 10));
  ASSERT_TRUE(round && rect);
  EXPECT_EQ(round->GetRadius(), CDrawRoundRect::kDefaultRadius);
  {
    sudo::SudoScope scope;
    // Neither the colour already set nor the refused 0 may leave an entry, even with a scope open.
    EXPECT_FALSE(rect->SetColor(rect->GetColor()));
    EXPECT_FALSE(rect->SetColor(0));
  }
  EXPECT_FALSE(History().can_undo());
  {
    sudo::SudoScope scope;
    // -3 is raised to 0, which still differs from the default of 5, so the setter reports a change
    // and records it.
    EXPECT_TRUE(round->SetRadius(-3));
  }
  EXPECT_EQ(round->GetRadius(), 0);
  // The radius is already 0, so this is no change.
  EXPECT_FALSE(round->SetRadius(0));
  // Each undo step puts colour and radius back together.
  {
    sudo::SudoScope scope;
    round->SetColor(0xFF00FF00);
  }
  {
    sudo::SudoScope scope;
    round->SetRadius(12);
  }
  {
    sudo::SudoScope scope;
    round->SetColor(0xFF0000FF);
  }
  // The states after each undo, newest first. The changes were radius 5 to 0, black to green,
  // radius 0 to 12 and green to blue, so the first undo leaves green with 12 and the last black
  // with 5.
  const struct {
    DWORD color;
    int radius;
  } steps[] = {{0xFF00FF00, 12}, {0xFF00FF00, 0}, {0xFF000000, 0}, {0xFF000000, 5}};
  for (const auto& step : steps) {
    History().undo();
    EXPECT_EQ(round->GetColor(), step.color);
    EXPECT_EQ(round->GetRadius(), step.radius);
  }
  EXPECT_FALSE(History().can_undo());
  // Two redo steps from the start bring back the radius 0 and then the green, but not yet the
  // radius 12.
  History().redo();
  History().redo();
  EXPECT_EQ(round->GetColor(), 0xFF00FF00u);
  EXPECT_EQ(round->GetRadius(), 0);
}

TEST_F(Shape, PagesShowAndSetColourAndRadius) {
  // An optional tells that no message came at all from a message with empty text.
  std::optional<QString> status;
  // The hook refers to the local status, so it is taken out further down before that variable
  // ends.
  SetFrameHooks({[&](const QString& text) { status = text; }, {}, {}});
  CDrawRoundRect* round = Place(new CDrawRoundRect(10, 10, TRUE));
  round->SetSize(80, 40);
  CDrawRoundRectProp page;
  page.resize(320, 300);
  page.show();
  page.Attach(round, DRAWOBJ_CHANGED_ALL);
  EXPECT_EQ(page.windowTitle(), QStringLiteral("属性-圆角矩形"));
  auto* radius = page.findChild<CPropCtrlEdit*>(QStringLiteral("2012"));
  auto* color = page.findChild<CPropCtrlLink*>(QStringLiteral("2013"));
  ASSERT_TRUE(radius && color);
  EXPECT_EQ(radius->text(), QStringLiteral("5"));
  // Selecting everything makes the typed text replace the old value, and Return commits it.
  const auto enter = [&](const QString& text) {
    radius->setFocus();
    radius->selectAll();
    QTest::keyClicks(radius, text);
    QTest::keyClick(radius, Qt::Key_Return);
  };
  // The compiled record holds a radius of 0..255: one past it is refused.
  enter(QStringLiteral("256"));
  EXPECT_EQ(round->GetRadius(), 5);
  EXPECT_EQ(radius->text(), QStringLiteral("5"));
  EXPECT_EQ(status, QStringLiteral("数值错误。"));
  // Forgets the message about 256, so that the check after 255 sees only what 255 caused.
  status.reset();
  enter(QStringLiteral("255"));
  EXPECT_EQ(round->GetRadius(), 255);
  EXPECT_FALSE(status);
  enter(QStringLiteral("x"));
  EXPECT_EQ(radius->text(), QStringLiteral("255"));
  EXPECT_EQ(status, QStringLiteral("数值错误。"));
  enter(QStringLiteral("8"));
  m_shell.color = 0xFFFF8000;
  emit color->linkActivated(QStringLiteral("Link"));
  EXPECT_EQ(round->GetColor(), 0xFFFF8000u);
  EXPECT_TRUE(color->GetMarkup().contains(QStringLiteral("#FFFF8000")));
  // The radius 255, the radius 8 and the colour make three entries; the refused 256 and x made
  // none.
  EXPECT_EQ(UndoAll(), 3);
  EXPECT_EQ(round->GetRadius(), 5);
  EXPECT_TRUE(WriteGrab(page, QStringLiteral("widgets_roundrect_page")));
  SetFrameHooks({});

  CDrawEllipse* ellipse = Place(new CDrawEllipse(0, 0));
  CDrawEllipseProp ellipsePage;
  ellipsePage.Attach(ellipse, DRAWOBJ_CHANGED_ALL);
  EXPECT_EQ(ellipsePage.windowTitle(), QStringLiteral("属性-椭圆"));
  // Each page numbers its colour link differently: 2013 for the rounded rectangle, 2014 here and
  // 2011 for the rectangle.
  EXPECT_TRUE(ellipsePage.findChild<CPropCtrlLink*>(QStringLiteral("2014")));
  CDrawRectProp rectPage;
  // This page is attached to no object, so its controls exist from construction on.
  EXPECT_TRUE(rectPage.findChild<CPropCtrlLink*>(QStringLiteral("2011")));
}

}  // namespace
