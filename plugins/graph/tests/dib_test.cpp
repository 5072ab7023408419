// Drawing on an off-screen surface: the same bits that its QImage view and its
// rectangle copies see.
#include <QColor>
#include <QImage>

#include "canvas.h"
#include "modelcore/graphics/dib.h"

namespace {

// The drawing object writes straight into the DIB's own bits, so the DIB has to stay alive while
// the returned object draws. The library pointer is released on return.
CVelObjPtr<IProjGraph> AttachTo(CProjDIB& dib) {
  CVelObjPtr<IProjGraphLib> lib;
  CVelObjPtr<IProjGraph> g;
  EXPECT_EQ(CreateGraphLibObject(&lib), S_OK);
  EXPECT_EQ(lib->CreateGraph(&g), S_OK);
  EXPECT_EQ(g->Attach(dib.GetPixelFormat(), dib.GetWidth(), dib.GetHeight(), dib.GetStride(), dib.GetBits()), S_OK);
  return g;
}

TEST(GraphOnDib, Rgb565RowsWithPaddingMatchTheImageView) {
  CProjDIB dib;
  ASSERT_TRUE(dib.CreateObject(PixelFormat16bppRGB565, 5, 3));
  ASSERT_EQ(dib.GetStride(), 12);  // 10 bytes of pixels, padded to 12
  auto g = AttachTo(dib);
  g->Clear(0x00000000);
  // The fill excludes its right and bottom edges (columns 1 to 4, rows 0 and 1), while the line
  // below includes both end points.
  g->FillRectLtrb(0x00FF0000, 1, 0, 5, 2);
  g->DrawLine(0x000000FF, 0, 2, 4, 2);
  const QImage& img = dib.GetImage();
  EXPECT_EQ(img.pixelColor(0, 0), QColor(0, 0, 0));
  EXPECT_EQ(img.pixelColor(4, 1), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(2, 2), QColor(0, 0, 255));
  WORD row[5] = {};
  // The destination rows are 10 bytes apart and the DIB's are 12, so the copy has to honour both
  // strides.
  ASSERT_TRUE(dib.ReadBits(0, 1, 5, 1, sizeof row, row, sizeof row));
  EXPECT_EQ(row[0], 0x0000);
  EXPECT_EQ(row[4], 0xF800);
}

TEST(GraphOnDib, ArgbPixelsAreOpaqueInTheImageView) {
  CProjDIB dib;
  ASSERT_TRUE(dib.CreateObject(PixelFormat32bppARGB, 4, 4));
  auto g = AttachTo(dib);
  g->Clear(0x00102030);
  g->FrameEllipseLtrb(0x8040C080, 0, 0, 4, 4);
  const QImage& img = dib.GetImage();
  EXPECT_EQ(img.pixel(1, 1), 0xFF102030u);
  EXPECT_EQ(img.pixel(2, 0), 0xFF40C080u);  // the top of the ellipse, alpha forced
  const RECT all{0, 0, 4, 4};
  // Inversion flips alpha too: 0xFF102030 becomes 0x00EFDFCF, so the pixel is no longer opaque.
  g->InvertRect(&all);
  EXPECT_EQ(img.pixel(1, 1), 0x00EFDFCFu);
}

}  // namespace
