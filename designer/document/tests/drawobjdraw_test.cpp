// Widget drawing checked by pixels on a DIB, with the real graph plug-in.
#include <gtest/gtest.h>

#include "document/drawctx.h"
#include "document/drawobj.h"
#include "modelcore/core/objdll.h"
#include "modelcore/graphics/dib.h"
#include "shellbase/app.h"
#include "shellbase/designerstrings.h"
#include "standinkinds.h"
#include "testapp.h"
#include "uilib/syscolors.h"

namespace {

// Every pixel of the fixture's bitmap starts in this opaque colour, so a pixel that still equals
// it counts as not drawn on.
constexpr QRgb kBack = 0xFF204060;

// Gives each test a 120 x 100 bitmap with a graph attached to it. Members are destroyed in reverse
// order, so the graph goes before the library object that made it and before the bitmap whose bits
// it was given.
class WidgetDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    SetProgramStringTable(&kDesignerStrings);
    ASSERT_TRUE(m_dib.CreateObject(kPixelFormat32bppARGB, 120, 100));
    m_dib.GetImage().fill(kBack);
    ASSERT_EQ(m_graphs.Load(QStringLiteral(PROJ_BIN_DIR "/graph.so"), "CreateGraphLibObject"), S_OK);
    ASSERT_EQ(m_graphs->CreateGraph(&m_graph), S_OK);
    // The graph gets the bitmap's own bits and stride, not a copy, so what it draws can be read
    // back through Pixel().
    ASSERT_EQ(
        m_graph->Attach(kPixelFormat32bppARGB, m_dib.GetWidth(), m_dib.GetHeight(), m_dib.GetStride(), m_dib.GetBits()),
        S_OK);
    // A global that one test below switches off. The label tests depend on it, so it is set again
    // before each test.
    g_bShowRegAddress = 1;
  }
  QRgb Pixel(int x, int y) const { return m_dib.GetImage().pixel(x, y); }

  CProjDIB m_dib;
  CProjObjDll<IProjGraphLib> m_graphs;
  CVelObjPtr<IProjGraph> m_graph;
};

// The widget covers (20, 20) - (60, 50). A second pass over the same handles must bring back the
// background, which is how handles are erased without a repaint.
TEST_F(WidgetDrawing, HandlesAreInvertedAndInvertedBack) {
  CStandInObj obj(10, 20, 20);
  obj.SetSize(40, 30);
  {
    // The context ends with its block, before any pixel is read. Where a later test reads while
    // its context still lives, it calls Flush() first.
    CDrawCtx ctx(&m_dib.GetImage(), m_graph.get());
    obj.DrawHandles(ctx);
  }
  for (int i = 0; i < 8; ++i) {
    RECT r;
    obj.GetHandleRect(i, &r);
    EXPECT_NE(Pixel(r.left, r.top), kBack) << i;
    // right and bottom are exclusive, so the last pixel of a handle is one less in both
    // directions.
    EXPECT_NE(Pixel(r.right - 1, r.bottom - 1), kBack) << i;
  }
  EXPECT_EQ(Pixel(30, 30), kBack);  // inside the widget
  EXPECT_EQ(Pixel(20, 15), kBack);  // between two handles
  {
    CDrawCtx ctx(&m_dib.GetImage(), m_graph.get());
    obj.DrawHandles(ctx);
  }
  EXPECT_EQ(Pixel(12, 12), kBack);
  CDrawCtx none(&m_dib.GetImage(), nullptr);
  obj.DrawHandles(none);  // no surface: nothing
  EXPECT_EQ(Pixel(12, 12), kBack);
}

// The icon is 16 pixels wide and ends at the widget's right edge: 90 - 16 = 74 is its first
// column, 10 its first row.
TEST_F(WidgetDrawing, TheLockIconSitsInTheTopRightCornerBesideTheLabel) {
  CStandInObj obj(10, 10, 10);
  obj.SetSize(80, 40);  // (10, 10) - (90, 50)
  obj.m_addresses = {0x10, -1};
  obj.SetLocked(TRUE);
  {
    CDrawCtx ctx(&m_dib.GetImage(), m_graph.get());
    obj.DrawOverlay(ctx);
  }
  const QImage& icon = CDrawObj::LockIcon();
  int opaque = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // Pixels that are partly transparent blend with what lies under them, so just the opaque
      // ones can be compared exactly.
      if (qAlpha(icon.pixel(x, y)) != 255) continue;
      ++opaque;
      ASSERT_EQ(Pixel(74 + x, 10 + y), icon.pixel(x, y)) << x << "," << y;
    }
  }
  // Guards the loop above, which would pass without comparing anything if the icon came out blank.
  EXPECT_GT(opaque, 60);
  // The label box in the tooltip colours, from the top-left corner.
  const QRgb infoBk = GetSysColor(COLOR_INFOBK).rgb();
  EXPECT_EQ(Pixel(10, 10), infoBk);
  int textPixels = 0;  // neither box nor background: the text's strokes
  for (int y = 10; y < 50; ++y) {
    // Stops at column 74, so icon pixels are not counted as text.
    for (int x = 10; x < 74; ++x) textPixels += Pixel(x, y) != infoBk && Pixel(x, y) != kBack;
  }
  EXPECT_GT(textPixels, 20);
  m_dib.GetImage().save(QStringLiteral(PROJ_GRAB_DIR "/widget_overlay.png"));
  EXPECT_EQ(Pixel(73, 49), kBack);  // below and right of the two lines
  EXPECT_EQ(Pixel(9, 10), kBack);
}

TEST_F(WidgetDrawing, NoLabelWithoutAddressesOrWhenTheyAreHidden) {
  CStandInObj obj(10, 10, 10);
  obj.SetSize(80, 40);
  {
    CDrawCtx ctx(&m_dib.GetImage(), m_graph.get());
    obj.DrawOverlay(ctx);  // no addresses
    // The widget now has an address, so the hidden setting alone must keep the label away.
    obj.m_addresses = {0x10};
    g_bShowRegAddress = 0;
    obj.DrawOverlay(ctx);
  }
  g_bShowRegAddress = 1;
  EXPECT_EQ(Pixel(10, 10), kBack);
  obj.SetLocked(TRUE);
  // The width equals the icon's: 16 - 16 leaves no column for a label.
  obj.SetSize(16, 40);  // locked: no room left for the label
  CDrawCtx ctx(&m_dib.GetImage(), m_graph.get());
  obj.DrawOverlay(ctx);
  ctx.Flush();
  // Row 30 lies under the icon, which covers rows 10 to 25, so the icon cannot hide a label here.
  EXPECT_EQ(Pixel(10, 30), kBack);
}

TEST_F(WidgetDrawing, ThePlaceholderFramesTheRectAndNothingUnderTwoPixels) {
  CStandInObj obj(8, 10, 10);
  obj.SetSize(60, 40);  // (10, 10) - (70, 50)
  const QRgb gray = GetSysColor(COLOR_GRAYTEXT).rgb();
  {
    CDrawCtx ctx(&m_dib.GetImage(), m_graph.get());
    obj.Draw(ctx);
    obj.DrawPlaceholder(ctx, {100, 10, 101, 50}, kStrDrawObjTypeFirst);  // 1 wide
    // With two rows the frame's top and bottom lines fill the whole rect, rows 60 and 61.
    obj.DrawPlaceholder(ctx, {100, 60, 110, 62}, kStrDrawObjTypeFirst);  // 2 high: a 9 x 1 frame
  }
  // The four corners and two points along the edges. The far edges are exclusive, so the frame's
  // last column is 69 and its last row 49.
  for (const auto& [x, y] : {std::pair{10, 10}, {69, 10}, {10, 49}, {69, 49}, {40, 10}, {10, 30}}) {
    EXPECT_EQ(Pixel(x, y), gray) << x << "," << y;
  }
  EXPECT_EQ(Pixel(70, 10), kBack);
  EXPECT_EQ(Pixel(10, 50), kBack);
  EXPECT_EQ(Pixel(11, 11), kBack);
  int textPixels = 0;
  // Row 30 is halfway between 10 and 50, and columns 12 to 67 stay clear of the frame's side
  // lines.
  for (int x = 12; x < 68; ++x) textPixels += Pixel(x, 30) != kBack;
  EXPECT_GT(textPixels, 0);  // the kind's name in the middle
  EXPECT_EQ(Pixel(100, 30), kBack);
  EXPECT_EQ(Pixel(100, 60), gray);
  EXPECT_EQ(Pixel(109, 61), gray);
}

// Painter and graph take turns on one 16-bit buffer, and each fill partly covers the one before. A
// call that was held back and drawn late would leave the wrong colour in an overlap. Full-strength
// colours are used because they survive the trip through 5 and 6 bits unchanged.
TEST(DrawContext, PainterAndSurfaceWriteOneBufferInCallOrder) {
  TestApp();
  CProjDIB dib;
  ASSERT_TRUE(dib.CreateObject(kPixelFormat16bppRGB565, 40, 20));
  CProjObjDll<IProjGraphLib> graphs;
  CVelObjPtr<IProjGraph> graph;
  ASSERT_EQ(graphs.Load(QStringLiteral(PROJ_BIN_DIR "/graph.so"), "CreateGraphLibObject"), S_OK);
  ASSERT_EQ(graphs->CreateGraph(&graph), S_OK);
  ASSERT_EQ(graph->Attach(kPixelFormat16bppRGB565, 40, 20, dib.GetStride(), dib.GetBits()), S_OK);
  {
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    ctx.Painter()->fillRect(0, 0, 30, 20, QColor(255, 0, 0));
    // Takes left, top, right, bottom, so this covers columns 10 to 39, while the painter's
    // fillRect takes a width and height.
    ctx.Graph()->FillRectLtrb(0xFF0000FF, 10, 0, 40, 20);
    ctx.Painter()->fillRect(20, 0, 10, 20, QColor(0, 255, 0));
    ctx.SetOrigin(5, 0);  // page point 35 lands on buffer column 30
    // With the origin at 5, page columns 35 to 40 become buffer columns 30 to 35, the end
    // excluded. Column 32 turns white and column 38 stays blue.
    ctx.Graph()->FillRectLtrb(0xFFFFFFFF, 35, 0, 40, 20);
    EXPECT_EQ(ctx.Graphics().lastStatus, PROJ_GFX_OK);
  }
  const QImage& image = dib.GetImage();
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(15, 5), qRgb(0, 0, 255));
  EXPECT_EQ(image.pixel(25, 5), qRgb(0, 255, 0));
  EXPECT_EQ(image.pixel(32, 5), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(38, 5), qRgb(0, 0, 255));
}

}  // namespace
