/*
 * Checks the drawing box as plain arithmetic, and the solid effect by painting on a small white
 * image. Solid makes a configured effect, which draws through the Canvas's painter; Inked then
 * counts the pixels that are no longer white inside and outside a rectangle. Inked ends the
 * painter, so it has to come after all drawing on that canvas.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "solidtext.h"
#include "testapp.h"
#include "textalign.h"

namespace {

// rect holds left, top, right and bottom, whereas box holds x, y, width and height.
struct BoxCase {
  const char* what;
  RECT rect;
  float w, h;
  UINT align;
  QRectF box;
};

TEST(TextDrawBox, AlignsInsideTheRectangle) {
  // For "centre" the rectangle is 100 x 50, so x = 10 + (100 - 30) / 2 = 45 and y = 20 + (50 - 10)
  // / 2 = 40. For "wide right" x would be 110 - 150 = -40; it is raised to the left edge, 10, and
  // the width is cut to 100.
  const BoxCase cases[] = {
      {"top left", {10, 20, 110, 70}, 30, 10, 9, {10, 20, 30, 10}},
      {"centre", {10, 20, 110, 70}, 30, 10, 18, {45, 40, 30, 10}},
      {"bottom right", {10, 20, 110, 70}, 30, 10, 36, {80, 60, 30, 10}},
      {"top centre, half pixel", {0, 0, 101, 50}, 30, 10, 10, {35.5, 0, 30, 10}},
      {"middle right", {0, 0, 100, 50}, 30.5f, 9, 20, {69.5, 20.5, 30.5, 9}},
      {"bottom left", {0, 0, 100, 50}, 30, 10, 33, {0, 40, 30, 10}},
      // Too wide for centre: starts at the left edge, as wide as the rectangle.
      {"wide centre", {10, 20, 110, 70}, 150, 10, 18, {10, 40, 100, 10}},
      {"wide right", {10, 20, 110, 70}, 150, 10, 20, {10, 40, 100, 10}},
      {"wide left", {10, 20, 110, 70}, 150, 10, 17, {10, 40, 100, 10}},
      {"tall bottom", {10, 20, 110, 70}, 30, 80, 34, {45, 20, 30, 50}},
      {"tall middle", {10, 20, 110, 70}, 30, 80, 18, {45, 20, 30, 50}},
      {"tall top", {10, 20, 110, 70}, 30, 80, 10, {45, 20, 30, 50}},
  };
  for (const BoxCase& c : cases) {
    EXPECT_EQ(TextDrawBox(c.rect, c.w, c.h, c.align), c.box) << c.what;
  }
}

struct Canvas {
  // Members are destroyed in reverse order, so the painter goes before the image it paints on.
  // Keep the image declared first.
  QImage image{200, 120, QImage::Format_ARGB32};
  QPainter painter;
  CProjGraphics graphics;
  Canvas() {
    TestApp();
    image.fill(Qt::white);
    painter.begin(&image);
    graphics.painter = &painter;
  }
  // Pixels that are no longer white, inside and outside `r`.
  std::pair<int, int> Inked(const QRect& r) {
    painter.end();
    int in = 0, out = 0;
    // Anti-aliased edge pixels count as ink too, since a pixel only has to differ from pure white.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) (r.contains(x, y) ? in : out)++;
    return {in, out};
  }
};

CVelObjPtr<IProjTextEffect> Solid(CTextLib& lib, UINT align, bool vertical = false) {
  CVelObjPtr<IProjTextEffect> e;
  EXPECT_EQ(lib.CreateEffect(".solid", &e), S_OK);
  e->SetAlign(align);
  // The cast relies on the ".solid" row creating a CSolidText.
  auto* s = static_cast<CSolidText*>(e.get());
  s->SetFont(CWuxGdipLogFont("DejaVu Sans", 16, 0));
  s->SetVertical(vertical);
  return e;
}

TEST(SolidTextDraw, MeasuresHorizontalAndVerticalText) {
  Canvas canvas;
  CVelObjPtr<CTextLib> lib = CVelObjPtr<CTextLib>::Adopt(new CTextLib);
  // empty starts at -1 so that the zeros checked below must have been written by the call.
  float flat[2] = {}, tall[2] = {}, empty[2] = {-1, -1};
  ASSERT_TRUE(Solid(*lib.get(), 18)->MeasureText(canvas.graphics, "ABCDE", flat));
  ASSERT_TRUE(Solid(*lib.get(), 18, true)->MeasureText(canvas.graphics, "ABCDE", tall));
  ASSERT_TRUE(Solid(*lib.get(), 18)->MeasureText(canvas.graphics, "", empty));
  EXPECT_GT(flat[0], flat[1]);
  // With square cells the column is five times as high as it is wide; a factor of 4 leaves some
  // margin.
  EXPECT_GT(tall[1], tall[0] * 4);  // five characters in one column
  EXPECT_EQ(empty[0], 0);
  EXPECT_EQ(empty[1], 0);
  EXPECT_FALSE(Solid(*lib.get(), 18)->MeasureText(canvas.graphics, "A", nullptr));

  float two[2] = {};
  ASSERT_TRUE(Solid(*lib.get(), 18, true)->MeasureText(canvas.graphics, "AB\nC", two));
  EXPECT_FLOAT_EQ(two[0], tall[0] * 2);  // two columns
  EXPECT_EQ(canvas.graphics.lastStatus, PROJ_GFX_OK);
}

TEST(SolidTextDraw, DrawsInsideTheRectangleInTheEffectsColour) {
  Canvas canvas;
  CVelObjPtr<CTextLib> lib = CVelObjPtr<CTextLib>::Adopt(new CTextLib);
  auto e = Solid(*lib.get(), 9);
  static_cast<CSolidText*>(e.get())->SetColor(0xFFFF0000);
  EXPECT_TRUE(e->DrawText(canvas.graphics, "Hi", RECT{20, 30, 180, 100}));
  // RECT gives edges and QRect a size: 20 to 180 and 30 to 100 make 160 x 70.
  const auto [in, out] = canvas.Inked(QRect(20, 30, 160, 70));
  EXPECT_GT(in, 0);
  EXPECT_EQ(out, 0);
  bool red = false;
  // Edge pixels are blends with white, so one pixel of the full colour is enough.
  for (int y = 30; y < 100 && !red; ++y)
    for (int x = 20; x < 180 && !red; ++x) red = canvas.image.pixel(x, y) == qRgb(255, 0, 0);
  EXPECT_TRUE(red);
}

TEST(SolidTextDraw, EmptyTextDrawsNothing) {
  Canvas canvas;
  CVelObjPtr<CTextLib> lib = CVelObjPtr<CTextLib>::Adopt(new CTextLib);
  EXPECT_TRUE(Solid(*lib.get(), 18)->DrawText(canvas.graphics, "", RECT{0, 0, 200, 120}));
  // An empty QRect contains no pixel, so any ink would be counted as outside.
  EXPECT_EQ(canvas.Inked(QRect()).second, 0);
}

TEST(SolidTextDraw, WideTextIsNotClippedToTheRectangle) {
  Canvas canvas;
  CVelObjPtr<CTextLib> lib = CVelObjPtr<CTextLib>::Adopt(new CTextLib);
  // A long word in a narrow rectangle runs past its right edge.
  EXPECT_TRUE(Solid(*lib.get(), 18)->DrawText(canvas.graphics, "WWWWWWWW", RECT{10, 40, 40, 80}));
  const auto [in, out] = canvas.Inked(QRect(10, 40, 30, 40));
  EXPECT_GT(in, 0);
  EXPECT_GT(out, 0);
}

TEST(SolidTextDraw, WithoutAPainterRecordsTheFailure) {
  TestApp();
  CVelObjPtr<CTextLib> lib = CVelObjPtr<CTextLib>::Adopt(new CTextLib);
  CProjGraphics graphics;
  float size[2] = {};
  EXPECT_FALSE(Solid(*lib.get(), 18)->MeasureText(graphics, "A", size));
  EXPECT_EQ(graphics.lastStatus, PROJ_GFX_INVALID_PARAMETER);
  // Reset so that the failure checked below comes from DrawText and not from MeasureText.
  graphics.lastStatus = PROJ_GFX_OK;
  // DrawText returns true even without a painter, so only lastStatus tells of the failure;
  // MeasureText returns false as well.
  EXPECT_TRUE(Solid(*lib.get(), 18)->DrawText(graphics, "A", RECT{0, 0, 10, 10}));
  EXPECT_EQ(graphics.lastStatus, PROJ_GFX_INVALID_PARAMETER);
}

}  // namespace
