// The bar graph: the band from three registers, background and placeholder,
// setters, persistence, page and undo.
#include "document/propctrllink.h"
#include "grab.h"
#include "regwidgetfixture.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawbar.h"
#include "widgets/drawbarprop.h"

#include <QCheckBox>

namespace {

// The bar under test is 50 by 100 and paints a band between two signed position registers in the
// colour held by a third. Most tests bind these addresses with BindAll, draw the widget into an
// image and measure the band with Extent, or compare the whole picture with one painted by hand.
// The page test drives the same object through its controls and then counts the undo steps.
constexpr UINT kPos1 = 0x100, kPos2 = 0x101, kColor = 0x102;

class Bar : public RegWidgetTest {
 protected:
  void SetUp() override {
    RegWidgetTest::SetUp();
    m_obj = Place(new CDrawBar(0, 0));
    ASSERT_TRUE(m_obj);
    m_obj->SetSize(50, 100);
    // The first position is deliberately the larger one, so the bar has to put the two in order
    // before it fills.
    AddS32(kPos1, 30);
    AddS32(kPos2, 10);
    // The five highest bits are set, and the drawing tests expect them as red 31 * 8 = 248 with no
    // green or blue.
    AddU16(kColor, 0xF800);
  }
  void BindAll() {
    m_obj->SetFillPos1Reg(kPos1);
    m_obj->SetFillPos2Reg(kPos2);
    m_obj->SetFillColorReg(kColor);
  }
  void TearDown() override {
    // The page may still be attached to m_obj, so it is destroyed before the base fixture tears
    // down.
    m_page.reset();
    RegWidgetTest::TearDown();
  }
  // The rectangle of pixels in `color`; empty when none.
  static QRect Extent(const QImage& image, QRgb color) {
    // A null QRect united with another gives the other, so the first matching pixel starts the
    // box. The result is a bounding box: gaps inside it do not show.
    QRect found;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == color) found |= QRect(x, y, 1, 1);
    return found;
  }

  CDrawBar* m_obj = nullptr;
  std::unique_ptr<CDrawBarProp> m_page;
};

TEST_F(Bar, TheBandRunsBetweenTheSwappedOffsetsInTheRegistersColour) {
  BindAll();
  const QImage image = Draw(*m_obj);
  // Positions 30 and 10 become rows 10 to 29: the larger offset is exclusive, while the corners
  // given to QRect here are inclusive. Across, the band fills all 50 columns.
  EXPECT_EQ(Extent(image, qRgb(248, 0, 0)), QRect(QPoint(0, 10), QPoint(49, 29)));
  EXPECT_EQ(image.pixel(25, 5), 0xFFD3D3D3u);  // background
  EXPECT_EQ(image.pixel(25, 60), 0xFFD3D3D3u);
  m_obj->SetHorz(TRUE);
  EXPECT_EQ(Extent(Draw(*m_obj), qRgb(248, 0, 0)), QRect(QPoint(10, 0), QPoint(29, 99)));
}

TEST_F(Bar, RegisterValuesFarOutsideStayInsideTheWidget) {
  BindAll();
  // Neither value fits in 16 bits, so a narrowed coordinate would put the band in the wrong place.
  Reg(kPos1)->SetValueS32(70000);
  Reg(kPos2)->SetValueS32(-70000);
  // Away from the origin, the limits have to be the widget's own edges and not those of the image:
  // the band must fill exactly 50 by 100 from (20, 20).
  m_obj->MoveTo(20, 20);
  EXPECT_EQ(Extent(Draw(*m_obj), qRgb(248, 0, 0)), QRect(20, 20, 50, 100));
  // Both ends now lie past the same edge, so nothing is left to fill. Adding the widget's offset
  // of 20 to such values in plain 32-bit arithmetic would overflow.
  Reg(kPos1)->SetValueS32(INT32_MAX);
  Reg(kPos2)->SetValueS32(INT32_MAX - 1);
  EXPECT_TRUE(Extent(Draw(*m_obj), qRgb(248, 0, 0)).isEmpty());
}

TEST_F(Bar, AMissingRegisterShowsThePlaceholderOverTheBackground) {
  m_obj->SetFillPos1Reg(kPos1);
  m_obj->SetFillColorReg(kColor);
  const RECT r = m_obj->GetRect();
  // The second position is unbound, so the hint is expected instead of a band, even though the
  // other two registers are present.
  EXPECT_EQ(Draw(*m_obj), Placeholder(*m_obj, kStrBarHint, [&](IProjGraph& g) { g.FillRect(0xFFD3D3D3, &r); }));
  // An unreadable (text) register counts as missing.
  AddText(0x103, QStringLiteral("12"));
  m_obj->SetFillPos2Reg(0x103);
  EXPECT_EQ(m_obj->FillPos2().GetReg(), nullptr);  // a text register is not accepted
}

TEST_F(Bar, TransparentShowsOnlyTheDashedFrameAndTheBand) {
  BindAll();
  m_obj->SetBkMode(0);
  const QImage expected = Paint([](CDrawCtx& ctx) {
    ctx.Graph()->DrawFocusRect(0, 0, 50, 100);
    // Right and bottom are exclusive, so 10 to 30 covers rows 10 to 29. The band comes after the
    // frame because it reaches both sides, where the order decides which pixels remain.
    ctx.Graph()->FillRectLtrb(0xFFF80000, 0, 10, 50, 30);
  });
  EXPECT_EQ(Draw(*m_obj), expected);
}

TEST_F(Bar, AnEmptyRectangleDrawsNothing) {
  BindAll();
  // This bar is never placed and gets no SetSize, unlike m_obj.
  CDrawBar empty(5, 5);
  const QImage image = Draw(empty);
  EXPECT_TRUE(Extent(image, kBack) == image.rect());
}

TEST_F(Bar, SettersIgnoreRefusedAndUnchangedValues) {
  // The flag is cleared first so that only the four calls below could set it: two repeat the
  // present value, mode 2 is refused, and -1 unbinds a register that was not bound.
  Project().SetModified(FALSE);
  m_obj->SetHorz(FALSE);
  m_obj->SetBkMode(2);
  m_obj->SetBkColor(0xFFD3D3D3);
  m_obj->SetFillPos1Reg(-1);
  EXPECT_FALSE(Project().IsModified());
  // Any non-zero value counts as horizontal.
  m_obj->SetHorz(5);
  EXPECT_TRUE(m_obj->GetHorz());
  EXPECT_EQ(m_obj->GetBkMode(), 1);
}

TEST_F(Bar, SaveAndReloadKeepEveryField) {
  BindAll();
  m_obj->SetHorz(TRUE);
  m_obj->SetBkColor(0xFF123456);
  const int id = m_obj->GetId();
  QString text;
  m_obj->GetRegisterText(text);
  // The colour register is listed before the two positions.
  EXPECT_EQ(text, QStringLiteral("0102H\n0100H\n0101H\n"));
  Project().SaveProject();
  const QString path = Project().GetPath();
  ASSERT_TRUE(Project().Close());
  ASSERT_TRUE(Project().OpenPath(path));
  auto* back = FindById<CDrawBar>(id);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->GetHorz());
  EXPECT_EQ(back->GetBkMode(), 1);
  EXPECT_EQ(back->GetBkColor(), 0xFF123456u);
  EXPECT_EQ(RegAddressOf(back->FillPos1()), int(kPos1));
  EXPECT_EQ(RegAddressOf(back->FillPos2()), int(kPos2));
  EXPECT_EQ(RegAddressOf(back->FillColor()), int(kColor));
}

TEST_F(Bar, ThePageRecordsEachChangeAndHidesTheColourWhileTransparent) {
  m_page = std::make_unique<CDrawBarProp>();
  m_page->resize(300, 400);
  // The page has to be shown, because isVisible below is false for children of a hidden window.
  m_page->show();
  BindAll();
  m_page->Attach(m_obj, DRAWOBJ_CHANGED_ALL);
  EXPECT_EQ(m_page->windowTitle(), QStringLiteral("属性-柱状图"));
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(m_page.get(), 2552)->isVisible());
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(m_page.get(), 2554)->GetMarkup().contains(QStringLiteral("0100H")));
  EXPECT_TRUE(WriteGrab(*m_page, QStringLiteral("CDrawBarProp")));
  Choose(m_page.get(), 2551, 0);  // "透明"
  EXPECT_EQ(m_obj->GetBkMode(), 0);
  EXPECT_FALSE(Ctrl<CPropCtrlLink>(m_page.get(), 2552)->isVisible());
  EXPECT_EQ(m_obj->GetBkColor(), 0xFFD3D3D3u);
  Ctrl<QCheckBox>(m_page.get(), 2550)->click();
  EXPECT_TRUE(m_obj->GetHorz());
  m_shell.color = 0xFF00FF00;
  emit Ctrl<CPropCtrlLink>(m_page.get(), 2552)->linkActivated(QStringLiteral("Link"));
  EXPECT_EQ(m_obj->GetBkColor(), 0xFF00FF00u);
  emit Ctrl<CPropCtrlLink>(m_page.get(), 2553)->linkActivated(QStringLiteral("Clear"));
  EXPECT_EQ(m_obj->FillColor().GetReg(), nullptr);
  EXPECT_FALSE(Ctrl<CPropCtrlLink>(m_page.get(), 2553)->GetMarkup().contains(QStringLiteral("0102H")));
  // The register manager cancelled: nothing changes, nothing is recorded.
  emit Ctrl<CPropCtrlLink>(m_page.get(), 2553)->linkActivated(QStringLiteral("Link"));
  // The four steps are the mode, the direction, the colour and the cleared register. BindAll
  // called the setters directly and added none, so the colour register is bound again at the end.
  EXPECT_EQ(UndoAll(), 4);
  EXPECT_EQ(m_obj->GetBkMode(), 1);
  EXPECT_FALSE(m_obj->GetHorz());
  EXPECT_EQ(m_obj->GetBkColor(), 0xFFD3D3D3u);
  EXPECT_EQ(RegAddressOf(m_obj->FillColor()), int(kColor));
}

TEST_F(Bar, ATransparentBarKeepsItsColourInMemoryAndLoadsTheDefaultWithoutOne) {
  m_obj->SetBkMode(0);
  m_obj->SetBkColor(0xFF112233);
  EXPECT_EQ(m_obj->GetBkColor(), 0xFF112233u);
  CDrawBar loaded(0, 0);
  // The colour of a transparent bar does not survive saving: 0xFF112233 stays in m_obj, while the
  // loaded copy falls back to 0xFFD3D3D3.
  loaded.Load(Saved(*m_obj));
  EXPECT_EQ(loaded.GetBkMode(), 0);
  EXPECT_EQ(loaded.GetBkColor(), 0xFFD3D3D3u);
}

}  // namespace
