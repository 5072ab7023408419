// The register-selected and swiped images: the image picked by base plus
// register value, the placeholders, the setters and their undo, the pages and
// the file.
#include <QTest>

#include "document/imageref.h"
#include "document/propctrlcbx.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/sudoscope.h"
#include "document/userimagelist.h"
#include "grab.h"
#include "shellbase/framehooks.h"
#include "widgetfixture.h"
#include "widgets/drawimagedyn.h"
#include "widgets/drawimageselprop.h"
#include "widgets/drawimageswipe.h"

namespace {

// Checks the two widgets that show the user image whose id is their base plus the value of a bound
// register. SetUp supplies a register with the value 3 and a picture with the id 103, so a base of
// 100 selects that picture. ShownId turns the lookup into a plain id for comparison. The same
// values are then driven through the setters, a save and reopen, and the property pages, with the
// number of undo steps showing what was recorded. The fixture holds its own reference to the
// register, which must be released before the project closes.
constexpr UINT kRegAddr = 0x0120;

class ImageSel : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    IProjRegLib* lib = Project().GetRegLib();
    ASSERT_TRUE(lib);
    ASSERT_TRUE(SUCCEEDED(lib->CreateReg(&m_reg)));
    ASSERT_TRUE(SUCCEEDED(m_reg->SetAddr(kRegAddr)));
    // The initial value is 3, in a range of 0 to 65535.
    ASSERT_TRUE(SUCCEEDED(m_reg->SetTypeU16(3, 0, 65535)));
    ASSERT_TRUE(SUCCEEDED(lib->AddReg(m_reg.get())));
    IProjImage* image = nullptr;
    ASSERT_TRUE(Project().GetUserImages().Add(ImagePath("logo.png"), 0, 0, &image));
    // The added picture gets a known id, 100 + 3, for the tests to aim at.
    ASSERT_TRUE(CImageRef(image).ChangeId(103));
  }
  void TearDown() override {
    m_reg = CVelObjPtr<IProjReg>();  // before the plug-in goes
    WidgetTest::TearDown();
  }
  // The id of the user image the widget shows; -1 for none.
  static int ShownId(const CDrawImageSel& obj) {
    // Adopt takes over the pointer that FindShownImage hands out, so it is released on return.
    CVelObjPtr<IProjImage> image = CVelObjPtr<IProjImage>::Adopt(obj.FindShownImage());
    return image ? image->GetId() : -1;
  }

  CVelObjPtr<IProjReg> m_reg;
};

TEST_F(ImageSel, TheBasePlusTheRegisterValuePicksTheUserImage) {
  CDrawImageDyn* obj = Place(new CDrawImageDyn(10, 10));
  ASSERT_TRUE(obj);
  EXPECT_EQ(ShownId(*obj), -1);
  EXPECT_TRUE(obj->SetReg(kRegAddr));
  EXPECT_EQ(ShownId(*obj), -1);  // base 0 + 3: no image 3
  obj->SetIDBase(100);
  EXPECT_EQ(ShownId(*obj), 103);
  // Another initial value (as the register manager sets it) selects another id.
  ASSERT_TRUE(SUCCEEDED(m_reg->SetTypeU16(4, 0, 65535)));
  // No setter of the widget ran in between, so the lookup reads the register anew: 100 + 4 is 104,
  // which no image has. With base 99 the sum is 103 again.
  EXPECT_EQ(ShownId(*obj), -1);
  obj->SetIDBase(99);
  EXPECT_EQ(ShownId(*obj), 103);
  // Base and value far apart cannot wrap into a valid id.
  obj->SetIDBase(0x7FFFFFFF);
  // 0x7FFFFFFF + 4 does not fit a 32-bit int; the lookup must find nothing rather than a wrapped
  // id.
  EXPECT_EQ(ShownId(*obj), -1);
  QString label;
  EXPECT_GT(obj->GetRegisterText(label), 0);
  EXPECT_EQ(label, QStringLiteral("0120H\n"));
  // A failed SetReg also drops the earlier binding to 0x0120 instead of keeping it.
  EXPECT_FALSE(obj->SetReg(0x7FFE));  // no register there: unbound
  EXPECT_EQ(obj->GetRegAddress(), -1);
}

TEST_F(ImageSel, SwipeSettersRecordAndRefuseABadMode) {
  CDrawImageSwipe* obj = Place(new CDrawImageSwipe(10, 10));
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->GetDistance(), CDrawImageSwipe::kDefaultDistance);
  {
    // A change made inside a scope would be recorded, so the empty history afterwards shows that
    // neither the refused nor the unchanged mode counts as one.
    sudo::SudoScope scope;
    EXPECT_FALSE(obj->SetSwipeMode(3));
    EXPECT_TRUE(obj->SetSwipeMode(CDrawImageSwipe::kSwipeNone));  // unchanged
  }
  EXPECT_FALSE(History().can_undo());
  {
    sudo::SudoScope scope;
    EXPECT_TRUE(obj->SetSwipeMode(CDrawImageSwipe::kSwipeVert));
    EXPECT_TRUE(obj->SetDistance(30));
    EXPECT_TRUE(obj->SetIDBase(100));
  }
  // One scope holds three changes, and each is a step of its own.
  EXPECT_EQ(UndoAll(), 3);
  EXPECT_EQ(obj->GetSwipeMode(), CDrawImageSwipe::kSwipeNone);
  EXPECT_EQ(obj->GetDistance(), 50);
  EXPECT_EQ(obj->GetIDBase(), 0);
}

TEST_F(ImageSel, SaveAndReloadKeepRegisterBaseDistanceAndMode) {
  CDrawImageSwipe* swipe = Place(new CDrawImageSwipe(10, 10));
  CDrawImageDyn* dyn = Place(new CDrawImageDyn(200, 10));
  ASSERT_TRUE(swipe && dyn);
  swipe->SetReg(kRegAddr);
  swipe->SetIDBase(100);
  swipe->SetDistance(25);
  swipe->SetSwipeMode(CDrawImageSwipe::kSwipeHorz);
  dyn->SetIDBase(-5);  // the setter takes it; the file brings back 0
  // The ids are kept because closing the project ends the life of both widgets; the reopened ones
  // are new objects, found by id.
  const int swipeId = swipe->GetId(), dynId = dyn->GetId();
  Project().SaveProject();
  const QString path = Project().GetPath();
  m_reg = CVelObjPtr<IProjReg>();  // the register plug-in goes with the project
  ASSERT_TRUE(Project().Close());
  ASSERT_TRUE(Project().OpenPath(path));
  CDrawImageSwipe* s = nullptr;
  CDrawImageDyn* d = nullptr;
  for (CDrawObj* o : FirstOf(PAGE_KIND_PAGE)->GetObjs()) {
    if (o->GetId() == swipeId) s = dynamic_cast<CDrawImageSwipe*>(o);
    if (o->GetId() == dynId) d = dynamic_cast<CDrawImageDyn*>(o);
  }
  ASSERT_TRUE(s && d);
  EXPECT_EQ(s->GetRegAddress(), static_cast<int>(kRegAddr));
  EXPECT_EQ(s->GetIDBase(), 100);
  EXPECT_EQ(s->GetDistance(), 25);
  EXPECT_EQ(s->GetSwipeMode(), CDrawImageSwipe::kSwipeHorz);
  // Finding 103 again needs the register's value and the user image to come back from the file
  // too, not just the widget's own fields.
  EXPECT_EQ(ShownId(*s), 103);
  EXPECT_EQ(d->GetIDBase(), 0);
  EXPECT_EQ(d->GetRegAddress(), -1);
}

TEST_F(ImageSel, PagesRefuseANegativeBaseAndRecordTheRest) {
  std::optional<QString> status;
  // The first hook receives the status text and writes it to a local variable, so the hooks are
  // cleared at the end of the test.
  SetFrameHooks({[&](const QString& text) { status = text; }, {}, {}});
  CDrawImageDyn* obj = Place(new CDrawImageDyn(10, 10));
  ASSERT_TRUE(obj);
  obj->SetReg(kRegAddr);
  CDrawImageDynProp page;
  page.resize(320, 300);
  page.show();
  page.Attach(obj, DRAWOBJ_CHANGED_ALL);
  EXPECT_EQ(page.windowTitle(), QStringLiteral("属性-可变图像"));
  auto* base = page.findChild<CPropCtrlEdit*>(QStringLiteral("2064"));
  ASSERT_TRUE(base && page.findChild<CPropCtrlLink*>(QStringLiteral("2063")));
  const auto enter = [](CPropCtrlEdit* edit, const QString& text) {
    // Selecting everything first makes the typed text replace the old value, and Return commits
    // it.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  };
  // The page does the refusing here, since SetIDBase itself accepts a negative base. The object
  // keeps 0, the edit goes back to it and the status line reports the error.
  enter(base, QStringLiteral("-5"));
  EXPECT_EQ(obj->GetIDBase(), 0);
  EXPECT_EQ(base->text(), QStringLiteral("0"));
  EXPECT_EQ(status, QStringLiteral("数值错误。"));
  enter(base, QStringLiteral("100"));
  EXPECT_EQ(obj->GetIDBase(), 100);
  EXPECT_EQ(ShownId(*obj), 103);
  EXPECT_TRUE(WriteGrab(page, QStringLiteral("widgets_imagedyn_page")));
  // Only the entry of 100 counts; the refused -5 left no step.
  EXPECT_EQ(UndoAll(), 1);
  EXPECT_EQ(obj->GetIDBase(), 0);

  CDrawImageSwipe* swipe = Place(new CDrawImageSwipe(10, 100));
  CDrawImageSwipeProp swipePage;
  swipePage.resize(320, 340);
  swipePage.show();
  swipePage.Attach(swipe, DRAWOBJ_CHANGED_ALL);
  auto* mode = swipePage.findChild<CPropCtrlCbx*>(QStringLiteral("1625"));
  ASSERT_TRUE(mode);
  EXPECT_EQ(mode->count(), 3);  // never a fourth mode
  mode->setCurrentIndex(2);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it for
  // the page to react.
  emit mode->activated(2);
  EXPECT_EQ(swipe->GetSwipeMode(), CDrawImageSwipe::kSwipeVert);
  enter(swipePage.findChild<CPropCtrlEdit*>(QStringLiteral("1623")), QStringLiteral("x"));
  EXPECT_EQ(swipe->GetDistance(), 50);
  enter(swipePage.findChild<CPropCtrlEdit*>(QStringLiteral("1622")), QStringLiteral("-1"));
  EXPECT_EQ(swipe->GetIDBase(), 0);
  EXPECT_TRUE(WriteGrab(swipePage, QStringLiteral("widgets_imageswipe_page")));
  // The mode is the single recorded change; "x" as distance and -1 as base were both refused.
  EXPECT_EQ(UndoAll(), 1);
  EXPECT_EQ(swipe->GetSwipeMode(), CDrawImageSwipe::kSwipeNone);
  SetFrameHooks({});
}

}  // namespace
