#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QTemporaryFile>

#include "blankjpeg.h"
#include "rgb565.h"
#include "jpegtools.h"
#include "pixconv/pixconv.h"

namespace {

using pixconv::Expand565;
using pixconv::Pack565;

std::vector<WORD> PackPpm(const Ppm& img) {
  std::vector<WORD> out(size_t(img.width) * img.height);
  for (size_t i = 0; i < out.size(); ++i)
    out[i] = Pack565(reinterpret_cast<const uint8_t*>(img.rgb.constData()) + i * 3);
  return out;
}

QByteArray Cjpeg(const Ppm& img, const QStringList& extra = {}) {
  QByteArray jpeg;
  EXPECT_TRUE(RunTool("cjpeg", extra, MakePpm(img), jpeg)) << "cjpeg from libjpeg-turbo-progs";
  return jpeg;
}

// Owns a buffer the library allocated with the C heap.
struct CBuf {
  BYTE* p = nullptr;
  ~CBuf() { std::free(p); }
};

BOOL Decode(const QByteArray& jpeg, int w, int h, std::vector<WORD>& px) {
  px.assign(size_t(w) * h, 0xA5A5);
  return jpeg_to_rgb565(reinterpret_cast<const BYTE*>(jpeg.constData()), ULONG(jpeg.size()), w, h, px.data());
}

TEST(Rgb565, ExpandsEachChannelToTheTopOfItsByte) {
  struct Case {
    WORD pixel;
    uint8_t r, g, b;
  } cases[] = {{0xF800, 248, 0, 0},     {0x07E0, 0, 252, 0}, {0x001F, 0, 0, 248},
               {0xFFFF, 248, 252, 248}, {0x0000, 0, 0, 0},   {0x8410, 128, 128, 128}};
  for (const Case& c : cases) {
    uint8_t rgb[3];
    Expand565(c.pixel, rgb);
    EXPECT_EQ(rgb[0], c.r) << std::hex << c.pixel;
    EXPECT_EQ(rgb[1], c.g) << std::hex << c.pixel;
    EXPECT_EQ(rgb[2], c.b) << std::hex << c.pixel;
    EXPECT_EQ(Pack565(rgb), c.pixel);
  }
}

// The row conversions give the pixel mappings for every pixel value and every
// byte of each channel, whatever the spare byte holds.
TEST(Rgb565, RowConversionsAgreeWithThePixelMappings) {
  std::vector<WORD> all(65536);
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<WORD>(i);
  std::vector<uint8_t> rgbx(all.size() * 4, 0xEE);
  pixconv::ExpandRows(all.data(), all.size(), rgbx.data());
  for (size_t i = 0; i < all.size(); ++i) {
    uint8_t one[4] = {0, 0, 0, 0};
    Expand565(all[i], one);
    ASSERT_EQ(std::memcmp(one, &rgbx[i * 4], 4), 0) << i;
  }
  for (size_t i = 0; i < rgbx.size(); ++i) rgbx[i] = static_cast<uint8_t>(i * 7 + i / 3);
  std::vector<WORD> back(all.size());
  pixconv::PackRows(rgbx.data(), back.size(), back.data());
  for (size_t i = 0; i < back.size(); ++i) ASSERT_EQ(back[i], Pack565(&rgbx[i * 4])) << i;
}

TEST(JpegToRgb565, DecodesCjpegOutputExactlyAsDjpegDoes) {
  // Sizes that are not multiples of the MCU size, within one strip of rows and
  // across several.
  const struct {
    int w, h;
    const char* quality;
  } cases[] = {{37, 23, "90"}, {37, 23, "50"}, {50, 70, "85"}, {9, 3, "90"}};
  for (const auto& c : cases) {
    const QByteArray jpeg = Cjpeg(MakeGradient(c.w, c.h), {"-quality", c.quality});
    QByteArray ppm;
    ASSERT_TRUE(RunTool("djpeg", {"-pnm"}, jpeg, ppm));
    Ppm reference;
    ASSERT_TRUE(ParsePpm(ppm, reference));

    std::vector<WORD> px;
    ASSERT_TRUE(Decode(jpeg, c.w, c.h, px));
    EXPECT_EQ(px, PackPpm(reference)) << c.w << " x " << c.h << " quality " << c.quality;
  }
}

TEST(Rgb565ToJpeg, WritesAStreamThatDjpegReadsBack) {
  const Ppm img = MakeGradient(40, 17);
  const std::vector<WORD> src = PackPpm(img);
  CBuf jpeg;
  ULONG size = 0;
  ASSERT_TRUE(rgb565_to_jpeg(src.data(), UINT(src.size() * 2), 40, 17, &jpeg.p, &size, 95));
  ASSERT_NE(jpeg.p, nullptr);
  const QByteArray stream(reinterpret_cast<const char*>(jpeg.p), qsizetype(size));

  QByteArray ppm;
  ASSERT_TRUE(RunTool("djpeg", {"-pnm"}, stream, ppm));
  Ppm back;
  ASSERT_TRUE(ParsePpm(ppm, back));
  EXPECT_EQ(back.width, 40);
  EXPECT_EQ(back.height, 17);

  std::vector<WORD> ours;
  ASSERT_TRUE(Decode(stream, 40, 17, ours));
  EXPECT_EQ(ours, PackPpm(back));
}

// Rows go to libjpeg a strip at a time: heights below, at and across the strip
// size give the stream cjpeg writes for the same pixels.
TEST(Rgb565ToJpeg, WritesTheStreamCjpegWritesForTheSamePixels) {
  const struct {
    int w, h, quality;
  } cases[] = {{40, 17, 95}, {37, 16, 75}, {23, 1, 90}, {64, 49, 60}};
  for (const auto& c : cases) {
    const std::vector<WORD> src = PackPpm(MakeGradient(c.w, c.h));
    Ppm expanded{c.w, c.h, QByteArray(c.w * c.h * 3, '\0')};
    for (size_t i = 0; i < src.size(); ++i) Expand565(src[i], reinterpret_cast<uint8_t*>(expanded.rgb.data()) + i * 3);
    CBuf jpeg;
    ULONG size = 0;
    ASSERT_TRUE(rgb565_to_jpeg(src.data(), UINT(src.size() * 2), c.w, c.h, &jpeg.p, &size, c.quality));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(jpeg.p), qsizetype(size)),
              Cjpeg(expanded, {"-quality", QString::number(c.quality)}))
        << c.w << " x " << c.h;
  }
}

TEST(Rgb565ToJpeg, WhiteSurvivesARoundTripAtQuality100) {
  const WORD white[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
  CBuf jpeg;
  ULONG size = 0;
  ASSERT_TRUE(rgb565_to_jpeg(white, sizeof white, 2, 2, &jpeg.p, &size, 100));
  WORD back[4] = {};
  ASSERT_TRUE(jpeg_to_rgb565(jpeg.p, size, 2, 2, back));
  for (WORD px : back) {
    uint8_t rgb[3];
    Expand565(px, rgb);
    EXPECT_GE(rgb[0], 240);
    EXPECT_GE(rgb[1], 244);
    EXPECT_GE(rgb[2], 240);
  }
}

TEST(Rgb565ToJpeg, RefusesByteCountsThatDoNotMatchTheSize) {
  const std::vector<WORD> px(12, 0x1234);
  struct Case {
    UINT bytes;
    int w, h;
  } cases[] = {{22, 4, 3}, {26, 4, 3}, {24, 0, 3}, {24, 4, -3}, {0, 0, 0}};
  BYTE sentinel = 0;
  for (const Case& c : cases) {
    BYTE* out = &sentinel;
    ULONG size = 77;
    EXPECT_FALSE(rgb565_to_jpeg(px.data(), c.bytes, c.w, c.h, &out, &size, 80)) << c.bytes;
    EXPECT_EQ(out, &sentinel);
    EXPECT_EQ(size, 77u);
  }
  ULONG size = 0;
  EXPECT_FALSE(rgb565_to_jpeg(nullptr, 24, 4, 3, nullptr, &size, 80));
}

TEST(Rgb565ToJpeg, ReportsTooLargeImagesAsFailureInsteadOfExiting) {
  // libjpeg refuses dimensions above 65500; that error must come back as FALSE.
  const std::vector<WORD> px(70000, 0);
  BYTE* out = nullptr;
  ULONG size = 0;
  EXPECT_FALSE(rgb565_to_jpeg(px.data(), UINT(px.size() * 2), 70000, 1, &out, &size, 80));
  EXPECT_EQ(out, nullptr);
}

TEST(JpegToRgb565, RefusesStreamsThatAreNotWhatTheCallerExpects) {
  const Ppm img = MakeGradient(32, 24);
  const QByteArray good = Cjpeg(img);
  const QByteArray gray = Cjpeg(img, {"-grayscale"});
  ASSERT_FALSE(good.isEmpty());
  QByteArray garbage = good;
  for (qsizetype i = good.size() / 3; i < good.size() - 2; ++i) garbage[i] = char(0xFF);

  // A stream refused before its scan leaves the pixels alone; one that fails in
  // its scan may have written the strips before the failure.
  struct Case {
    const char* what;
    QByteArray stream;
    int w, h;
    bool beforeScan;
  } cases[] = {
      {"wider than expected", good, 31, 24, true},
      {"taller than expected", good, 32, 23, true},
      {"smaller than expected", good, 33, 25, true},
      {"one component", gray, 32, 24, true},
      {"truncated in the scan", good.left(good.size() / 2), 32, 24, false},
      {"truncated before the end marker", good.left(good.size() - 2), 32, 24, false},
      {"truncated in the header", good.left(40), 32, 24, true},
      {"damaged scan data", garbage, 32, 24, false},
      {"not a JPEG", QByteArray(200, 'x'), 32, 24, true},
  };
  for (const Case& c : cases) {
    std::vector<WORD> px;
    EXPECT_FALSE(Decode(c.stream, c.w, c.h, px)) << c.what;
    if (c.beforeScan) {
      EXPECT_EQ(px, std::vector<WORD>(size_t(c.w) * c.h, 0xA5A5)) << c.what << ": pixels touched";
    }
  }
  std::vector<WORD> huge(1);
  EXPECT_FALSE(jpeg_to_rgb565(reinterpret_cast<const BYTE*>(good.constData()), ULONG(good.size()), 70000, 1,
                              huge.data()));
  std::vector<WORD> px;
  EXPECT_TRUE(Decode(good, 32, 24, px));  // the same stream with the right size
  EXPECT_FALSE(jpeg_to_rgb565(nullptr, 10, 32, 24, px.data()));
  EXPECT_FALSE(jpeg_to_rgb565(reinterpret_cast<const BYTE*>(good.constData()), 0, 32, 24, px.data()));
  EXPECT_FALSE(jpeg_to_rgb565(reinterpret_cast<const BYTE*>(good.constData()), ULONG(good.size()), 32, 24, nullptr));
}

BOOL Check(const QByteArray& jpeg, int w, int h) {
  return jpeg_check_rgb565(reinterpret_cast<const BYTE*>(jpeg.constData()), ULONG(jpeg.size()), w, h);
}

QByteArray ToBytes(const std::vector<uint8_t>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

// The header alone decides, before any row is decoded: what the decoder takes is
// what the check takes, and a refused stream leaves the pixels alone.
TEST(JpegCheckRgb565, TakesOnlyOneScanOfTheSizeThatItsBytesCanCode) {
  const Ppm img = MakeGradient(32, 24);
  const QByteArray good = Cjpeg(img);
  ASSERT_FALSE(good.isEmpty());
  const std::vector<WORD> src = PackPpm(MakeGradient(40, 17));
  CBuf forge;
  ULONG forgeSize = 0;
  ASSERT_TRUE(rgb565_to_jpeg(src.data(), UINT(src.size() * 2), 40, 17, &forge.p, &forgeSize, 60));
  QTemporaryFile script;
  ASSERT_TRUE(script.open());
  script.write("0;\n1;\n2;\n");
  script.close();
  QByteArray huge = good;
  ASSERT_TRUE(SetJpegSize(huge, 65500, 65500));
  std::vector<uint8_t> oneRowMore = BlankJpeg(64, 32);
  ASSERT_TRUE(SetJpegSize(oneRowMore, 64, 33));

  const struct {
    const char* what;
    QByteArray stream;
    int w, h;
    bool takes;
  } cases[] = {
      {"cjpeg's stream at its size", good, 32, 24, true},
      {"the encoder's stream at its size",
       QByteArray(reinterpret_cast<const char*>(forge.p), qsizetype(forgeSize)), 40, 17, true},
      {"another size", good, 32, 25, false},
      {"one component", Cjpeg(img, {"-grayscale"}), 32, 24, false},
      {"progressive", Cjpeg(img, {"-progressive"}), 32, 24, false},
      {"a scan for each component", Cjpeg(img, {"-scans", script.fileName()}), 32, 24, false},
      {"arithmetic-coded", Cjpeg(img, {"-arithmetic"}), 32, 24, false},
      {"cut off in the scan", good.left((good.indexOf(QByteArray("\xFF\xDA", 2)) + good.size()) / 2), 32, 24, false},
      {"the shortest stream of its size", ToBytes(BlankJpeg(64, 32)), 64, 32, true},
      {"the shortest stream claiming one row more", ToBytes(oneRowMore), 64, 33, false},
      {"a small stream claiming 65500 x 65500", huge, 65500, 65500, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Check(c.stream, c.w, c.h), c.takes ? TRUE : FALSE) << c.what;
    if (size_t(c.w) * c.h > 1 << 20) {
      WORD one = 0xA5A5;  // refused before a single pixel is written
      EXPECT_FALSE(jpeg_to_rgb565(reinterpret_cast<const BYTE*>(c.stream.constData()), ULONG(c.stream.size()), c.w,
                                  c.h, &one))
          << c.what;
      EXPECT_EQ(one, 0xA5A5) << c.what;
      continue;
    }
    std::vector<WORD> px;
    EXPECT_EQ(Decode(c.stream, c.w, c.h, px), c.takes ? TRUE : FALSE) << c.what;
    if (!c.takes) {
      EXPECT_EQ(px, std::vector<WORD>(size_t(c.w) * c.h, 0xA5A5)) << c.what << ": pixels touched";
    }
  }
  std::vector<WORD> blank;
  ASSERT_TRUE(Decode(ToBytes(BlankJpeg(64, 32)), 64, 32, blank));
  EXPECT_EQ(blank, std::vector<WORD>(64 * 32, 0x8410));
}

// No more bytes than a scan of the size needs, since a decode reads them
// all: at most 4096 before the scan's data, and in it (the end marker with
// them) 419 for each block. A stream past either is refused before a pixel is
// written.
TEST(JpegCheckRgb565, HoldsTheBytesToWhatTheScanNeeds) {
  const int w = 64, h = 32;
  const qsizetype blocks = 3 * (w / 8) * (h / 8);
  const QByteArray stream = ToBytes(BlankJpeg(w, h));
  const qsizetype head = stream.indexOf(QByteArray("\xFF\xDA", 2)) + 14;  // the scan header of three components
  // A comment after the start marker makes the head `bytes` long.
  const auto withHead = [&](qsizetype bytes) {
    const qsizetype length = bytes - head - 2;
    QByteArray s = stream;
    s.insert(2, QByteArray("\xFF\xFE", 2) + char(length >> 8) + char(length & 0xFF) + QByteArray(length - 2, 'c'));
    return s;
  };
  // Zeros before the end marker make the data `bytes` long.
  const auto withData = [&](qsizetype bytes) {
    QByteArray s = stream;
    s.insert(s.size() - 2, QByteArray(bytes - (stream.size() - head), '\0'));
    return s;
  };
  const struct {
    const char* what;
    QByteArray stream;
    bool takes;
  } cases[] = {
      {"a head of 4096 bytes", withHead(4096), true},
      {"a head of 4097 bytes", withHead(4097), false},
      {"data of 419 bytes a block", withData(blocks * 419), true},
      {"data of a byte more", withData(blocks * 419 + 1), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Check(c.stream, w, h), c.takes ? TRUE : FALSE) << c.what;
    if (c.takes) continue;
    std::vector<WORD> px;
    EXPECT_FALSE(Decode(c.stream, w, h, px)) << c.what;
    EXPECT_EQ(px, std::vector<WORD>(size_t(w) * h, 0xA5A5)) << c.what << ": pixels touched";
  }
}

// A stream whose data stops early (here at the restart marker after its third
// row of blocks, the end marker put right after) fails the decode as soon as the
// decoder runs out: the rows before the cut may be written, none after it.
TEST(JpegToRgb565, StopsAtTheCutAndWritesNoRowAfterIt) {
  const QByteArray whole = Cjpeg(MakeGradient(48, 128), {"-restart", "1"});  // a marker after each row of blocks
  const qsizetype cut = whole.indexOf(QByteArray("\xFF\xD2", 2));
  ASSERT_GT(cut, 0);
  const QByteArray stream = whole.left(cut) + QByteArray("\xFF\xD9", 2);
  ASSERT_TRUE(Check(stream, 48, 128)) << "the header and the length pass; the damage lies in the data";
  std::vector<WORD> px;
  EXPECT_FALSE(Decode(stream, 48, 128, px));
  const auto row = [&px](int y) { return std::vector<WORD>(px.begin() + y * 48, px.begin() + (y + 1) * 48); };
  EXPECT_NE(row(0), std::vector<WORD>(48, 0xA5A5)) << "the first strip was decoded";
  for (int y = 48; y < 128; ++y) EXPECT_EQ(row(y), std::vector<WORD>(48, 0xA5A5)) << "row " << y;
}

// What jpeg_rows_to_rgb565 hands on, in order: each row's index and pixels.
struct HandedRows {
  int width = 0;
  std::vector<int> rows;
  std::vector<WORD> pixels;
};

void KeepRow(void* context, int row, const WORD* pixels) {
  auto* out = static_cast<HandedRows*>(context);
  out->rows.push_back(row);
  out->pixels.insert(out->pixels.end(), pixels, pixels + out->width);
}

BOOL DecodeRows(const QByteArray& jpeg, int w, int h, int first, int count, HandedRows& out) {
  out = HandedRows{w, {}, {}};
  return jpeg_rows_to_rgb565(reinterpret_cast<const BYTE*>(jpeg.constData()), ULONG(jpeg.size()), w, h, first, count,
                             KeepRow, &out);
}

// Rows first to first + count - 1 of the whole decode, with their indices.
HandedRows RowsOf(const std::vector<WORD>& whole, int w, int first, int count) {
  HandedRows rows{w, {}, {}};
  for (int r = first; r < first + count; ++r) rows.rows.push_back(r);
  rows.pixels.assign(whole.begin() + first * w, whole.begin() + (first + count) * w);
  return rows;
}

// Any range of rows, beginning on or between rows of MCUs and strips, gives the
// rows of the whole decode, for every sampling the check lets through.
TEST(JpegRowsToRgb565, GivesTheRowsOfTheWholeDecode) {
  const int w = 40, h = 37;
  const Ppm img = MakeGradient(w, h);
  const std::vector<WORD> src = PackPpm(img);
  CBuf forge;
  ULONG forgeSize = 0;
  ASSERT_TRUE(rgb565_to_jpeg(src.data(), UINT(src.size() * 2), w, h, &forge.p, &forgeSize, 80));
  const struct {
    const char* what;
    QByteArray stream;
  } streams[] = {
      {"the encoder's stream", QByteArray(reinterpret_cast<const char*>(forge.p), qsizetype(forgeSize))},
      {"2x2 with a restart marker after each row of MCUs", Cjpeg(img, {"-restart", "1"})},
      {"1x1", Cjpeg(img, {"-sample", "1x1"})},
      {"2x1", Cjpeg(img, {"-sample", "2x1"})},
      {"1x2", Cjpeg(img, {"-sample", "1x2"})},
      {"4x2", Cjpeg(img, {"-sample", "4x2"})},
      {"1x4", Cjpeg(img, {"-sample", "1x4"})},
      {"chroma sampled finer than luma", Cjpeg(img, {"-sample", "1x1,2x2,1x1"})},
  };
  for (const auto& s : streams) {
    std::vector<WORD> whole;
    ASSERT_TRUE(Decode(s.stream, w, h, whole)) << s.what;
    for (int first = 0; first < h; ++first)
      for (int count : {1, 17, h - first}) {
        count = std::min(count, h - first);
        HandedRows got;
        ASSERT_TRUE(DecodeRows(s.stream, w, h, first, count, got)) << s.what << " from " << first;
        const HandedRows want = RowsOf(whole, w, first, count);
        ASSERT_EQ(got.rows, want.rows) << s.what << " from " << first;
        ASSERT_EQ(got.pixels, want.pixels) << s.what << " rows " << first << " to " << first + count - 1;
      }
  }
}

// A range is decoded only as far as it goes: damage below it is never met, damage
// in or above it fails the call after the sound rows before the damage.
TEST(JpegRowsToRgb565, MeetsOnlyTheDamageItDecodes) {
  const int w = 48, h = 128;
  const QByteArray whole = Cjpeg(MakeGradient(w, h), {"-restart", "1"});  // a marker after each row of blocks
  const qsizetype cut = whole.indexOf(QByteArray("\xFF\xD2", 2));         // the fourth row of MCUs is missing
  ASSERT_GT(cut, 0);
  const QByteArray cutOff = whole.left(cut) + QByteArray("\xFF\xD9", 2);
  QByteArray junk = whole;
  junk.insert(junk.size() - 2, QByteArray(16, 'x'));  // bytes between the scan and the end marker
  ASSERT_TRUE(Check(cutOff, w, h));
  ASSERT_TRUE(Check(junk, w, h));
  std::vector<WORD> sound;
  ASSERT_TRUE(Decode(whole, w, h, sound));
  std::vector<WORD> ignored;
  EXPECT_FALSE(Decode(junk, w, h, ignored)) << "the whole decode reads on to the end marker";

  const struct {
    const char* what;
    QByteArray stream;
    int first, count;
    bool decodes;
  } cases[] = {
      {"rows above the cut", cutOff, 0, 32, true},
      {"rows across the cut", cutOff, 16, 100, false},
      {"rows below the cut", cutOff, 100, 8, false},
      {"rows above the junk", junk, 0, 112, true},
      {"rows down to the junk", junk, 100, 28, false},
  };
  for (const auto& c : cases) {
    HandedRows got;
    EXPECT_EQ(DecodeRows(c.stream, w, h, c.first, c.count, got), c.decodes ? TRUE : FALSE) << c.what;
    const int handed = static_cast<int>(got.rows.size());
    if (c.decodes) {
      EXPECT_EQ(handed, c.count) << c.what;
    }
    if (c.stream == cutOff && handed > 0) {
      EXPECT_LE(c.first + handed, 48) << c.what << ": a row below the cut was handed on";
    }
    EXPECT_EQ(got.rows, RowsOf(sound, w, c.first, handed).rows) << c.what;
    EXPECT_EQ(got.pixels, RowsOf(sound, w, c.first, handed).pixels) << c.what;
  }
}

TEST(JpegRowsToRgb565, RefusesRangesAndStreamsThatDoNotFit) {
  const QByteArray good = Cjpeg(MakeGradient(32, 24));
  ASSERT_FALSE(good.isEmpty());
  const struct {
    const char* what;
    QByteArray stream;
    int w, h, first, count;
  } cases[] = {
      {"no rows", good, 32, 24, 0, 0},
      {"a negative count", good, 32, 24, 4, -1},
      {"a negative first row", good, 32, 24, -1, 2},
      {"past the bottom", good, 32, 24, 20, 5},
      {"below the bottom", good, 32, 24, 24, 1},
      {"a count that overflows", good, 32, 24, 1, 0x7FFFFFFF},
      {"another size", good, 32, 23, 0, 1},
      {"not a JPEG", QByteArray(200, 'x'), 32, 24, 0, 1},
  };
  for (const auto& c : cases) {
    HandedRows got;
    EXPECT_FALSE(DecodeRows(c.stream, c.w, c.h, c.first, c.count, got)) << c.what;
    EXPECT_TRUE(got.rows.empty()) << c.what;
  }
  HandedRows got;
  EXPECT_TRUE(DecodeRows(good, 32, 24, 23, 1, got)) << "the last row alone";
  EXPECT_FALSE(jpeg_rows_to_rgb565(reinterpret_cast<const BYTE*>(good.constData()), ULONG(good.size()), 32, 24, 0, 1,
                                   nullptr, nullptr));
  EXPECT_FALSE(jpeg_rows_to_rgb565(nullptr, 10, 32, 24, 0, 1, KeepRow, &got));
}

TEST(CreateRgb32Bmp, WritesTheHeadersAndWhitensTransparentPixels) {
  const BYTE pixels[8] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x20, 0x30, 0x80};
  CBuf bmp;
  int size = 0;
  ASSERT_TRUE(create_rgb32_bmp(pixels, 8, 2, 1, &bmp.p, &size));
  ASSERT_EQ(size, 62);
  const BYTE header[54] = {'B', 'M', 62, 0, 0,    0,    0,    0,    0, 0, 54, 0, 0, 0, 40, 0, 0, 0,
                           2,   0,   0,  0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 32, 0, 0, 0, 0,  0, 8, 0,
                           0,   0,   0,  0, 0,    0,    0,    0,    0, 0, 0,  0, 0, 0, 0,  0, 0, 0};
  EXPECT_EQ(std::memcmp(bmp.p, header, 54), 0);
  const BYTE expected[8] = {0xFF, 0xFF, 0xFF, 0x00, 0x10, 0x20, 0x30, 0x80};
  EXPECT_EQ(std::memcmp(bmp.p + 54, expected, 8), 0);
}

TEST(CreateRgb32Bmp, OneTransparentBlackPixel) {
  const BYTE pixel[4] = {0, 0, 0, 0};
  CBuf bmp;
  int size = 0;
  ASSERT_TRUE(create_rgb32_bmp(pixel, 4, 1, 1, &bmp.p, &size));
  EXPECT_EQ(size, 58);
  EXPECT_EQ(bmp.p[2], 58);
  const BYTE expected[4] = {0xFF, 0xFF, 0xFF, 0x00};
  EXPECT_EQ(std::memcmp(bmp.p + 54, expected, 4), 0);
}

TEST(CreateRgb32Bmp, RefusesTooFewBytes) {
  const BYTE pixels[8] = {};
  BYTE* out = nullptr;
  int size = -1;
  EXPECT_FALSE(create_rgb32_bmp(pixels, 7, 2, 1, &out, &size));
  EXPECT_FALSE(create_rgb32_bmp(pixels, -4, 1, 1, &out, &size));
  EXPECT_FALSE(create_rgb32_bmp(pixels, 8, 0, 1, &out, &size));
  EXPECT_FALSE(create_rgb32_bmp(nullptr, 8, 2, 1, &out, &size));
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(size, -1);
}

}  // namespace
