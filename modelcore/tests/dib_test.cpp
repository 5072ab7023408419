/*
 * Checks the CProjDIB pixel surface and the CProjSpecific conversions between system and project
 * colours and rectangles. The surface owns a block of pixels that GetBits, the QImage view and the
 * rectangle copies of ReadBits and WriteBits all reach, so the tests write through one path and
 * read through another. They also separate a create call refused for its arguments, which keeps
 * the old surface, from one that fails on size, which leaves the object empty.
 */
#include "modelcore/graphics/dib.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cstring>
#include <vector>

namespace {

struct StrideCase {
  int format;
  int width;
  int stride;
};

TEST(ProjDIB, StrideFollowsFormatAndWidth) {
  // Rows are padded to a multiple of four bytes: three RGB565 pixels take 6 bytes and get a stride
  // of 8, five take 10 and get 12. ARGB rows need no padding, as each pixel already has four
  // bytes.
  const StrideCase cases[] = {
      {kPixelFormat16bppRGB565, 3, 8}, {kPixelFormat16bppRGB565, 5, 12}, {kPixelFormat16bppRGB565, 4, 8},
      {kPixelFormat16bppRGB565, 1, 4}, {kPixelFormat32bppARGB, 3, 12},   {kPixelFormat32bppARGB, 1, 4},
  };
  for (const StrideCase& c : cases) {
    CProjDIB d;
    ASSERT_TRUE(d.CreateObject(c.format, c.width, 2));
    EXPECT_EQ(d.GetStride(), c.stride) << c.format << " " << c.width;
    EXPECT_EQ(d.GetWidth(), c.width);
    EXPECT_EQ(d.GetHeight(), 2);
    EXPECT_EQ(d.GetPixelFormat(), c.format);
    const QImage& img = d.GetImage();
    EXPECT_EQ(img.constBits(), d.GetBits());
    EXPECT_EQ(img.bytesPerLine(), c.stride);
    EXPECT_EQ(img.format(), c.format == kPixelFormat16bppRGB565 ? QImage::Format_RGB16 : QImage::Format_ARGB32);
  }
}

TEST(ProjDIB, SameCallKeepsPixelsOtherSizeReplaces) {
  CProjDIB d;
  ASSERT_TRUE(d.CreateObject(kPixelFormat16bppRGB565, 3, 2));
  // A marker byte: it survives the identical call below only if the pixels are neither replaced
  // nor cleared.
  d.GetBits()[0] = 0x5A;
  EXPECT_TRUE(d.CreateObject(kPixelFormat16bppRGB565, 3, 2));
  EXPECT_EQ(d.GetBits()[0], 0x5A);
  ASSERT_TRUE(d.CreateObject(kPixelFormat16bppRGB565, 4, 2));
  EXPECT_EQ(d.GetWidth(), 4);
}

TEST(ProjDIB, RefusedCreateKeepsCurrentSurface) {
  CProjDIB d;
  ASSERT_TRUE(d.CreateObject(kPixelFormat32bppARGB, 2, 2));
  BYTE* bits = d.GetBits();
  // Two unsupported formats, a zero width and a negative height. Each must be turned down before
  // the current surface is touched, as the unchanged bits pointer shows.
  const int refused[][3] = {
      {0x22009, 2, 2}, {0, 2, 2}, {kPixelFormat32bppARGB, 0, 2}, {kPixelFormat16bppRGB565, 4, -1}};
  for (const auto& r : refused) {
    EXPECT_FALSE(d.CreateObject(r[0], r[1], r[2]));
    EXPECT_EQ(d.GetBits(), bits);
    EXPECT_EQ(d.GetPixelFormat(), kPixelFormat32bppARGB);
    EXPECT_EQ(d.GetWidth(), 2);
  }
}

TEST(ProjDIB, OversizedSurfaceFailsEmpty) {
  CProjDIB d;
  ASSERT_TRUE(d.CreateObject(kPixelFormat32bppARGB, 2, 2));
  // Both dimensions are positive and the format is valid, but 65536 x 4 x 65536 is 2^34 bytes, too
  // much for a 32-bit size. Here the previous 2 x 2 surface is lost.
  EXPECT_FALSE(d.CreateObject(kPixelFormat32bppARGB, 65536, 65536));
  EXPECT_EQ(d.GetBits(), nullptr);
  EXPECT_EQ(d.GetWidth(), 0);
  EXPECT_EQ(d.GetPixelFormat(), 0);
  EXPECT_TRUE(d.GetImage().isNull());
}

TEST(ProjDIB, DeleteEmpties) {
  CProjDIB d;
  ASSERT_TRUE(d.CreateObject(kPixelFormat16bppRGB565, 3, 3));
  d.DeleteObject();
  EXPECT_EQ(d.GetBits(), nullptr);
  EXPECT_EQ(d.GetStride(), 0);
  EXPECT_EQ(d.GetHeight(), 0);
  EXPECT_TRUE(d.GetImage().isNull());
}

TEST(ProjDIB, WriteThenReadRectangleRGB565) {
  CProjDIB d;
  ASSERT_TRUE(d.CreateObject(kPixelFormat16bppRGB565, 5, 4));  // stride 12
  const USHORT src[2][3] = {{0x1111, 0x2222, 0x3333}, {0x4444, 0x5555, 0x6666}};
  ASSERT_TRUE(d.WriteBits(1, 2, 3, 2, 6, src, sizeof src));
  // Row 2 of the surface starts at byte 24; pixel 1 at byte 26, little-endian.
  EXPECT_EQ(d.GetBits()[26], 0x11);
  EXPECT_EQ(d.GetBits()[27], 0x11);
  // Row 3 starts at byte 36 and pixel 3 lies 6 bytes further, at 42. It holds the last source
  // pixel, 0x6666, since the rectangle starts at x = 1, y = 2.
  EXPECT_EQ(d.GetBits()[12 * 3 + 2 * 3], 0x66);
  EXPECT_EQ(CProjSpecific::ToPRJ_COLOR(d.GetImage().pixel(2, 3)), 0x5555);  // the view sees the same bits

  // Four values per row against three pixels read: the stride of 8 leaves two spare bytes, and the
  // 0xEE fill shows whether they get cleared.
  USHORT out[2][4];
  std::memset(out, 0xEE, sizeof out);
  ASSERT_TRUE(d.ReadBits(1, 2, 3, 2, 8, out, sizeof out));
  EXPECT_EQ(out[0][0], 0x1111);
  EXPECT_EQ(out[0][2], 0x3333);
  EXPECT_EQ(out[0][3], 0);  // zero fill between rows
  EXPECT_EQ(out[1][1], 0x5555);
}

TEST(ProjDIB, ArgbPixelsAreUnpremultipliedWords) {
  CProjDIB d;
  ASSERT_TRUE(d.CreateObject(kPixelFormat32bppARGB, 2, 1));
  {
    // The inner block ends the painter before the pixels are read. Source mode stores the
    // half-transparent colour as it is instead of blending it with what the surface holds.
    QPainter p(&d.GetImage());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(0, 0, 1, 1, QColor(0x10, 0x20, 0x30, 0x80));
  }
  ULONG px = 0;
  ASSERT_TRUE(d.ReadBits(0, 0, 1, 1, 4, &px, sizeof px));
  EXPECT_EQ(px, 0x80102030u);
  const BYTE* b = d.GetBits();
  EXPECT_EQ(b[0], 0x30);
  EXPECT_EQ(b[3], 0x80);
}

struct BadRect {
  int x, y, w, h, stride;
  ULONG size;
};

TEST(ProjDIB, RefusedReadZeroesDestination) {
  CProjDIB d;
  ASSERT_TRUE(d.CreateObject(kPixelFormat32bppARGB, 4, 3));
  std::memset(d.GetBits(), 0x77, 4 * 4 * 3);
  // The last case needs (2 - 1) x 16 + 2 x 4 = 24 bytes, so 23 is one too few. The others have
  // ample room and fail on their geometry or stride.
  const BadRect cases[] = {
      {1, 0, 4, 1, 16, 64},   // one pixel past the right edge
      {0, 1, 1, 3, 16, 64},   // one row past the bottom
      {-1, 0, 1, 1, 16, 64},  // negative x
      {0, 0, 0, 1, 16, 64},   // empty width
      {0, 0, 1, 1, 0, 64},    // zero stride
      {0, 0, 2, 2, 16, 23},   // buffer below (h - 1) x stride + w x 4
  };
  for (const BadRect& c : cases) {
    std::vector<BYTE> buf(64, 0xCC);
    EXPECT_FALSE(d.ReadBits(c.x, c.y, c.w, c.h, c.stride, buf.data(), c.size));
    // Zeroing must cover exactly the stated size: with 23, bytes 0 to 22 become 0 and the rest
    // keep 0xCC.
    for (ULONG i = 0; i < 64; ++i) ASSERT_EQ(buf[i], i < c.size ? 0 : 0xCC) << i;
    // The buffer is now zero over the stated size, so a write that went through would show as
    // zeros among the 0x77 bytes checked at the end.
    EXPECT_FALSE(d.WriteBits(c.x, c.y, c.w, c.h, c.stride, buf.data(), c.size));
  }
  BYTE one = 0xCC;
  EXPECT_FALSE(d.ReadBits(0, 0, 1, 1, 4, nullptr, 4));
  EXPECT_FALSE(d.ReadBits(0, 0, 1, 1, 4, &one, 0));
  EXPECT_EQ(one, 0xCC);
  EXPECT_FALSE(d.WriteBits(0, 0, 1, 1, 4, nullptr, 4));
  CProjDIB empty;
  EXPECT_FALSE(empty.ReadBits(0, 0, 1, 1, 4, &one, 1));
  EXPECT_EQ(one, 0);
  // Nothing was written by the refused writes.
  for (int i = 0; i < 48; ++i) ASSERT_EQ(d.GetBits()[i], 0x77);
}

TEST(ProjSpecific, ColourExamples) {
  EXPECT_EQ(CProjSpecific::ToSYS_COLOR(0xFFFF), 0xFFF8FCF8u);
  EXPECT_EQ(CProjSpecific::ToSYS_COLOR(0xF800), 0xFFF80000u);
  EXPECT_EQ(CProjSpecific::ToSYS_COLOR(0x07E0), 0xFF00FC00u);
  EXPECT_EQ(CProjSpecific::ToSYS_COLOR(0x001F), 0xFF0000F8u);
  // The top byte is ignored. Red 0x12 >> 3 = 2, green 0x34 >> 2 = 13 and blue 0x56 >> 3 = 10 pack
  // to 0x1000 + 0x1A0 + 0x0A = 0x11AA.
  EXPECT_EQ(CProjSpecific::ToPRJ_COLOR(0x00123456), 0x11AA);
  EXPECT_EQ(CProjSpecific::ToPRJ_COLOR(0xFFFFFFFF), 0xFFFF);
  // Widening fills the low bits with zeros, which is why white becomes F8 FC F8; narrowing drops
  // just those bits, so each 16-bit colour comes back unchanged.
  for (UINT c = 0; c <= 0xFFFF; ++c) ASSERT_EQ(CProjSpecific::ToPRJ_COLOR(CProjSpecific::ToSYS_COLOR(c)), c);
}

TEST(ProjSpecific, RectConversions) {
  // Project rectangles keep the low 16 bits as a signed value: 70000 - 65536 = 4464, and 32768
  // turns into -32768. Converting back below cannot restore the lost part.
  const RECT big{70000, -70000, 32768, -1};
  const VRK_RECT v = CProjSpecific::ToPRJ_RECT(big);
  EXPECT_EQ(v.left, 4464);
  EXPECT_EQ(v.top, -4464);
  EXPECT_EQ(v.right, -32768);
  EXPECT_EQ(v.bottom, -1);
  RECT r;
  CProjSpecific::ToSYS_RECT(VRK_RECT{-1, 2, -32768, 32767}, r);
  EXPECT_EQ(r, (RECT{-1, 2, -32768, 32767}));
  EXPECT_EQ(CProjSpecific::ToSYS_RECT(v), (RECT{4464, -4464, -32768, -1}));
  VRK_RECT w;
  CProjSpecific::ToPRJ_RECT(RECT{1, 2, 3, 4}, w);
  EXPECT_EQ(w, (VRK_RECT{1, 2, 3, 4}));
}

}  // namespace
