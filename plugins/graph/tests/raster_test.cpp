// Pixel rules of the raster primitives, on both pixel formats.
#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "canvas.h"

namespace {

constexpr int kFormats[] = {PixelFormat16bppRGB565, PixelFormat32bppARGB};

// The parameter is the pixel format, so each TEST_P below runs once per entry of kFormats.
class RasterTest : public ::testing::TestWithParam<int> {};

// The lambda supplies readable suffixes; without it the cases would be numbered 0 and 1.
INSTANTIATE_TEST_SUITE_P(Formats, RasterTest, ::testing::ValuesIn(kFormats), [](const auto& info) {
  return std::string(info.param == PixelFormat16bppRGB565 ? "Rgb565" : "Argb");
});

TEST(RasterColour, StoresTheTopBitsInRgb565AndOpaqueArgb) {
  struct Case {
    DWORD argb;
    uint32_t rgb565;
    uint32_t stored32;
  };
  // Low bits are cut off, not rounded: in 0x12345678 red 0x34 gives 6, green 0x56 gives 21 and
  // blue 0x78 gives 15, which pack to 0x32AF. The colour's own alpha is ignored, and ARGB storage
  // always gets 0xFF.
  const Case cases[] = {
      {0x00FF0000, 0xF800, 0xFFFF0000}, {0x0000FF00, 0x07E0, 0xFF00FF00}, {0x000000FF, 0x001F, 0xFF0000FF},
      {0x80070307, 0x0000, 0xFF070307}, {0x12345678, 0x32AF, 0xFF345678},
  };
  for (const Case& c : cases) {
    Canvas a(PixelFormat16bppRGB565, 2, 1);
    Canvas b(PixelFormat32bppARGB, 2, 1);
    a->Clear(c.argb);
    b->Clear(c.argb);
    EXPECT_EQ(a.At(1, 0), c.rgb565) << std::hex << c.argb;
    EXPECT_EQ(b.At(1, 0), c.stored32) << std::hex << c.argb;
  }
}

TEST(RasterColour, InversionFlipsEveryBitAlphaIncluded) {
  Canvas argb(PixelFormat32bppARGB, 2, 1);
  Canvas rgb(PixelFormat16bppRGB565, 2, 1);
  // The pixel starts opaque, so an inversion that spared alpha would leave 0xFF in the top byte
  // instead of 0.
  argb.Set(0, 0, 0xFF000000);
  rgb.Set(0, 0, 0xF800);
  const RECT r{0, 0, 1, 1};
  argb->InvertRect(&r);
  rgb->InvertRect(&r);
  EXPECT_EQ(argb.At(0, 0), 0x00FFFFFFu);
  EXPECT_EQ(rgb.At(0, 0), 0x07FFu);
  EXPECT_EQ(argb.At(1, 0), 0u);  // untouched
}

TEST_P(RasterTest, LineStepsByPixelCountsFromItsFirstPoint) {
  Canvas c(GetParam(), 12, 6);
  // The line covers 9 columns and 4 rows. A counter grows by 4 per column and moves down one row
  // on reaching 9, which is then subtracted: it reads 4, 8, 12, so the first row gets three pixels
  // and the others two.
  c->DrawLine(kWhite, 1, 1, 9, 4);
  EXPECT_EQ(c.Mask(),
            Rows({"............", ".###........", "....##......", "......##....", "........##..", "............"}));
  c.Clear();
  // Drawn from the other end, the three-pixel run moves to the bottom row. Swapping a sloped
  // line's end points therefore changes its pixels.
  c->DrawLine(kWhite, 9, 4, 1, 1);
  EXPECT_EQ(c.Mask(),
            Rows({"............", ".##.........", "...##.......", ".....##.....", ".......###..", "............"}));
}

// Without a slope there is no counter to start from either end, so direction cannot matter. A line
// whose two points coincide still plots one pixel.
TEST_P(RasterTest, StraightLinesAndPointsAreTheSameBothWays) {
  Canvas a(GetParam(), 8, 8);
  Canvas b(GetParam(), 8, 8);
  a->DrawLine(kWhite, 1, 2, 6, 2);
  a->DrawLine(kWhite, 3, 7, 3, 0);
  b->DrawLine(kWhite, 6, 2, 1, 2);
  b->DrawLine(kWhite, 3, 0, 3, 7);
  EXPECT_EQ(a.Mask(), b.Mask());
  Canvas p(GetParam(), 4, 4);
  p->DrawLine(kWhite, 2, 1, 2, 1);
  EXPECT_EQ(p.Points(), (std::vector<std::pair<int, int>>{{2, 1}}));
}

// The walk from the first point, plotting inside the clip only.
void ReferenceLine(Canvas& c, const RECT& clip, int x1, int y1, int x2, int y2) {
  // Writes the value 1 straight into the canvas memory, so nothing of the drawing object is
  // involved. Only masks can be compared with it, not colours.
  auto plot = [&](int x, int y) {
    if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) c.Set(x, y, 1);
  };
  if (y1 == y2) {
    for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) plot(x, y1);
    return;
  }
  if (x1 == x2) {
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) plot(x1, y);
    return;
  }
  // These are pixel counts, one more than the distances, so both end points are included.
  const int n = std::abs(x2 - x1) + 1, m = std::abs(y2 - y1) + 1;
  const int sx = x2 > x1 ? 1 : -1, sy = y2 > y1 ? 1 : -1;
  int x = x1, y = y1, s = 0;
  // The axis with more pixels advances every time. When n equals m the counter reaches n on each
  // step, which gives an exact diagonal.
  if (n >= m) {
    for (int i = 0; i < n; ++i, x += sx) {
      plot(x, y);
      if ((s += m) >= n) y += sy, s -= n;
    }
  } else {
    for (int i = 0; i < m; ++i, y += sy) {
      plot(x, y);
      if ((s += n) >= m) x += sx, s -= m;
    }
  }
}

TEST_P(RasterTest, ClippedLinesPlotWhatTheWholeWalkPlotsInsideTheClip) {
  // The fixed seed repeats the same sequence on every run, so a failing round can be reproduced.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-150, 200);
  std::uniform_int_distribution<int> edge(0, 40);
  for (int round = 0; round < 300; ++round) {
    Canvas got(GetParam(), 40, 30);
    Canvas want(GetParam(), 40, 30);
    // Edges may coincide, so empty clips occur too. The swaps below only put each pair in order.
    RECT clip{edge(rng), edge(rng) % 30, edge(rng), edge(rng) % 30};
    if (clip.right < clip.left) std::swap(clip.left, clip.right);
    if (clip.bottom < clip.top) std::swap(clip.top, clip.bottom);
    got->SetClipRect(&clip);
    // The range reaches far beyond the 40 x 30 surface, so many lines start outside the clip and
    // must enter it with the counter already advanced to the right value.
    const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    got->DrawLine(kWhite, x1, y1, x2, y2);
    ReferenceLine(want, clip, x1, y1, x2, y2);
    ASSERT_EQ(got.Mask(), want.Mask()) << x1 << "," << y1 << " - " << x2 << "," << y2;
  }
}

TEST_P(RasterTest, LinesAcrossTheWholeCoordinateRangeStayExact) {
  Canvas c(GetParam(), 16, 8);
  // 2^32 steps along x, one step down: it comes at x = 0.
  c->DrawLine(kWhite, INT_MIN, 5, INT_MAX, 6);
  EXPECT_EQ(c.Mask(0, 5, 16, 7), Rows({"................", "################"}));
  c.Clear();
  // With this origin the right end lies at INT_MAX + 10, beyond 32 bits. The step down moves along
  // with the line, from x = 0 to x = 10.
  c->SetOrigin(10, 0);
  c->DrawLine(kWhite, INT_MIN, 5, INT_MAX, 6);
  EXPECT_EQ(c.Mask(0, 5, 16, 7), Rows({"##########......", "..........######"}));
}

// Each shape crosses or surrounds the clip 5..10, so a primitive that treated the right or bottom
// edge as inclusive would leave a pixel at 10.
TEST_P(RasterTest, NothingIsWrittenAtTheClipRightOrBottom) {
  Canvas c(GetParam(), 20, 20);
  const RECT clip{5, 5, 10, 10};
  c->SetClipRect(&clip);
  c->DrawLine(kWhite, 0, 7, 19, 9);
  c->DrawLine(kWhite, 7, 0, 9, 19);
  c->FrameEllipseLtrb(kWhite, 2, 2, 14, 14);
  c->FrameRoundRectLtrb(kWhite, 3, 3, 13, 13, 6);
  // Sixteen pixels per row take 2 bytes, so 8 rows use all 16 bytes.
  const BYTE ones[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  c->DrawMonoBitmap(kWhite, 3, 3, 16, 8, ones);
  for (auto [x, y] : c.Points()) {
    EXPECT_TRUE(x >= 5 && x < 10 && y >= 5 && y < 10) << x << "," << y;
  }
  EXPECT_TRUE(c.GuardsIntact());
}

TEST_P(RasterTest, FrameIsEmptyWhenReversedWhileFillNormalises) {
  Canvas c(GetParam(), 12, 10);
  c->FrameRectLtrb(kWhite, 2, 2, 3, 3);
  EXPECT_EQ(c.Points(), (std::vector<std::pair<int, int>>{{2, 2}}));
  c.Clear();
  // Reversed corners mean nothing to draw for a frame, but a fill swaps them and covers columns 2
  // to 9 and rows 2 to 7.
  c->FrameRectLtrb(kWhite, 10, 8, 2, 2);
  EXPECT_TRUE(c.Points().empty());
  c->FillRectLtrb(kWhite, 10, 8, 2, 2);
  Canvas want(GetParam(), 12, 10);
  for (int y = 2; y <= 7; ++y)
    for (int x = 2; x <= 9; ++x) want.Set(x, y, 1);
  EXPECT_EQ(c.Mask(), want.Mask());
  c.Clear();
  c->FrameRectLtrb(kWhite, 1, 1, 6, 5);
  EXPECT_EQ(c.Mask(0, 0, 7, 6), Rows({".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}));
}

TEST_P(RasterTest, FocusFrameDashesEveryTwentyFivePixelsAndUndoesItself) {
  Canvas c(GetParam(), 60, 10);
  c->DrawFocusRect(0, 0, 60, 10);
  // One period is 25 pixels: offsets 1-3, 7-9, 13-15 and 19-21 are inverted. The last gap has
  // three pixels and the next period opens with one more, so the pattern is not a plain repeat of
  // six.
  const std::string dash = ".###...###...###...###...";
  EXPECT_EQ(c.Mask(0, 0, 60, 1), (dash + dash + dash).substr(0, 60) + "\n");
  // Left column: k = 9 inverted; bottom row at x = 59: k = 9, and the right
  // column at y = 9: k = 9, so that corner is inverted twice.
  EXPECT_NE(c.At(0, 9), 0u);
  EXPECT_EQ(c.At(59, 9), 0u);
  EXPECT_EQ(c.Mask(0, 0, 1, 10), Rows({".", "#", "#", "#", ".", ".", ".", "#", "#", "#"}));

  // Varied pixel values make an incomplete restoration visible, which an even background might
  // hide.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 60; ++x) c.Set(x, y, static_cast<uint32_t>(x * 31 + y * 7));
  Canvas before(GetParam(), 60, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 60; ++x) before.Set(x, y, c.At(x, y));
  // Inverting twice restores each pixel, including corners that two sides share, as long as both
  // calls visit exactly the same pixels.
  c->DrawFocusRect(3, 2, 50, 9);
  c->DrawFocusRect(3, 2, 50, 9);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(c.At(x, y), before.At(x, y)) << x << "," << y;
}

TEST_P(RasterTest, FocusDashCountsFromTheSideStartEvenWhenClipped) {
  Canvas whole(GetParam(), 40, 3);
  Canvas cut(GetParam(), 40, 3);
  // The clip starts at offset 10, inside a gap. A dash count restarted at the clip edge would
  // shift the visible pattern.
  const RECT clip{10, 0, 40, 3};
  cut->SetClipRect(&clip);
  whole->DrawFocusRect(0, 0, 40, 3);
  cut->DrawFocusRect(0, 0, 40, 3);
  EXPECT_EQ(cut.Mask(10, 0, 40, 3), whole.Mask(10, 0, 40, 3));
}

// The corner runs through (2, 0), (1, 1) and (0, 2), which touch only diagonally, and the straight
// sides start at its ends.
TEST_P(RasterTest, RoundedFrameOfRadiusFourHasAnEightConnectedArc) {
  Canvas c(GetParam(), 12, 12);
  c->FrameRoundRectLtrb(kWhite, 0, 0, 12, 12, 4);
  EXPECT_EQ(c.Mask(),
            Rows({"..########..", ".#........#.", "#..........#", "#..........#", "#..........#", "#..........#",
                  "#..........#", "#..........#", "#..........#", "#..........#", ".#........#.", "..########.."}));
}

TEST_P(RasterTest, CornerRadiusRules) {
  // Each call draws on a fresh canvas, so the masks of different radii can be compared directly.
  auto frame = [&](int radius) {
    Canvas c(GetParam(), 18, 14);
    c->FrameRoundRectLtrb(kWhite, 1, 1, 17, 13, radius);
    return c.Mask();
  };
  auto plain = [&] {
    Canvas c(GetParam(), 18, 14);
    c->FrameRectLtrb(kWhite, 1, 1, 17, 13);
    return c.Mask();
  }();
  // 16 x 12: radius 5 draws corners of radius 4.
  Canvas five(GetParam(), 18, 14);
  five->FrameRoundRectLtrb(kWhite, 1, 1, 17, 13, 5);
  EXPECT_EQ(five.Mask(0, 1, 18, 2), "....##########....\n");
  // Too large (12 + 1 > 12), 0, 1 and negative: square corners.
  for (int r : {12, 13, 0, 1, -1, -7, INT_MAX}) EXPECT_EQ(frame(r), plain) << r;
  // r + 1 == 12 gives r - 2: the same corners as radius 10 (r - 1 = 9).
  EXPECT_EQ(frame(11), frame(10));
  // Guards the comparison above: one step in radius does change the picture here, so equal masks
  // are not simply the rule.
  EXPECT_NE(frame(10), frame(9));
}

// The left and right corners meet in a width of 6: each contributes one pixel to the top row, at x
// = 2 and x = 3. A straight run computed from the corner ends would have a reversed range, which
// must not spill past x = 5.
TEST_P(RasterTest, NarrowRoundedFrameHasNoStraightTopRun) {
  Canvas c(GetParam(), 10, 10);
  c->FrameRoundRectLtrb(kWhite, 0, 0, 6, 10, 4);
  EXPECT_EQ(c.Mask(0, 0, 10, 2), Rows({"..##......", ".#..#....."}));
  for (auto [x, y] : c.Points()) EXPECT_LE(x, 5);
}

TEST_P(RasterTest, BothFormsOfEveryShapeDrawTheSame) {
  // Unequal margins and sides make swapped or mixed-up coordinates show.
  const RECT r{3, 2, 27, 17};
  // Both branches draw the same overlapping shapes in the same order with different colours.
  // Comparing pixel values rather than masks then also catches a wrong colour or radius in one of
  // the forms.
  auto draw = [&](bool ltrb) {
    Canvas c(GetParam(), 30, 20);
    if (ltrb) {
      c->FillRoundRectLtrb(0xFF0000, r.left, r.top, r.right, r.bottom, 7);
      c->FrameRoundRectLtrb(0x00FF00, r.left, r.top, r.right, r.bottom, 5);
      c->FillEllipseLtrb(0x0000FF, r.left, r.top, r.right, r.bottom);
      c->FrameEllipseLtrb(kWhite, r.left, r.top, r.right, r.bottom);
      c->FrameRectLtrb(0x808080, r.left, r.top, r.right, r.bottom);
      c->FillRectLtrb(0x404040, 0, 0, 3, 3);
    } else {
      c->FillRoundRect(0xFF0000, &r, 7);
      c->FrameRoundRect(0x00FF00, &r, 5);
      c->FillEllipse(0x0000FF, &r);
      c->FrameEllipse(kWhite, &r);
      c->FrameRect(0x808080, &r);
      const RECT corner{0, 0, 3, 3};
      c->FillRect(0x404040, &corner);
    }
    std::vector<uint32_t> px;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) px.push_back(c.At(x, y));
    return px;
  };
  EXPECT_EQ(draw(true), draw(false));
}

TEST_P(RasterTest, FilledRoundRectStaysInsideItsRectangle) {
  Canvas c(GetParam(), 20, 16);
  c->FillRoundRectLtrb(kWhite, 2, 3, 18, 13, 5);
  for (auto [x, y] : c.Points()) EXPECT_TRUE(x >= 2 && x < 18 && y >= 3 && y < 13) << x << "," << y;
  // Row 8 lies between the corners, so it must be filled from column 2 to column 17 without a gap.
  EXPECT_EQ(c.Mask(0, 8, 20, 9), "..################..\n");
}

TEST_P(RasterTest, FilledRoundRectBandIsNormalisedWhenTheCornersOverlap) {
  // 11 x 11 with radius 9: b = 8, so the band's rows 8 ... 2 come reversed and
  // fill rows 3 ... 7 across the full width, the corners of row 5 included.
  Canvas c(GetParam(), 11, 11);
  c->FillRoundRectLtrb(kWhite, 0, 0, 11, 11, 9);
  EXPECT_EQ(c.Mask(), Rows({"...........", "....###....", "###########", "###########", "###########", "###########",
                            "###########", "###########", "###########", "....###....", "..........."}));
}

// The pixels of a shape drawn in the middle of a canvas with a two-pixel margin,
// as seen from the shape's rectangle: set[y][x] for x < w, y < h.
std::vector<std::vector<bool>> DrawnInside(const Canvas& c, int w, int h) {
  // Pixels in the margin are dropped here; EllipseFault notices them by comparing counts.
  std::vector<std::vector<bool>> set(h, std::vector<bool>(w));
  for (auto [x, y] : c.Points())
    if (x >= 2 && x < 2 + w && y >= 2 && y < 2 + h) set[y - 2][x - 2] = true;
  return set;
}

// Whether the outline encloses the centre: a four-way flood from outside the
// rectangle through unset pixels must not reach it.
bool EnclosesItsCentre(const std::vector<std::vector<bool>>& set, int w, int h) {
  // The grid has a border of one cell on each side, so coordinates run from -1 to w and h and are
  // stored shifted by one. The flood can thus go round a shape that touches all four edges of its
  // rectangle.
  std::vector<std::vector<bool>> seen(h + 2, std::vector<bool>(w + 2));
  std::vector<std::pair<int, int>> todo{{-1, -1}};
  seen[0][0] = true;
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    // Steps go in four directions only, so an outline whose pixels touch just at their corners
    // still stops the flood.
    const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    for (auto [nx, ny] : next) {
      // The range test has to come first, because the lookup after it would otherwise index
      // outside the grid.
      if (nx < -1 || nx > w || ny < -1 || ny > h || seen[ny + 1][nx + 1]) continue;
      if (nx >= 0 && nx < w && ny >= 0 && ny < h && set[ny][nx]) continue;
      seen[ny + 1][nx + 1] = true;
      todo.emplace_back(nx, ny);
    }
  }
  return !seen[h / 2 + 1][w / 2 + 1];
}

// What is wrong with the outline and the fill of a w x h ellipse, or "" when
// nothing is: the outline lies inside its rectangle, is mirror-symmetric, has
// the top and bottom pixel of every column and the left and right pixel of every
// row, and encloses its centre; the fill covers each row from the outline's
// leftmost to its rightmost pixel and nothing else.
std::string EllipseFault(int format, int w, int h) {
  // Returns false when the canvas has more pixels set than the rectangle holds, meaning some
  // landed in the margin.
  auto draw = [&](bool fill, std::vector<std::vector<bool>>& set) {
    Canvas c(format, w + 4, h + 4);
    if (fill)
      c->FillEllipseLtrb(kWhite, 2, 2, 2 + w, 2 + h);
    else
      c->FrameEllipseLtrb(kWhite, 2, 2, 2 + w, 2 + h);
    set = DrawnInside(c, w, h);
    size_t inside = 0;
    for (const auto& row : set) inside += std::count(row.begin(), row.end(), true);
    return inside == c.Points().size();
  };
  std::vector<std::vector<bool>> outline, filled;
  if (!draw(false, outline)) return "outline outside the rectangle";
  if (!draw(true, filled)) return "fill outside the rectangle";
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (outline[y][x] != outline[y][w - 1 - x] || outline[y][x] != outline[h - 1 - y][x])
        return "not mirrored at " + std::to_string(x) + "," + std::to_string(y);
  for (int x = 0; x < w; ++x) {
    bool top = false, bottom = false;
    // The two halves share the middle row when h is odd: for h = 5 they are 0..2 and 2..4, for h =
    // 4 they are 0..1 and 2..3. The row check below splits the width in the same way.
    for (int y = 0; y <= (h - 1) / 2; ++y) top |= outline[y][x];
    for (int y = h / 2; y < h; ++y) bottom |= outline[y][x];
    if (!top || !bottom) return "gap in column " + std::to_string(x);
  }
  for (int y = 0; y < h; ++y) {
    bool left = false, right = false;
    for (int x = 0; x <= (w - 1) / 2; ++x) left |= outline[y][x];
    for (int x = w / 2; x < w; ++x) right |= outline[y][x];
    if (!left || !right) return "gap in row " + std::to_string(y);
  }
  // With a side of one or two pixels there is no interior to enclose.
  if (w >= 3 && h >= 3 && !EnclosesItsCentre(outline, w, h)) return "open outline";
  for (int y = 0; y < h; ++y) {
    // The gap check has shown that every row has a set pixel, so both searches succeed. The second
    // counts from the right: with w = 5 and the last pixel at 3 it finds offset 1, and 4 - 1 = 3.
    const auto first = std::find(outline[y].begin(), outline[y].end(), true) - outline[y].begin();
    const auto last = w - 1 - (std::find(outline[y].rbegin(), outline[y].rend(), true) - outline[y].rbegin());
    for (int x = 0; x < w; ++x)
      if (filled[y][x] != (x >= first && x <= last))
        return "fill differs at " + std::to_string(x) + "," + std::to_string(y);
  }
  return "";
}

TEST_P(RasterTest, EllipsesAreClosedSymmetricAndInsideTheirRectangle) {
  // The sizes mix odd and even sides, lines of one or two pixels, and very flat or narrow shapes,
  // where gaps in the outline are most likely.
  const std::pair<int, int> sizes[] = {{1, 1},    {2, 2},   {1, 7},   {2, 7},     {7, 1},    {7, 2},
                                       {3, 3},    {4, 4},   {5, 3},   {6, 9},     {16, 12},  {17, 13},
                                       {8, 3},    {100, 3}, {3, 100}, {200, 4},   {4, 200},  {300, 12},
                                       {101, 51}, {64, 64}, {63, 64}, {320, 160}, {321, 161}};
  for (auto [w, h] : sizes) EXPECT_EQ(EllipseFault(GetParam(), w, h), "") << w << " x " << h;
}

// A width of 16 has its centre between columns 7 and 8, so the top run covers 4..11. A width of 17
// is centred on column 8, and its run covers 5..11.
TEST_P(RasterTest, EvenSizesSplitTheCentreAndOddSizesKeepIt) {
  Canvas c(GetParam(), 16, 12);
  c->FrameEllipseLtrb(kWhite, 0, 0, 16, 12);
  EXPECT_EQ(c.Mask(), Rows({"....########....", "..##........##..", ".#............#.", ".#............#.",
                            "#..............#", "#..............#", "#..............#", "#..............#",
                            ".#............#.", ".#............#.", "..##........##..", "....########...."}));
  Canvas d(GetParam(), 17, 13);
  d->FrameEllipseLtrb(kWhite, 0, 0, 17, 13);
  EXPECT_EQ(d.Mask(0, 0, 17, 1), Rows({".....#######....."}));
  EXPECT_EQ(d.Mask(0, 12, 17, 13), Rows({".....#######....."}));
  // For height 13 the leftmost column is set in rows 4 to 8, centred on row 6.
  EXPECT_EQ(d.Mask(0, 4, 1, 9), Rows({"#", "#", "#", "#", "#"}));
}

// At one or two pixels across, every pixel lies on the edge, so no curve can show and the shape
// fills its whole rectangle.
TEST_P(RasterTest, EllipsesOfOneOrTwoPixelsAreLinesAndSquares) {
  Canvas c(GetParam(), 10, 10);
  c->FrameEllipseLtrb(kWhite, 1, 4, 9, 5);  // height 1: the row
  EXPECT_EQ(c.Mask(0, 3, 10, 6), Rows({"..........", ".########.", ".........."}));
  c.Clear();
  c->FillEllipseLtrb(kWhite, 1, 4, 9, 6);  // height 2: two rows
  EXPECT_EQ(c.Mask(0, 3, 10, 7), Rows({"..........", ".########.", ".########.", ".........."}));
  c.Clear();
  c->FrameEllipseLtrb(kWhite, 2, 1, 3, 8);  // width 1: the column
  EXPECT_EQ(c.Mask(2, 0, 3, 10), Rows({".", "#", "#", "#", "#", "#", "#", "#", ".", "."}));
  c.Clear();
  c->FrameEllipseLtrb(kWhite, 4, 4, 6, 6);
  EXPECT_EQ(c.Mask(3, 3, 7, 7), Rows({"....", ".##.", ".##.", "...."}));
  c.Clear();
  c->FrameEllipseLtrb(kWhite, 2, 1, 2, 7);  // width or height 0: nothing
  c->FillEllipseLtrb(kWhite, 2, 1, 8, 1);
  EXPECT_TRUE(c.Points().empty());
}

TEST_P(RasterTest, HugeEllipsesKeepTheirShape) {
  // Semi-axes of 16383: the stepping terms pass 2^31 many times over.
  Canvas c(GetParam(), 64, 64);
  // The rectangle runs from row -16351 to 16416, which puts its centre on row 32. Over 32 rows
  // from there the curve departs from column 0 by only about 32 * 32 / (2 * 16383) = 0.03 pixels,
  // so the visible part is a straight column.
  c->FrameEllipseLtrb(kWhite, 0, 32 - 16383, 32767, 32 + 16384);
  std::string column0;
  for (int y = 0; y < 64; ++y) column0 += "#\n";
  EXPECT_EQ(c.Mask(0, 0, 1, 64), column0);
  // Exactly 64 pixels means that nothing besides that column was drawn on the surface.
  EXPECT_EQ(c.Points().size(), 64u);
  c.Clear();
  c->FrameEllipseLtrb(kWhite, 32 - 16383, 0, 32 + 16384, 32767);
  EXPECT_EQ(c.Mask(0, 0, 64, 1), std::string(64, '#') + "\n");
  EXPECT_EQ(c.Points().size(), 64u);
  c.Clear();
  // The surface lies entirely within the filled shape's left end, so every pixel must be set.
  c->FillEllipseLtrb(kWhite, 0, 32 - 16383, 32767, 32 + 16384);
  EXPECT_EQ(c.Points().size(), 64u * 64u);
}

TEST_P(RasterTest, HugeRoundedCornersFollowTheirCircle) {
  Canvas c(GetParam(), 64, 64);
  const int b = 19999;            // radius 20000 on a 32767 square
  const int at = b - 14142 - 32;  // the surface sits on the 45 degree part of the arc
  // At 45 degrees the arc is about 19999 / 1.4142 = 14142 away from the corner's centre on each
  // axis. The negative origin moves that point to (32, 32) on the canvas.
  c->SetOrigin(-at, -at);
  c->FrameRoundRectLtrb(kWhite, 0, 0, 32767, 32767, 20000);
  const auto points = c.Points();
  // Without a minimum count the loop below would also pass on an empty surface.
  EXPECT_GE(points.size(), 40u);
  for (auto [x, y] : points) {
    // Adding at turns canvas positions back into the shape's coordinates, where the corner's
    // circle is centred on (b, b).
    const double dx = b - (x + at), dy = b - (y + at);
    EXPECT_NEAR(std::hypot(dx, dy), b, 1.0) << x << "," << y;
  }
}

TEST_P(RasterTest, MonoBitmapPaintsSetBitsMostSignificantFirst) {
  Canvas c(GetParam(), 12, 3);
  // This pixel lies under a clear bit: 0xA5 is 10100101, so column 1 must keep its value while
  // columns 0, 2, 5 and 7 are painted.
  c.Set(1, 0, 0x1234);
  // Bits beyond the width of 10 are ignored.
  const BYTE bits[] = {0xA5, 0xFF, 0x00, 0x40};
  c->DrawMonoBitmap(kWhite, 0, 0, 10, 2, bits);
  EXPECT_EQ(c.Mask(), Rows({"###..#.###..", ".........#..", "............"}));
  EXPECT_EQ(c.At(1, 0), 0x1234u);  // a clear bit leaves the pixel
}

TEST_P(RasterTest, ClippedMonoBitmapMatchesTheWholeOneInsideTheClip) {
  // A width of 21 takes 3 bytes per row, for 13 rows.
  std::vector<BYTE> bits(3 * 13);
  // The bytes vary along the array, so reading a wrong row or starting at a wrong bit changes the
  // picture.
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<BYTE>(i * 73 + 11);
  Canvas whole(GetParam(), 30, 20);
  whole->DrawMonoBitmap(kWhite, 4, 3, 21, 13, bits.data());
  // The bitmap covers columns 4 to 24 and rows 3 to 15. The clips cut its top left, its bottom
  // right, and both sides at once with bits 5 to 12 left across a byte boundary; the last leaves
  // the single pixel (24, 15).
  for (const RECT clip : {RECT{6, 5, 30, 20}, RECT{0, 0, 10, 8}, RECT{9, 2, 17, 30}, RECT{24, 15, 30, 20}}) {
    Canvas cut(GetParam(), 30, 20);
    cut->SetClipRect(&clip);
    cut->DrawMonoBitmap(kWhite, 4, 3, 21, 13, bits.data());
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) {
        const bool inside = PtInRect(clip, {x, y});
        ASSERT_EQ(cut.At(x, y), inside ? whole.At(x, y) : 0u) << x << "," << y;
      }
  }
}

TEST(RasterFormats, EveryPrimitiveStoresTheSamePixelsOnBothFormats) {
  // Each surface's pixels as RGB565 values.
  auto scene = [](int format) {
    Canvas c(format, 64, 48);
    const RECT inverted{10, 6, 30, 20};
    c->FillRectLtrb(0x00FF0000, 2, 2, 20, 12);
    // Inverting and then dropping low bits gives the same as dropping them first, so inverted
    // areas can be compared across the formats too.
    c->InvertRect(&inverted);
    c->DrawFocusRect(1, 1, 63, 47);
    c->DrawLine(0x0000FF00, 0, 47, 63, 3);
    c->DrawLine(0x000000FF, 50, 0, 40, 47);
    c->FrameRectLtrb(0x00FFFFFF, 33, 3, 60, 20);
    c->FrameRoundRectLtrb(0x00808080, 5, 25, 30, 45, 6);
    c->FillRoundRectLtrb(0x00FFFF00, 35, 25, 60, 45, 9);
    c->FrameEllipseLtrb(0x0000FFFF, 8, 28, 27, 43);
    c->FillEllipseLtrb(0x00FF00FF, 38, 28, 58, 42);
    const BYTE glyph[] = {0x3C, 0x42, 0x81, 0x81, 0x42, 0x3C};
    c->DrawMonoBitmap(0x00C0C0C0, 22, 30, 8, 6, glyph);
    std::vector<uint32_t> px;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) {
        const uint32_t v = c.At(x, y);
        // ARGB pixels are reduced to the RGB565 layout by keeping the top 5, 6 and 5 bits:
        // 0xFF808080 becomes 0x8000 | 0x0400 | 0x0010 = 0x8410.
        px.push_back(
            format == PixelFormat16bppRGB565 ? v : ((v >> 8) & 0xF800) | ((v >> 5) & 0x07E0) | ((v >> 3) & 0x001F));
      }
    return px;
  };
  EXPECT_EQ(scene(PixelFormat16bppRGB565), scene(PixelFormat32bppARGB));
}

}  // namespace
