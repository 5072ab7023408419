// The image's pictures: the turn of stored pixels at load, frame access, and
// drawing every stored format into RGB565 surfaces with clipping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "blankjpeg.h"
#include "imagefile.h"
#include "modelcore/core/objdll.h"
#include "modelcore/graphics/dib.h"
#include "modelcore/interfaces/graph.h"
#include "peakrss.h"
#include "pixconv/pixconv.h"
#include "platform/exceptions.h"
#include "platform/strformat.h"
#include "simcore/imagemgr.h"
#include "simcore/simstrings.h"

namespace {

PRJ_IMAGE Entry(uint16_t id, int format, int frames, uint16_t w, uint16_t h, uint32_t frameSize, uint32_t data) {
  return {id, static_cast<uint16_t>(format | frames << 4), w, h, frameSize, data};
}

template <class T>
Bytes PixelBytes(const std::vector<T>& pixels) {
  Bytes out(pixels.size() * sizeof(T));
  std::memcpy(out.data(), pixels.data(), out.size());
  return out;
}

// A page larger than every picture of these tests that does not name its own.
constexpr SIZE kRoomyPage{1024, 1024};

// An image manager over the entries and pixel bytes, turned for `rotation` on a
// screen whose page is `page`.
struct Images {
  Images(const std::vector<PRJ_IMAGE>& entries, const Bytes& pixels, int rotation = 0, SIZE page = kRoomyPage) {
    reader.sections[PRJ_RES_IMAGE_TABLE] = TableSection(entries);
    reader.sections[PRJ_RES_IMAGE_DATA] = pixels;
    mgr.Load(&reader);
    mgr.Rotate(rotation, page);
  }
  CImageObj* Get(int id) const { return mgr.GetImages().Find(id); }
  std::vector<uint16_t> Frame16(int id, int frame = 0) const {
    const CImageObj* image = Get(id);
    std::vector<uint16_t> out(image->GetWidth() * image->GetHeight());
    std::memcpy(out.data(), image->GetFrame(frame), out.size() * 2);
    return out;
  }
  FakeReader reader;
  CImageMgr mgr;
};

// An RGB565 surface filled with `fill`.
struct Surface {
  Surface(int w, int h, uint16_t fill = 0x1111) {
    dib.CreateObject(kPixelFormat16bppRGB565, w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) Set(x, y, fill);
  }
  uint16_t At(int x, int y) const {
    uint16_t v;
    std::memcpy(&v, dib.GetBits() + y * dib.GetStride() + x * 2, 2);
    return v;
  }
  void Set(int x, int y, uint16_t v) { std::memcpy(dib.GetBits() + y * dib.GetStride() + x * 2, &v, 2); }
  std::vector<uint16_t> Row(int y) const {
    std::vector<uint16_t> r;
    for (int x = 0; x < dib.GetWidth(); ++x) r.push_back(At(x, y));
    return r;
  }
  CProjDIB dib;
};

TEST(ImageMgr, StoredPixelsAreTurnedBackOnce) {
  // Page orientation 2 x 3; the turned screen stores rows of 3: [a b c; d e f].
  const Bytes stored = PixelBytes(std::vector<uint16_t>{1, 2, 3, 4, 5, 6});
  struct Case {
    int rotation;
    std::vector<uint16_t> page;
  } cases[] = {
      {90, {3, 6, 2, 5, 1, 4}},  // [c f; b e; a d]
      {180, {6, 5, 4, 3, 2, 1}},
      {270, {4, 1, 5, 2, 6, 3}},
      {0, {1, 2, 3, 4, 5, 6}},
  };
  for (const Case& c : cases) {
    // Two entries share the data: it is turned once, not twice.
    Images images({Entry(1, PRJ_IMAGE_RGB565, 1, 2, 3, 12, 0), Entry(2, PRJ_IMAGE_RGB565, 1, 2, 3, 12, 0)}, stored,
                  c.rotation);
    EXPECT_EQ(images.Frame16(1), c.page) << c.rotation;
    EXPECT_EQ(images.Frame16(2), c.page) << c.rotation;
  }
}

TEST(ImageMgr, TurnCoversEveryFrameAndOnlyTurnableFormats) {
  const std::vector<uint32_t> argb{1, 2, 3, 4, 5, 6};
  Bytes pixels = PixelBytes(std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16});  // two frames at 0
  const uint32_t argbAt = static_cast<uint32_t>(pixels.size());
  const Bytes argbBytes = PixelBytes(argb);
  pixels.insert(pixels.end(), argbBytes.begin(), argbBytes.end());
  const uint32_t keyedAt = static_cast<uint32_t>(pixels.size());
  const Bytes keyed = PixelBytes(std::vector<uint16_t>{1, 2, 3, 4, 5, 6});
  pixels.insert(pixels.end(), keyed.begin(), keyed.end());
  Images images({Entry(1, PRJ_IMAGE_RGB565, 2, 2, 3, 12, 0), Entry(2, PRJ_IMAGE_ARGB, 1, 2, 3, 24, argbAt),
                 Entry(3, 1, 1, 2, 3, 12, keyedAt)},
                pixels, 90);
  EXPECT_EQ(images.Frame16(1, 1), (std::vector<uint16_t>{13, 16, 12, 15, 11, 14}));
  std::vector<uint32_t> turned(6);
  std::memcpy(turned.data(), images.Get(2)->GetFrame(0), 24);
  EXPECT_EQ(turned, (std::vector<uint32_t>{3, 6, 2, 5, 1, 4}));
  EXPECT_EQ(images.Frame16(3), (std::vector<uint16_t>{1, 2, 3, 4, 5, 6})) << "colour-keyed frames are drawn as stored";
}

TEST(ImageMgr, ListsAndFrameAccess) {
  Images images({Entry(3, 0, 2, 1, 1, 2, 0), Entry(8191, 0, 1, 1, 1, 2, 2), Entry(8192, 0, 1, 1, 1, 2, 4),
                 Entry(9000, 0, 1, 1, 1, 2, kPrjNone32)},
                Bytes(6, 0));
  EXPECT_EQ(images.mgr.GetImages().GetCount(), 4);
  EXPECT_EQ(images.mgr.GetUserImages().GetCount(), 2);
  EXPECT_EQ(images.mgr.GetUserImages().Find(8192), nullptr);
  EXPECT_NE(images.mgr.GetImages().Find(8192), nullptr);
  EXPECT_EQ(images.mgr.GetImages().Find(4), nullptr);
  const CImageObj* two = images.Get(3);
  EXPECT_NE(two->GetFrame(1), nullptr);
  EXPECT_EQ(two->GetFrame(2), nullptr);
  EXPECT_EQ(two->GetFrame(-1), nullptr);
  EXPECT_EQ(images.Get(9000)->GetFrame(0), nullptr) << "no data";
}

// Every frame must lie inside the pixel section before anything is sized from
// it: an image whose frames claim more than its data does not load. A frame
// too small for its pixels loads (and draws nothing).
TEST(ImageMgr, FramesThatClaimMoreThanTheirDataFailTheLoad) {
  const Bytes sixteen(16, 0);
  const struct {
    const char* what;
    PRJ_IMAGE entry;
    bool loads;
  } cases[] = {
      {"a frame beyond the section", Entry(1, PRJ_IMAGE_RGB565, 1, 1, 1, 2, 16), false},
      {"the second frame beyond the section", Entry(1, PRJ_IMAGE_RGB565, 2, 2, 2, 8, 4), false},
      {"4095 frames of 4 GiB", Entry(1, PRJ_IMAGE_POINTS_ARGB, 4095, 1, 1, 0xFFFFFFFF, 0), false},
      {"ARGB 65535 x 16384 in 16 bytes", Entry(1, PRJ_IMAGE_ARGB, 1, 65535, 16384, 0xFFFFFFFF, 0), false},
      {"ARGB frames that hold their pixels", Entry(1, PRJ_IMAGE_ARGB, 2, 1, 2, 8, 0), true},
      {"an RGB565 frame smaller than its pixels", Entry(1, PRJ_IMAGE_RGB565, 1, 3, 3, 16, 0), true},
      {"point frames inside the section", Entry(1, PRJ_IMAGE_POINTS_RGB565, 2, 900, 900, 8, 0), true},
      {"a JPEG stream inside the section", Entry(1, PRJ_IMAGE_JPEG, 1, 4000, 4000, 16, 0), true},
      {"no data", Entry(1, PRJ_IMAGE_ARGB, 1, 65535, 16384, 0xFFFFFFFF, kPrjNone32), true},
  };
  CStringTableScope strings(&SimStringTable());
  CVelStrFormat format;
  for (const auto& c : cases) {
    FakeReader reader;
    reader.sections[PRJ_RES_IMAGE_TABLE] = TableSection(std::vector<PRJ_IMAGE>{Entry(0, 0, 1, 1, 1, 2, 0), c.entry});
    reader.sections[PRJ_RES_IMAGE_DATA] = sixteen;
    CImageMgr mgr;
    QString message;
    try {
      mgr.Load(&reader);
    } catch (const CException& e) {
      message = e.GetErrorMessage();
    }
    if (c.loads) {
      EXPECT_TRUE(message.isEmpty()) << c.what;
      EXPECT_EQ(mgr.GetImages().GetCount(), 2) << c.what;
    } else {
      EXPECT_EQ(message, format.FormatIR(IDS_READ_IMAGE_FAILED, HResultFromWin32(13))) << c.what;
      EXPECT_EQ(message, QStringLiteral("读取工程文件失败。\n数据无效。")) << c.what;
      EXPECT_EQ(mgr.GetImages().GetCount(), 0) << c.what;
    }
  }
}

// What the load reads and turns of the pixel data is counted once for each
// block, and distinct blocks together cannot be more than the data: entries that
// overlap cannot make the load's work grow with their number.
TEST(ImageMgr, LoadWorkIsBoundedByThePixelData) {
  const std::vector<uint8_t> blank = BlankJpeg(64, 32);
  Bytes twoEnds(blank.begin(), blank.end());
  twoEnds.push_back(0xFF);
  twoEnds.push_back(0xD9);
  const uint32_t stream = static_cast<uint32_t>(blank.size());
  const struct {
    const char* what;
    std::vector<PRJ_IMAGE> entries;
    Bytes pixels;
    int rotation;
    bool loads;
  } cases[] = {
      {"two entries of one turned block", {Entry(1, 0, 1, 2, 1, 4, 0), Entry(2, 0, 1, 2, 1, 4, 0)}, Bytes(4), 180, true},
      {"turned blocks side by side", {Entry(1, 0, 1, 2, 1, 4, 0), Entry(2, 0, 1, 2, 1, 4, 4)}, Bytes(8), 180, true},
      {"turned blocks that overlap", {Entry(1, 0, 1, 2, 1, 4, 0), Entry(2, 0, 1, 2, 1, 4, 2)}, Bytes(6), 180, false},
      {"overlapping blocks left as stored", {Entry(1, 0, 1, 2, 1, 4, 0), Entry(2, 0, 1, 2, 1, 4, 2)}, Bytes(6), 0, true},
      {"two entries of one stream",
       {Entry(1, PRJ_IMAGE_JPEG, 1, 64, 32, stream, 0), Entry(2, PRJ_IMAGE_JPEG, 1, 64, 32, stream, 0)},
       twoEnds, 0, true},
      {"two entries of one stream declaring different sizes",
       {Entry(1, PRJ_IMAGE_JPEG, 1, 64, 32, stream, 0), Entry(2, PRJ_IMAGE_JPEG, 1, 32, 64, stream, 0)},
       twoEnds, 0, false},
      {"two streams over the same bytes",
       {Entry(1, PRJ_IMAGE_JPEG, 1, 64, 32, stream, 0), Entry(2, PRJ_IMAGE_JPEG, 1, 64, 32, stream + 2, 0)},
       twoEnds, 0, false},
  };
  for (const auto& c : cases) {
    FakeReader reader;
    reader.sections[PRJ_RES_IMAGE_TABLE] = TableSection(c.entries);
    reader.sections[PRJ_RES_IMAGE_DATA] = c.pixels;
    CImageMgr mgr;
    bool refused = false;
    try {
      mgr.Load(&reader);
      mgr.Rotate(c.rotation, kRoomyPage);
    } catch (const CException&) {
      refused = true;
    }
    EXPECT_EQ(refused, !c.loads) << c.what;
    EXPECT_EQ(mgr.GetImages().GetCount(), c.loads ? 2 : 0) << c.what;
  }
}

// The compiler draws every picture on a page-sized surface. A JPEG or
// point-list entry, whose draw costs its whole size, wider or taller than the
// page (the screen in page orientation) refuses the image, with data or
// without, on a screen of any rotation; stored pixels, whose draw copies only
// the part shown, are drawn cut at the screen as before.
TEST(ImageMgr, JpegAndPointPicturesAreHeldToThePage) {
  CStringTableScope strings(&SimStringTable());
  const int kNoData = -1;
  for (int rotation : {0, 90, 180, 270}) {
    const bool across = rotation == 90 || rotation == 270;
    const SIZE page = across ? SIZE{480, 800} : SIZE{800, 480};
    const struct {
      const char* what;
      int w, h;
      bool past;
    } sizes[] = {
        {"as large as the page", page.cx, page.cy, false},
        {"one wider than the page", page.cx + 1, page.cy, true},
        {"one taller than the page", page.cx, page.cy + 1, true},
    };
    const struct {
      int format;
      bool held;
    } formats[] = {{PRJ_IMAGE_JPEG, true}, {PRJ_IMAGE_POINTS_RGB565, true}, {PRJ_IMAGE_POINTS_ARGB, true},
                   {kNoData, true},        {PRJ_IMAGE_RGB565, false},       {1, false},
                   {PRJ_IMAGE_ARGB, false}};
    for (const auto& size : sizes)
      for (const auto& [format, held] : formats) {
        const auto w = static_cast<uint16_t>(size.w), h = static_cast<uint16_t>(size.h);
        Bytes pixels(16, 0);  // frames of stored pixels too small for them load and draw nothing
        PRJ_IMAGE entry = Entry(1, format, 1, w, h, 16, 0);
        if (format == PRJ_IMAGE_JPEG) {
          const std::vector<uint8_t> stream = across ? BlankJpeg(h, w) : BlankJpeg(w, h);  // as the screen stores it
          pixels.assign(stream.begin(), stream.end());
          entry.frameSize = static_cast<uint32_t>(stream.size());
        } else if (format == kNoData) {
          entry = Entry(1, PRJ_IMAGE_JPEG, 1, w, h, 0, kPrjNone32);
        }
        FakeReader reader;
        reader.sections[PRJ_RES_IMAGE_TABLE] = TableSection(std::vector<PRJ_IMAGE>{entry});
        reader.sections[PRJ_RES_IMAGE_DATA] = pixels;
        CImageMgr mgr;
        QString message;
        try {
          mgr.Load(&reader);
          mgr.Rotate(rotation, page);
        } catch (const CException& e) {
          message = e.GetErrorMessage();
        }
        const std::string what =
            std::string(size.what) + ", format " + std::to_string(format) + ", rotation " + std::to_string(rotation);
        const bool refused = held && size.past;
        EXPECT_EQ(message, refused ? QStringLiteral("读取工程文件失败。\n数据无效。") : QString()) << what;
        EXPECT_EQ(mgr.GetImages().GetCount(), refused ? 0 : 1) << what;
      }
  }
}

TEST(ImageMgr, UnusableSectionsGiveNoImages) {
  FakeReader noPixels;
  noPixels.sections[PRJ_RES_IMAGE_TABLE] = TableSection(std::vector<PRJ_IMAGE>{Entry(1, 0, 1, 1, 1, 2, 0)});
  FakeReader shortTable = noPixels;
  shortTable.sections[PRJ_RES_IMAGE_DATA] = Bytes(2);
  shortTable.shortSections = {PRJ_RES_IMAGE_TABLE};
  FakeReader wrongSize = noPixels;
  wrongSize.sections[PRJ_RES_IMAGE_DATA] = Bytes(2);
  reinterpret_cast<PRJ_TABLE_HEAD*>(wrongSize.sections[PRJ_RES_IMAGE_TABLE].data())->entrySize = 24;
  for (FakeReader* r : {&noPixels, &shortTable, &wrongSize}) {
    CImageMgr mgr;
    mgr.Load(r);
    EXPECT_EQ(mgr.GetImages().GetCount(), 0);
  }
}

TEST(ImageMgr, DrawsFramesClippedToTheSurface) {
  // 8 x 2, frame 0 counts up from 1, frame 1 from 101.
  std::vector<uint16_t> px;
  for (int f = 0; f < 2; ++f)
    for (int i = 0; i < 16; ++i) px.push_back(static_cast<uint16_t>(f * 100 + 1 + i));
  Images images({Entry(1, PRJ_IMAGE_RGB565, 2, 8, 2, 32, 0)}, PixelBytes(px));
  const CImageObj* image = images.Get(1);

  Surface wide(4, 3);
  image->Draw(wide.dib, -2, 1, 0);  // wider than the surface on both sides
  EXPECT_EQ(wide.Row(0), (std::vector<uint16_t>{0x1111, 0x1111, 0x1111, 0x1111}));
  EXPECT_EQ(wide.Row(1), (std::vector<uint16_t>{3, 4, 5, 6}));
  EXPECT_EQ(wide.Row(2), (std::vector<uint16_t>{11, 12, 13, 14}));

  Surface second(8, 2);
  image->Draw(second.dib, 0, 0, 1);
  EXPECT_EQ(second.At(7, 1), 116);
  Surface outOfRange(8, 2);
  image->Draw(outOfRange.dib, 0, 0, 2);  // frame 2 of 2
  image->Draw(outOfRange.dib, 8, 0, 0);  // wholly outside
  image->Draw(outOfRange.dib, -8, -2, 0);
  for (int y = 0; y < 2; ++y) EXPECT_EQ(outOfRange.Row(y), std::vector<uint16_t>(8, 0x1111));
}

TEST(ImageMgr, DrawsEachFormat) {
  Bytes pixels = PixelBytes(std::vector<uint16_t>{7, 2, 7, 3});  // format 1, key 7
  const uint32_t argbAt = static_cast<uint32_t>(pixels.size());
  const Bytes argb = PixelBytes(std::vector<uint32_t>{0xFF00FF00, 0x00FFFFFF, 0x80000000, 0xFFFF0000});
  pixels.insert(pixels.end(), argb.begin(), argb.end());
  // Points: 8 bytes, a count of 1000, two records inside the frame.
  const uint32_t pointsAt = static_cast<uint32_t>(pixels.size());
  Bytes points(8, 0);
  Append(points, uint32_t{1000});
  for (uint16_t v : {uint16_t{1}, uint16_t{0}, uint16_t{0xAAAA}, uint16_t{0}, uint16_t{1}, uint16_t{0xBBBB}})
    Append(points, v);
  pixels.insert(pixels.end(), points.begin(), points.end());
  const uint32_t argbPointsAt = static_cast<uint32_t>(pixels.size());
  Bytes argbPoints(8, 0);
  Append(argbPoints, uint32_t{1});
  Append(argbPoints, uint16_t{0});
  Append(argbPoints, uint16_t{0});
  Append(argbPoints, uint32_t{0x80000000});
  pixels.insert(pixels.end(), argbPoints.begin(), argbPoints.end());

  Images images({Entry(1, 1, 1, 2, 2, 8, 0), Entry(2, PRJ_IMAGE_ARGB, 1, 2, 2, 16, argbAt),
                 Entry(3, PRJ_IMAGE_POINTS_RGB565, 1, 2, 2, static_cast<uint32_t>(points.size()), pointsAt),
                 Entry(4, PRJ_IMAGE_POINTS_ARGB, 1, 2, 2, static_cast<uint32_t>(argbPoints.size()), argbPointsAt),
                 Entry(5, PRJ_IMAGE_RGB565, 1, 2, 2, 6, 0), Entry(6, 9, 1, 2, 2, 8, 0)},
                pixels);

  Surface s(2, 2, 0xFFFF);
  images.Get(1)->Draw(s.dib, 0, 0, 0);
  EXPECT_EQ(s.Row(0), (std::vector<uint16_t>{0xFFFF, 2}));
  EXPECT_EQ(s.Row(1), (std::vector<uint16_t>{0xFFFF, 3}));
  Surface b(2, 2, 0xFFFF);
  images.Get(2)->Draw(b.dib, 0, 0, 0);
  EXPECT_EQ(b.Row(0), (std::vector<uint16_t>{0x07E0, 0xFFFF}));
  EXPECT_EQ(b.Row(1), (std::vector<uint16_t>{(15 << 11) | (31 << 5) | 15, 0xF800}));
  Surface p(2, 2);
  images.Get(3)->Draw(p.dib, 0, 0, 0);
  EXPECT_EQ(p.Row(0), (std::vector<uint16_t>{0x1111, 0xAAAA}));
  EXPECT_EQ(p.Row(1), (std::vector<uint16_t>{0xBBBB, 0x1111}));
  Surface clipped(2, 2);
  images.Get(3)->Draw(clipped.dib, -1, 0, 0);  // the point at x 0 falls left of the surface
  EXPECT_EQ(clipped.Row(0), (std::vector<uint16_t>{0xAAAA, 0x1111}));
  EXPECT_EQ(clipped.Row(1), (std::vector<uint16_t>{0x1111, 0x1111}));
  Surface q(2, 2, 0xFFFF);
  images.Get(4)->Draw(q.dib, 0, 0, 0);
  EXPECT_EQ(q.At(0, 0), (15 << 11) | (31 << 5) | 15);
  Surface none(2, 2);
  images.Get(5)->Draw(none.dib, 0, 0, 0);  // a frame too small for its pixels
  images.Get(6)->Draw(none.dib, 0, 0, 0);  // an unknown format
  EXPECT_EQ(none.Row(0), std::vector<uint16_t>(2, 0x1111));
}

// A draw walks no more records of a point list than its picture has pixels,
// one for each, as the compiler writes them: a record past that is not drawn.
TEST(ImageMgr, APointListIsWalkedNoFurtherThanItsPixels) {
  for (uint32_t count : {4u, 5u}) {  // 2 x 2 pixels
    Bytes frame(8, 0);
    Append(frame, count);
    for (uint16_t i = 0; i < 5; ++i) {  // the fifth record paints (0, 0) over again
      Append(frame, static_cast<uint16_t>(i % 2));
      Append(frame, static_cast<uint16_t>(i / 2 % 2));
      Append(frame, static_cast<uint16_t>(0x100 + i));
    }
    Images images({Entry(1, PRJ_IMAGE_POINTS_RGB565, 1, 2, 2, static_cast<uint32_t>(frame.size()), 0)}, frame);
    Surface s(2, 2);
    images.Get(1)->Draw(s.dib, 0, 0, 0);
    EXPECT_EQ(s.Row(0), (std::vector<uint16_t>{0x100, 0x101})) << count;
    EXPECT_EQ(s.Row(1), (std::vector<uint16_t>{0x102, 0x103})) << count;
  }
}

TEST(ImageMgr, JpegFramesAreTurnedWhenDrawn) {
  // Page orientation 16 x 8: left half red, right half blue; stored for 90 degrees.
  const int w = 16, h = 8;
  std::vector<uint16_t> page(w * h), stored(w * h);
  for (int k = 0; k < h; ++k)
    for (int l = 0; l < w; ++l) page[k * w + l] = l < w / 2 ? 0xF800 : 0x001F;
  for (int k = 0; k < h; ++k)
    for (int l = 0; l < w; ++l) stored[l * h + (h - 1 - k)] = page[k * w + l];
  BYTE* jpeg = nullptr;
  ULONG size = 0;
  ASSERT_TRUE(rgb565_to_jpeg(stored.data(), w * h * 2, h, w, &jpeg, &size, 100));
  const Bytes bytes(jpeg, jpeg + size);
  std::free(jpeg);

  Images turned({Entry(1, PRJ_IMAGE_JPEG, 1, w, h, static_cast<uint32_t>(size), 0)}, bytes, 90);
  Surface s(w, h);
  turned.Get(1)->Draw(s.dib, 0, 0, 0);
  auto red = [](uint16_t v) { return v >> 11; };
  auto blue = [](uint16_t v) { return v & 0x1F; };
  EXPECT_GT(red(s.At(2, 2)), 24);
  EXPECT_LT(blue(s.At(2, 2)), 8);
  EXPECT_GT(blue(s.At(13, 5)), 24);
  EXPECT_LT(red(s.At(13, 5)), 8);

  // On an upright screen the 8 x 16 stream does not fit the 16 x 8 entry: the
  // image is refused.
  CStringTableScope strings(&SimStringTable());
  try {
    Images upright({Entry(1, PRJ_IMAGE_JPEG, 1, w, h, static_cast<uint32_t>(size), 0)}, bytes, 0);
    ADD_FAILURE() << "an 8 x 16 stream loaded for a 16 x 8 image";
  } catch (const CException& e) {
    EXPECT_EQ(e.GetErrorMessage(), QStringLiteral("读取工程文件失败。\n数据无效。"));
  }
}

// A JPEG stream made by the encoder forge uses, from a colourful w x h picture;
// `invert` flips the bits of every pixel, for another picture of the size.
Bytes EncodedJpeg(int w, int h, uint16_t invert = 0) {
  std::vector<uint16_t> pixels(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<size_t>(y) * w + x] =
          static_cast<uint16_t>(((x * 31 / w) << 11 | (y * 63 / h) << 5 | ((x ^ y) & 31)) ^ invert);
  BYTE* jpeg = nullptr;
  ULONG size = 0;
  EXPECT_TRUE(rgb565_to_jpeg(pixels.data(), static_cast<UINT>(pixels.size() * 2), w, h, &jpeg, &size, 85));
  const Bytes bytes(jpeg, jpeg + size);
  std::free(jpeg);
  return bytes;
}

// The page-orientation pixels of a JPEG stream stored for `rotation`: the whole
// stream decoded and turned by TurnPixels.
std::vector<uint16_t> PagePixels(const Bytes& stream, int w, int h, int rotation) {
  const bool across = rotation == 90 || rotation == 270;
  std::vector<uint16_t> stored(static_cast<size_t>(w) * h), page(stored.size());
  EXPECT_TRUE(
      jpeg_to_rgb565(stream.data(), static_cast<ULONG>(stream.size()), across ? h : w, across ? w : h, stored.data()));
  TurnPixels(reinterpret_cast<const BYTE*>(stored.data()), reinterpret_cast<BYTE*>(page.data()), w, h, rotation, 2);
  return page;
}

// A surface of w x h filled with 0x1111, with the w x h `page` pixels drawn at
// (x, y) where they fall inside it.
std::unique_ptr<Surface> Expected(int surfaceW, int surfaceH, const std::vector<uint16_t>& page, int w, int h, int x,
                                  int y) {
  auto out = std::make_unique<Surface>(surfaceW, surfaceH);
  for (int ty = 0; ty < surfaceH; ++ty)
    for (int tx = 0; tx < surfaceW; ++tx)
      if (tx >= x && tx < x + w && ty >= y && ty < y + h)
        out->Set(tx, ty, page[static_cast<size_t>(ty - y) * w + (tx - x)]);
  return out;
}

// Drawing a JPEG frame decodes only the stored rows that hold visible pixels and
// maps them to the target one by one, or copies those rows when the last draw
// of the stream kept them; what it draws either way is the whole stream
// decoded, turned by TurnPixels and copied, for every rotation and clip.
TEST(ImageMgr, JpegDrawsMatchTheWholeDecodeTurned) {
  const int w = 37, h = 29;  // page orientation; neither a multiple of a block nor of a strip
  const struct {
    const char* what;
    int surfaceW, surfaceH, x, y;
  } clips[] = {
      {"whole, inside a larger surface", 45, 35, 3, 2},
      {"cut on the left and top", 30, 20, -5, -7},
      {"cut on the right and bottom", 30, 20, 10, 6},
      {"a window inside the picture", 9, 5, -13, -11},
      {"one pixel, the bottom-right corner", 1, 1, -36, -28},
      {"one pixel, the top-left corner", 5, 5, 4, 4},
      {"one row", 37, 1, 0, -14},
      {"one column", 1, 29, -20, 0},
      {"wholly outside", 10, 10, 10, 0},
  };
  for (int rotation : {0, 90, 180, 270}) {
    const bool across = rotation == 90 || rotation == 270;
    const Bytes stream = across ? EncodedJpeg(h, w) : EncodedJpeg(w, h);
    const std::vector<uint16_t> page = PagePixels(stream, w, h, rotation);
    const std::vector<PRJ_IMAGE> entries{Entry(1, PRJ_IMAGE_JPEG, 1, w, h, static_cast<uint32_t>(stream.size()), 0)};
    Images kept(entries, stream, rotation);  // has drawn the whole picture: every row is kept
    Surface whole(w, h);
    kept.Get(1)->Draw(whole.dib, 0, 0, 0);
    for (const auto& c : clips) {
      const auto expected = Expected(c.surfaceW, c.surfaceH, page, w, h, c.x, c.y);
      Images fresh(entries, stream, rotation);  // nothing kept: the draw decodes
      Surface decoded(c.surfaceW, c.surfaceH), copied(c.surfaceW, c.surfaceH);
      fresh.Get(1)->Draw(decoded.dib, c.x, c.y, 0);
      kept.Get(1)->Draw(copied.dib, c.x, c.y, 0);
      for (int y = 0; y < c.surfaceH; ++y) {
        ASSERT_EQ(decoded.Row(y), expected->Row(y)) << rotation << ", " << c.what << ", decoded";
        ASSERT_EQ(copied.Row(y), expected->Row(y)) << rotation << ", " << c.what << ", from the kept rows";
      }
    }
  }
}

// The rows kept serve only draws of their own stream (whichever entry names it)
// and only rows they hold: each draw of this sequence, over two pictures of one
// size and an entry that shares the first one's stream, shows its own picture.
TEST(ImageMgr, KeptJpegRowsServeOnlyTheirStreamAndRows) {
  const int w = 37, h = 29;
  for (int rotation : {0, 90, 180, 270}) {
    const bool across = rotation == 90 || rotation == 270;
    const Bytes first = across ? EncodedJpeg(h, w) : EncodedJpeg(w, h);
    const Bytes second = across ? EncodedJpeg(h, w, 0xFFFF) : EncodedJpeg(w, h, 0xFFFF);
    Bytes pixels = first;
    pixels.resize((pixels.size() + 3) / 4 * 4, 0);
    const auto secondAt = static_cast<uint32_t>(pixels.size());
    pixels.insert(pixels.end(), second.begin(), second.end());
    const auto firstSize = static_cast<uint32_t>(first.size()), secondSize = static_cast<uint32_t>(second.size());
    Images images(
        {Entry(1, PRJ_IMAGE_JPEG, 1, w, h, firstSize, 0), Entry(2, PRJ_IMAGE_JPEG, 1, w, h, secondSize, secondAt),
         Entry(3, PRJ_IMAGE_JPEG, 1, w, h, firstSize, 0)},
        pixels, rotation);
    const std::vector<uint16_t> pages[] = {PagePixels(first, w, h, rotation), PagePixels(second, w, h, rotation)};
    ASSERT_NE(pages[0], pages[1]);
    const struct {
      int id;
      int surfaceW, surfaceH, x, y;
    } draws[] = {
        {1, 9, 5, -13, -11},    // a window
        {1, 24, 18, -13, -11},  // from it on to the right and bottom edges
        {3, 9, 5, -13, -11},    // the window again, through the entry that shares the stream
        {1, 22, 16, 0, 0},      // from the top-left corner on to the window
        {2, 9, 5, -13, -11},    // the window of the other picture
        {3, 45, 35, 3, 2},      // the whole picture
        {2, 45, 35, 3, 2},      // the whole other picture
        {2, 1, 29, -20, 0},     // one column of it
    };
    int step = 0;
    for (const auto& d : draws) {
      const auto expected = Expected(d.surfaceW, d.surfaceH, pages[d.id == 2], w, h, d.x, d.y);
      Surface drawn(d.surfaceW, d.surfaceH);
      images.Get(d.id)->Draw(drawn.dib, d.x, d.y, 0);
      for (int y = 0; y < d.surfaceH; ++y) ASSERT_EQ(drawn.Row(y), expected->Row(y)) << rotation << ", draw " << step;
      ++step;
    }
  }
}

// Of a stream that fails to decode part way only the sound rows before the
// damage are kept: drawing it again draws them, as the first draw did, and
// nothing made up for the rows after it; a window of the sound rows alone
// draws them too.
TEST(ImageMgr, ADamagedJpegStreamKeepsOnlyTheRowsBeforeTheDamage) {
  const int w = 37, h = 256;
  const Bytes whole = EncodedJpeg(w, h);
  Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * 2 / 3));
  cut.push_back(0xFF);
  cut.push_back(0xD9);
  ASSERT_TRUE(jpeg_check_rgb565(cut.data(), static_cast<ULONG>(cut.size()), w, h)) << "the damage lies in the data";
  Images images({Entry(1, PRJ_IMAGE_JPEG, 1, w, h, static_cast<uint32_t>(cut.size()), 0)}, cut);
  ASSERT_NE(images.Get(1), nullptr);
  Surface once(w, h), again(w, h), sound(w, 16);
  images.Get(1)->Draw(once.dib, 0, 0, 0);
  images.Get(1)->Draw(again.dib, 0, 0, 0);
  images.Get(1)->Draw(sound.dib, 0, -16, 0);
  EXPECT_NE(once.Row(31), std::vector<uint16_t>(w, 0x1111)) << "the rows before the damage are drawn";
  EXPECT_EQ(once.Row(h - 1), std::vector<uint16_t>(w, 0x1111)) << "no row after it";
  for (int y = 0; y < h; ++y) ASSERT_EQ(again.Row(y), once.Row(y)) << "row " << y;
  for (int y = 0; y < 16; ++y) ASSERT_EQ(sound.Row(y), once.Row(16 + y)) << "row " << 16 + y;
}

// A picture that declares 16384 x 8192 pixels (256 MB of RGB565) with a stream
// short enough to code them: a small window of it, on a turned screen, costs a
// strip of stored rows, not the picture twice over.
TEST(ImageMgr, JpegDrawOfASmallWindowNeedsAStripOfMemory) {
  const int w = 16384, h = 8192;
  for (int rotation : {0, 90, 180, 270}) {
    const bool across = rotation == 90 || rotation == 270;
    const std::vector<uint8_t> blank = across ? BlankJpeg(h, w) : BlankJpeg(w, h);
    const Bytes bytes(blank.begin(), blank.end());
    Images images({Entry(1, PRJ_IMAGE_JPEG, 1, w, h, static_cast<uint32_t>(bytes.size()), 0)}, bytes, rotation,
                  SIZE{w, h});
    ASSERT_NE(images.Get(1), nullptr);
    Surface window(64, 48);
    const long grown = ForkedGrowthKiB([&] { images.Get(1)->Draw(window.dib, -8000, -4000, 0); });
    ASSERT_GE(grown, 0) << "no peak for the draw";
    EXPECT_LT(grown, 32 * 1024) << "rotation " << rotation << ": " << grown << " KiB for a 64 x 48 window";
    images.Get(1)->Draw(window.dib, -8000, -4000, 0);
    for (int y = 0; y < 48; ++y) EXPECT_EQ(window.Row(y), std::vector<uint16_t>(64, 0x8410)) << rotation;
  }
}

TEST(ImageMgr, DrawsIntoAGraphSurfaceWithASourceOffset) {
  CProjObjDll<IProjGraphLib> lib;
  ASSERT_EQ(lib.Load<PFN_CreateGraphLibObject>(QStringLiteral(PROJ_BIN_DIR "/graph.so"), "CreateGraphLibObject"), S_OK);
  CVelObjPtr<IProjGraph> graph;
  ASSERT_EQ(lib->CreateGraph(&graph), S_OK);
  Surface s(8, 4);
  ASSERT_EQ(graph->Attach(kPixelFormat16bppRGB565, 8, 4, s.dib.GetStride(), s.dib.GetBits()), S_OK);
  const RECT clip{2, 0, 6, 4};
  graph->SetClipRect(&clip);

  Images images({Entry(1, PRJ_IMAGE_RGB565, 1, 4, 2, 16, 0)},
                PixelBytes(std::vector<uint16_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  images.Get(1)->Draw(graph.get(), RECT{0, 1, 8, 3}, 1, 0, 0);
  // Image point (1, 0) lands on (0, 1); the clip keeps x 2 and up, the image ends at its column 3.
  EXPECT_EQ(s.Row(0), std::vector<uint16_t>(8, 0x1111));
  EXPECT_EQ(s.Row(1), (std::vector<uint16_t>{0x1111, 0x1111, 4, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111}));
  EXPECT_EQ(s.Row(2), (std::vector<uint16_t>{0x1111, 0x1111, 8, 0x1111, 0x1111, 0x1111, 0x1111, 0x1111}));
  images.Get(1)->Draw(graph.get(), RECT{-3, -1, 9, 9}, 0, 0, 0);  // origin left of the clip: source x 5 is past W
  EXPECT_EQ(s.Row(1)[3], 0x1111);
  graph->Attach(kPixelFormat16bppRGB565, 0, 0, 0, nullptr);
}

}  // namespace
