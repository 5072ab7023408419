// The drawing object: attaching to memory, origin and clipping, the library.
#include <climits>
#include <vector>

#include "canvas.h"

namespace {

// Raw pointers are used here because a smart pointer would hold references of its own and blur the
// counts being checked.
TEST(GraphLib, FactoriesRefuseNullAndHandOutCountedObjects) {
  EXPECT_EQ(CreateGraphLibObject(nullptr), E_INVALIDARG);
  IProjGraphLib* lib = nullptr;
  ASSERT_EQ(CreateGraphLibObject(&lib), S_OK);
  EXPECT_EQ(lib->CreateGraph(nullptr), E_INVALIDARG);
  IProjGraph* graph = nullptr;
  ASSERT_EQ(lib->CreateGraph(&graph), S_OK);
  EXPECT_EQ(graph->AddRef(), 2);
  EXPECT_EQ(graph->Release(), 1);
  // The drawing object outlives the library that made it.
  EXPECT_EQ(lib->Release(), 0);
  std::vector<uint16_t> px(4 * 4);
  EXPECT_EQ(graph->Attach(PixelFormat16bppRGB565, 4, 4, 8, px.data()), S_OK);
  graph->FillRectLtrb(kWhite, 1, 1, 2, 2);
  // A stride of 8 bytes is 4 pixels, so pixel (1, 1) is element 1 * 4 + 1 = 5.
  EXPECT_EQ(px[5], 0xFFFF);
  EXPECT_EQ(graph->Release(), 0);
}

TEST(GraphObject, UnattachedObjectDrawsNothingAndReportsAnEmptySurface) {
  CVelObjPtr<IProjGraphLib> lib;
  CVelObjPtr<IProjGraph> g;
  ASSERT_EQ(CreateGraphLibObject(&lib), S_OK);
  ASSERT_EQ(lib->CreateGraph(&g), S_OK);
  g->Clear(kWhite);
  g->FillRectLtrb(kWhite, 0, 0, 10, 10);
  // The fields start out non-zero, so the zeros checked below must have been written by
  // GetSurface.
  GraphSurfaceInfo info{1, 1, 1, 1, &info};
  EXPECT_EQ(g->GetSurface(&info), S_OK);
  EXPECT_EQ(info.pixelFormat, 0);
  EXPECT_EQ(info.width, 0);
  EXPECT_EQ(info.bits, nullptr);
  EXPECT_EQ(g->GetSurface(nullptr), E_INVALIDARG);
  RECT clip{1, 2, 3, 4};
  g->GetClipRect(&clip);
  EXPECT_EQ(clip, RECT{});
  // Nothing can be checked after these two calls; the test is that they return.
  g->GetClipRect(nullptr);
  g->GetClipBox(nullptr);
}

TEST(GraphObject, AttachRefusesBadSurfacesAndKeepsThePreviousOne) {
  Canvas c(PixelFormat16bppRGB565, 8, 4);
  std::vector<BYTE> other(64);
  struct Case {
    int format, width, height, stride;
    void* bits;
  };
  // The last two entries are one byte short: 8 pixels take 16 bytes in RGB565 and 32 in ARGB.
  const Case bad[] = {
      {PixelFormat16bppRGB565, 0, 4, 16, other.data()}, {PixelFormat16bppRGB565, 8, -1, 16, other.data()},
      {PixelFormat16bppRGB565, 8, 4, 0, other.data()},  {PixelFormat16bppRGB565, 8, 4, 16, nullptr},
      {PixelFormat16bppRGB565, 8, 4, 15, other.data()}, {PixelFormat32bppARGB, 8, 2, 31, other.data()},
  };
  for (const Case& k : bad) EXPECT_EQ(c->Attach(k.format, k.width, k.height, k.stride, k.bits), E_INVALIDARG);
  GraphSurfaceInfo info;
  ASSERT_EQ(c->GetSurface(&info), S_OK);
  EXPECT_EQ(info.width, 8);
  // The object must still point at the canvas memory. The fill that follows proves it by landing
  // there and leaving the other buffer at 0.
  EXPECT_NE(info.bits, other.data());
  c->FillRectLtrb(kWhite, 0, 0, 1, 1);
  EXPECT_EQ(c.At(0, 0), 0xFFFFu);
  for (BYTE b : other) EXPECT_EQ(b, 0);
}

// An unsupported format returns the same error as a bad argument but has a different effect: the
// old surface is dropped as well. Size, stride and pointer are valid here (4 pixels of 3 bytes
// make 12), so only the format can be the cause.
TEST(GraphObject, UnsupportedFormatDetachesDrawing) {
  Canvas c(PixelFormat32bppARGB, 4, 4);
  std::vector<BYTE> px24(64);
  EXPECT_EQ(c->Attach(PixelFormat24bppRGB, 4, 4, 12, px24.data()), E_INVALIDARG);
  c->Clear(kWhite);
  c->FillRectLtrb(kWhite, 0, 0, 4, 4);
  c->DrawLine(kWhite, 0, 0, 3, 3);
  const BYTE bits[4] = {0xF0, 0xF0, 0xF0, 0xF0};
  c->DrawMonoBitmap(kWhite, 0, 0, 4, 4, bits);
  // Neither the former surface nor the refused buffer may receive a pixel.
  EXPECT_TRUE(c.Points().empty());
  for (BYTE b : px24) EXPECT_EQ(b, 0);
}

TEST(GraphObject, OriginMovesDrawingButNotTheCallersRect) {
  Canvas c(PixelFormat16bppRGB565, 16, 10);
  c->SetOrigin(10, 5);
  c->FillRectLtrb(kWhite, 0, 0, 2, 2);
  EXPECT_EQ(c.Points(), (std::vector<std::pair<int, int>>{{10, 5}, {11, 5}, {10, 6}, {11, 6}}));
  c.Clear();
  const RECT reversed{2, 2, 0, 0};
  RECT copy = reversed;
  // A reversed rectangle still fills 2 x 2 pixels, but the swap must not show in the caller's
  // RECT.
  c->FillRect(kWhite, &copy);
  EXPECT_EQ(copy, reversed);
  EXPECT_EQ(c.Points().size(), 4u);
  c->OffsetOrigin(-3, 1);
  EXPECT_EQ(c->GetOrigin(), (POINT{7, 6}));
  // From x = 7, adding INT_MAX gives 2^31 + 6, which wraps to INT_MIN + 6.
  c->OffsetOrigin(INT_MAX, 0);  // wraps like a 32-bit register
  EXPECT_EQ(c->GetOrigin().x, INT_MIN + 6);
}

// The origin is added once, when the clip is set: 0..4 plus 10 gives 10..14 in device coordinates.
// The box keeps the values that were passed in.
TEST(GraphObject, ClipIsSetInDeviceCoordinatesAndKeepsItsLogicalBox) {
  Canvas c(PixelFormat16bppRGB565, 32, 32);
  c->SetOrigin(10, 10);
  const RECT box{0, 0, 4, 4};
  c->SetClipRect(&box);
  RECT clip, got;
  c->GetClipRect(&clip);
  c->GetClipBox(&got);
  EXPECT_EQ(clip, (RECT{10, 10, 14, 14}));
  EXPECT_EQ(got, box);
  // Moving the origin later leaves the clip where it was set.
  c->SetOrigin(0, 0);
  c->Clear(kWhite);
  // The mask starts at (8, 8), so the clip's first pixel appears two rows down and two columns in.
  EXPECT_EQ(c.Mask(8, 8, 16, 16),
            Rows({"........", "........", "..####..", "..####..", "..####..", "..####..", "........", "........"}));
  c->GetClipRect(&clip);
  EXPECT_EQ(clip, (RECT{10, 10, 14, 14}));
}

// A clip with no overlap becomes empty and blocks drawing, instead of falling back to the whole
// surface. ResetClipRect and a null rectangle both restore the full surface.
TEST(GraphObject, ClipOutsideTheSurfaceDrawsNothingUntilReset) {
  Canvas c(PixelFormat32bppARGB, 8, 8);
  const RECT outside{20, 20, 30, 30};
  c->SetClipRect(&outside);
  RECT clip;
  c->GetClipRect(&clip);
  EXPECT_TRUE(IsRectEmpty(clip));
  c->Clear(kWhite);
  c->FillRectLtrb(kWhite, -100, -100, 100, 100);
  EXPECT_TRUE(c.Points().empty());
  c->ResetClipRect();
  c->GetClipBox(&clip);
  EXPECT_EQ(clip, (RECT{0, 0, 8, 8}));
  c->FillRectLtrb(kWhite, 0, 0, 1, 1);
  EXPECT_EQ(c.Points().size(), 1u);
  c->SetClipRect(&outside);
  c->SetClipRect(nullptr);
  c->GetClipRect(&clip);
  EXPECT_EQ(clip, (RECT{0, 0, 8, 8}));
}

TEST(GraphObject, OffsetClipStaysInsideTheSurface) {
  Canvas c(PixelFormat16bppRGB565, 10, 10);
  const RECT r{2, 2, 8, 8};
  c->SetClipRect(&r);
  // Moving 2..8 by 5 gives 7..13, cut to 7..10; moving it by -4 gives -2..4, cut to 0..4. The
  // logical box is not moved.
  c->OffsetClipRect(5, -4);
  RECT clip, box;
  c->GetClipRect(&clip);
  c->GetClipBox(&box);
  EXPECT_EQ(clip, (RECT{7, 0, 10, 4}));
  EXPECT_EQ(box, r);
  // An offset this large must leave the clip empty; a sum that wrapped in 32 bits could bring it
  // back onto the surface.
  c->OffsetClipRect(INT_MAX, INT_MAX);
  c->GetClipRect(&clip);
  EXPECT_TRUE(IsRectEmpty(clip));
  c->Clear(kWhite);
  EXPECT_TRUE(c.Points().empty());
  EXPECT_TRUE(c.GuardsIntact());
}

TEST(GraphObject, ReattachResetsOriginAndClip) {
  Canvas c(PixelFormat16bppRGB565, 8, 8);
  c->SetOrigin(3, 3);
  const RECT r{0, 0, 1, 1};
  c->SetClipRect(&r);
  std::vector<uint32_t> px(6 * 5);
  // The new surface differs in format, size and stride, so any state left from the old one would
  // show in the origin, the clip or the pixels below.
  ASSERT_EQ(c->Attach(PixelFormat32bppARGB, 6, 5, 24, px.data()), S_OK);
  EXPECT_EQ(c->GetOrigin(), (POINT{0, 0}));
  RECT clip;
  c->GetClipRect(&clip);
  EXPECT_EQ(clip, (RECT{0, 0, 6, 5}));
  c->Clear(0x123456);
  for (uint32_t p : px) EXPECT_EQ(p, 0xFF123456u);
}

// Each shape that takes a RECT pointer, and the bitmap with null bits, must return without
// drawing.
TEST(GraphObject, NullArgumentsDrawNothing) {
  Canvas c(PixelFormat16bppRGB565, 4, 4);
  c->FillRect(kWhite, nullptr);
  c->FrameRect(kWhite, nullptr);
  c->InvertRect(nullptr);
  c->FillRoundRect(kWhite, nullptr, 3);
  c->FrameRoundRect(kWhite, nullptr, 3);
  c->FillEllipse(kWhite, nullptr);
  c->FrameEllipse(kWhite, nullptr);
  c->DrawMonoBitmap(kWhite, 0, 0, 4, 4, nullptr);
  EXPECT_TRUE(c.Points().empty());
}

}  // namespace
