#include "widgets/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "modelcore/core/objdll.h"
#include "pagetest_util.h"

namespace {

using ProjBuild::SegmentHitsRect;

TEST(SegmentHitsRect, CrossingsEndPointsAndMisses) {
  // The rectangle 0..799 x 0..479 of an 800 x 480 page.
  const struct {
    LONG x1, y1, x2, y2;
    BOOL hit;
  } cases[] = {
      {-10, -10, -1, 500, FALSE},                                 // passes left of the page
      {-10, 5, 5, 5, TRUE},                                       // ends inside
      {-10, 5, -1, 5, FALSE},                                     // horizontal, short of the left edge
      {-10, 5, 900, 5, TRUE},                                     // horizontal, right through
      {5, 480, 5, 900, FALSE},                                    // vertical, below
      {5, -100, 5, 900, TRUE},                                    // vertical, right through
      {800, -100, 800, 900, FALSE}, {-100, 240, 900, 250, TRUE},  // slanted, through both sides
      {-50, 100, 100, -50, TRUE},                                 // cuts the top-left corner
      {-50, 40, 40, -50, FALSE},                                  // passes outside the corner
      {799, 479, 900, 600, TRUE},                                 // touches the last pixel
      {-400, 300, 600, -100, TRUE},                               // crosses the top edge between its ends
  };
  for (const auto& c : cases)
    EXPECT_EQ(SegmentHitsRect(0, 0, 799, 479, c.x1, c.y1, c.x2, c.y2), c.hit)
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST(SegmentHitsRect, FarCoordinatesDoNotOverflow) {
  EXPECT_TRUE(SegmentHitsRect(0, 0, 799, 479, -2000000000, 240, 2000000000, 241));
  EXPECT_FALSE(SegmentHitsRect(0, 0, 799, 479, -2000000000, -2000000000, -1999999999, 2000000000));
  EXPECT_FALSE(SegmentHitsRect(0, 0, 799, 479, 2147483647, -2147483647 - 1, 2147483646, 2147483647));
}

TEST_F(PageBuild, LinesKeepTheirEndPointsAndSkipTheIdChecks) {
  CVelXmlNode page = AddPage(0, 0);
  CDrawLinePersist rtl = Line(1, POINT{700, 400}, POINT{100, 20}, 0xFFFF0000);
  CDrawLinePersist hidden = Line(2, POINT{-10, -10}, POINT{-1, 500});
  CDrawLinePersist edge = Line(3, POINT{-10, 5}, POINT{5, 5});
  CDrawLinePersist noId = Line(-1, POINT{0, 0}, POINT{10, 0});
  CDrawLinePersist sameId = Line(3, POINT{0, 9}, POINT{10, 9});
  for (CDrawLinePersist* l : {&rtl, &hidden, &edge, &noId, &sameId}) AddItem(page, *l);
  LoadAndCheck();
  EXPECT_TRUE(Errors().isEmpty());
  EXPECT_TRUE(Warnings().isEmpty());

  // The compile rectangle is normalised; the record keeps the points as drawn.
  const auto& objects = pages.GetAt(0).GetObjects();
  ASSERT_EQ(objects.size(), 4u);  // the hidden line left out without a word
  EXPECT_EQ(objects[0]->GetRect(), (RECT{100, 20, 700, 400}));
  EXPECT_EQ(objects[0]->GetTypeCode(), 4);

  EmitMergeLink();
  const PRJ_PAGE p = PageAt(0);
  ASSERT_EQ(p.ctrlCount, 4);
  const PRJ_CTRL line = CtrlAt(p, 0);
  EXPECT_EQ(line.type, PRJ_CTRL_LINE);
  EXPECT_EQ(line.id, 1);
  EXPECT_EQ(line.rect, (VRK_RECT{700, 400, 100, 20}));
  EXPECT_EQ(Detail<PRJ_LINE>(line).color, 0xF800);
  EXPECT_EQ(CtrlAt(p, 1).rect, (VRK_RECT{-10, 5, 5, 5}));
  EXPECT_EQ(CtrlAt(p, 2).id, 0xFFFF);
  EXPECT_EQ(CtrlAt(p, 3).id, 3);
}

// A visible line's id and end points go into the control record's 16-bit
// fields: each at its limit is compiled, one past it refused naming the line.
TEST_F(PageBuild, LineIdsAndEndPointsPastTheRecordAreRefused) {
  CVelXmlNode page = AddPage(0, 0);
  const struct {
    CDrawLinePersist line;
    const char* error;  // none at the limit
  } cases[] = {
      {Line(0xFFFE, POINT{5, 5}, POINT{50, 5}), nullptr},
      {Line(0xFFFF, POINT{5, 5}, POINT{50, 5}), "(IID=65535)控件ID数值错误。"},
      {Line(-2, POINT{5, 5}, POINT{50, 5}), "(IID=-2)控件ID数值错误。"},
      {Line(11, POINT{-32768, 5}, POINT{50, 5}), nullptr},
      {Line(12, POINT{-32769, 5}, POINT{50, 5}),
       "(IID=12)页面(ID=0)中这个控件的“X1”数值(-32769)超出范围，有效范围是【-32768 - 32767】。"},
      {Line(13, POINT{5, 5}, POINT{5, 32767}), nullptr},
      {Line(14, POINT{5, 5}, POINT{5, 32768}),
       "(IID=14)页面(ID=0)中这个控件的“Y2”数值(32768)超出范围，有效范围是【-32768 - 32767】。"},
  };
  QStringList expected;
  for (auto c : cases) {
    AddItem(page, c.line);
    if (c.error) expected << QString::fromUtf8(c.error);
  }
  LoadAndCheck();
  QStringList errors = Errors();
  errors.sort();
  expected.sort();
  EXPECT_EQ(errors, expected);
  EmitMergeLink();
  const PRJ_PAGE p = PageAt(0);
  ASSERT_EQ(p.ctrlCount, 3);
  EXPECT_EQ(CtrlAt(p, 0).id, 0xFFFE);
  EXPECT_EQ(CtrlAt(p, 1).rect, (VRK_RECT{-32768, 5, 50, 5}));
  EXPECT_EQ(CtrlAt(p, 2).rect, (VRK_RECT{5, 5, 5, 32767}));
}

// The record keeps a radius in one byte: a larger one compiles as the
// designer holds it when it reads the file (and draws it), the nearest that fits.
TEST_F(PageBuild, RadiiPastTheRecordsByteCompileAsTheDesignerHoldsThem) {
  CVelXmlNode page = AddPage(0, 0);
  const struct {
    LONG radius;
    uint8_t compiled;
  } cases[] = {{-1, 0}, {0, 0}, {255, 255}, {256, 255}, {300, 255}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    CDrawRoundRectPersist round;
    round.m_nID = static_cast<LONG>(i) + 1;
    round.m_rect = RECT{0, 0, 600, 400};
    round.m_color = 0xFF0000FF;
    round.m_nRadius = cases[i].radius;
    AddItem(page, round);
  }
  LoadAndCheck();
  EmitMergeLink();
  EXPECT_TRUE(Errors().isEmpty());
  const PRJ_PAGE p = PageAt(0);
  ASSERT_EQ(p.ctrlCount, std::size(cases));
  for (UINT i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(Detail<PRJ_ROUND_RECT>(CtrlAt(p, i)).radius, cases[i].compiled) << cases[i].radius;
}

TEST_F(PageBuild, ARectangleWithoutIdIsRefused) {
  CVelXmlNode page = AddPage(0, 0);
  CDrawRectPersist r = Rect(-1, RECT{0, 0, 10, 10});
  AddItem(page, r);
  LoadAndCheck();
  EXPECT_EQ(Errors(), QStringList{QStringLiteral("(IID=-1)控件ID数值错误。")});
}

TEST_F(PageBuild, ShapeDetailRecords) {
  CVelXmlNode page = AddPage(0, 0);
  CDrawRectPersist outline = Rect(1, RECT{30, 40, 10, 20}, 0xFF00FF00, FALSE);
  CDrawRoundRectPersist round;
  round.m_nID = 2;
  round.m_rect = RECT{100, 100, 200, 150};
  round.m_color = 0xFF0000FF;
  round.m_bFilled = TRUE;
  round.m_nRadius = 300;  // one byte in the record
  CDrawEllipsePersist ellipse;
  ellipse.m_nID = 3;
  ellipse.m_rect = RECT{300, 300, 340, 320};
  ellipse.m_color = 0x80FFFFFF;
  ellipse.m_bFilled = TRUE;
  AddItem(page, outline);
  AddItem(page, round);
  AddItem(page, ellipse);
  // A rectangle whose file has no "Filled".
  CVelXmlNode bare = page.FindChild(CPagePersist::TagItems()).AppendElement(CPagePersist::TagItem());
  bare.SetAttribute(CDrawObjPersist::TagType(), CDrawObjPersist::TagTypeRect());
  bare.WriteInt(CDrawObjPersist::TagID(), 4);
  bare.WriteInt(CDrawObjPersist::TagWidth(), 5);
  bare.WriteInt(CDrawObjPersist::TagHeight(), 5);
  bare.WriteULongH(CDrawObjPersist::TagColor(), 0xFF000000);
  LoadAndCheck();
  EmitMergeLink();
  EXPECT_TRUE(Errors().isEmpty());

  const PRJ_PAGE p = PageAt(0);
  ASSERT_EQ(p.ctrlCount, 4);
  const PRJ_CTRL c0 = CtrlAt(p, 0), c1 = CtrlAt(p, 1), c2 = CtrlAt(p, 2), c3 = CtrlAt(p, 3);
  EXPECT_EQ(c0.type, PRJ_CTRL_RECT);
  EXPECT_EQ(c0.rect, (VRK_RECT{10, 20, 30, 40}));
  const PRJ_RECT rect = Detail<PRJ_RECT>(c0);
  EXPECT_EQ(rect.color, 0x07E0);
  EXPECT_EQ(rect.filled, 0);
  EXPECT_EQ(rect.reserved, 0);

  EXPECT_EQ(c1.type, PRJ_CTRL_ROUNDRECT);
  EXPECT_EQ(c1.rect, (VRK_RECT{100, 100, 200, 150}));
  const PRJ_ROUND_RECT rr = Detail<PRJ_ROUND_RECT>(c1);
  EXPECT_EQ(rr.color, 0x001F);
  EXPECT_EQ(rr.radius, 255);  // held to the byte, as the designer holds it
  EXPECT_EQ(rr.filled, 1);

  EXPECT_EQ(c2.type, PRJ_CTRL_ELLIPSE);
  const PRJ_RECT e = Detail<PRJ_RECT>(c2);
  EXPECT_EQ(e.color, 0xFFFF);
  EXPECT_EQ(e.filled, 1);

  EXPECT_EQ(c3.rect, (VRK_RECT{0, 0, 5, 5}));
  EXPECT_EQ(Detail<PRJ_RECT>(c3).filled, 0);

  // Detail records lie in the detail area, each at a multiple of 4.
  for (const PRJ_CTRL& c : {c0, c1, c2, c3}) {
    EXPECT_EQ(c.flags, 1);
    EXPECT_EQ(c.detail % 4, 0u);
    EXPECT_GT(c.detail, p.firstCtrl);
  }
}

// Looks drawn with the graph plug-in on an RGB565 surface of the page's size.
class ShapeLooks : public PageBuild {
 protected:
  void SetUp() override {
    PageBuild::SetUp();
    ASSERT_EQ(graphs.Load(QStringLiteral(PROJ_BIN_DIR "/graph.so"), "CreateGraphLibObject"), S_OK);
    ASSERT_EQ(graphs->CreateGraph(&graph), S_OK);
    ASSERT_EQ(graph->Attach(0x21006, kWidth, kHeight, kWidth * 2, pixels.data()), S_OK);
    g.Attach(nullptr, graph.get());

    CVelXmlNode page = AddPage(0, 0, 0xFFFFFFFF);
    CDrawLinePersist line = Line(1, POINT{300, 10}, POINT{100, 10}, 0xFF0000FF);
    CDrawRectPersist filled = Rect(2, RECT{10, 20, 30, 40}, 0xFFFF0000, TRUE);
    CDrawRectPersist frame = Rect(3, RECT{50, 20, 70, 40}, 0xFF00FF00, FALSE);
    CDrawRoundRectPersist round;
    round.m_nID = 4;
    round.m_rect = RECT{100, 100, 200, 200};
    round.m_color = 0xFF0000FF;
    round.m_bFilled = TRUE;
    round.m_nRadius = 30;
    CDrawEllipsePersist ellipse;
    ellipse.m_nID = 5;
    ellipse.m_rect = RECT{300, 100, 400, 200};
    ellipse.m_color = 0xFFFF0000;
    ellipse.m_bFilled = FALSE;
    for (CDrawObjPersist* w : std::initializer_list<CDrawObjPersist*>{&line, &filled, &frame, &round, &ellipse})
      AddItem(page, *w);
    LoadAndCheck();
    ASSERT_TRUE(Errors().isEmpty());
  }
  ProjBuild::CDrawObj& Obj(size_t i) { return *pages.GetAt(0).GetObjects().at(i); }
  uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y * kWidth + x)]; }

  CProjObjDll<IProjGraphLib> graphs;
  CVelObjPtr<IProjGraph> graph;
  std::vector<uint16_t> pixels = std::vector<uint16_t>(kWidth * kHeight, 0);
  ProjBuild::CRenderGraphics g;
};

TEST_F(ShapeLooks, EachShapeDrawsItself) {
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_FALSE(Obj(i).IsDynamic());
    Obj(i).DrawLook(g, 0, TRUE);
  }
  EXPECT_EQ(At(200, 10), 0x001F);   // the line, drawn right to left
  EXPECT_EQ(At(20, 30), 0xF800);    // inside the filled rectangle
  EXPECT_EQ(At(50, 30), 0x07E0);    // the frame's left edge
  EXPECT_EQ(At(60, 30), 0);         // and nothing inside it
  EXPECT_EQ(At(150, 150), 0x001F);  // the rounded rectangle's middle
  EXPECT_EQ(At(100, 100), 0);       // but not its rounded corner
  EXPECT_EQ(At(350, 150), 0);       // an outlined ellipse is empty inside
  EXPECT_EQ(At(300, 150), 0xF800);  // and drawn at its left end
}

TEST_F(ShapeLooks, APictureComposesTheWidgetsBeneath) {
  // The filled rectangle over the white page background (the last object once
  // checked); the frame beside it is not beneath it and stays out.
  Obj(1).DrawWithBelow(g);
  EXPECT_EQ(At(20, 30), 0xF800);
  EXPECT_EQ(At(5, 5), 0xFFFF);
  EXPECT_EQ(At(50, 30), 0xFFFF);
  EXPECT_EQ(At(200, 10), 0xFFFF);  // the line lies above it
}

TEST_F(ShapeLooks, WithoutAGraphSurfaceNothingIsDrawn) {
  ProjBuild::CRenderGraphics none;
  for (size_t i = 0; i < 5; ++i) Obj(i).DrawLook(none, 0, TRUE);
  EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), static_cast<std::ptrdiff_t>(pixels.size()));
}

}  // namespace
