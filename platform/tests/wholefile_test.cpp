// The whole-file checks on their own, where a reader's answer would not tell
// them from the decoder's, or where no decodable file sits exactly at a limit:
// the compressed data a PNG or a TIFF strip needs for its rows, LZW's and
// PackBits' most output, the code sizes of a GIF. Files readers decode at and
// past each limit are in the readers' tests (testsupport/picturecases.h).
#include "platform/wholefile.h"

#include <gtest/gtest.h>

#include <utility>

#include "picturecases.h"

namespace {

using picturecases::Be;
using picturecases::PngChunk;
using picturecases::PutLe;

bool Check(bool (*check)(const unsigned char*, size_t), const QByteArray& b) {
  return check(reinterpret_cast<const unsigned char*>(b.constData()), static_cast<size_t>(b.size()));
}

TEST(WholeFile, APngHeaderNeedsTheCompressedDataForItsRows) {
  const QByteArray png = picturecases::Encode(Noise(16, 16), "png");
  EXPECT_TRUE(Check(wholefile::Png, png));
  EXPECT_FALSE(Check(wholefile::Png, picturecases::PngSized(png, 4000, 4000)));
  EXPECT_FALSE(Check(wholefile::Png, png.left(png.size() - 1))) << "its last chunk cut";
  EXPECT_FALSE(Check(wholefile::Png, png.left(png.size() - 12))) << "no IEND";
}

// A greyscale PNG of w x h whose IDAT holds `idat` bytes (not a real stream).
QByteArray Png(uint32_t w, uint32_t h, int idat) {
  return QByteArray("\x89PNG\r\n\x1A\n", 8) + PngChunk("IHDR", Be(w, 4) + Be(h, 4) + QByteArray("\x08\0\0\0\0", 5)) +
         PngChunk("IDAT", QByteArray(idat, '\0')) + PngChunk("IEND", {});
}

// A little-endian TIFF of w x 1 pixels of 8 bits in one strip of `strip` bytes,
// compressed as `compression` says.
QByteArray Tiff(uint32_t w, uint16_t compression, int strip) {
  const std::pair<uint16_t, uint32_t> fields[] = {
      {256, w}, {257, 1}, {258, 8}, {259, compression}, {273, 0}, {277, 1}, {279, static_cast<uint32_t>(strip)}};
  const int count = static_cast<int>(std::size(fields)), data = 8 + 2 + 12 * count + 4;
  QByteArray b("II*\0\x08\0\0\0", 8);
  b += QByteArray(2 + 12 * count + 4, '\0');
  PutLe(b, 8, static_cast<uint32_t>(count), 2);
  for (int i = 0; i < count; ++i) {
    const int e = 10 + 12 * i;
    const bool isShort = fields[i].first == 258 || fields[i].first == 259 || fields[i].first == 277;
    PutLe(b, e, fields[i].first, 2);
    PutLe(b, e + 2, isShort ? 3 : 4, 2);
    PutLe(b, e + 4, 1, 4);
    PutLe(b, e + 8, fields[i].first == 273 ? static_cast<uint32_t>(data) : fields[i].second, isShort ? 2 : 4);
  }
  return b + QByteArray(strip, '\x01');
}

// A GIF of one 1 x 1 image whose code size byte is `bits`.
QByteArray GifCodeSize(int bits) {
  QByteArray gif = picturecases::Gif(1, 1, 1, 1, picturecases::GifRun(1));
  gif[13 + 768 + 10] = static_cast<char>(bits);
  return gif;
}

struct Limit {
  const char* what;
  bool (*check)(const unsigned char*, size_t);
  QByteArray bytes;
  bool whole;
};

TEST(WholeFile, EachLimitHoldsAtItsValueAndFailsOnePast) {
  const Limit limits[] = {
      // Deflate makes at most 1032 bytes of one: 10 bytes of IDAT, 10320 bytes of
      // rows with their filter bytes.
      {"PNG rows at 1032 to 1", wholefile::Png, Png(1031, 10, 10), true},
      {"PNG rows one byte past", wholefile::Png, Png(10320, 1, 10), false},
      {"TIFF uncompressed", wholefile::Tiff, Tiff(10, 1, 10), true},
      {"TIFF uncompressed, one byte short", wholefile::Tiff, Tiff(10, 1, 9), false},
      {"TIFF PackBits: 2 bytes make 128", wholefile::Tiff, Tiff(128, 32773, 2), true},
      {"TIFF PackBits, one past", wholefile::Tiff, Tiff(129, 32773, 2), false},
      {"TIFF LZW: 9 bytes, 8 codes, 36 bytes", wholefile::Tiff, Tiff(36, 5, 9), true},
      {"TIFF LZW, one past", wholefile::Tiff, Tiff(37, 5, 9), false},
      {"TIFF Deflate: 1 byte makes 1032", wholefile::Tiff, Tiff(1032, 8, 1), true},
      {"TIFF Deflate, one past", wholefile::Tiff, Tiff(1033, 8, 1), false},
      {"TIFF JPEG", wholefile::Tiff, Tiff(10, 7, 100), false},
      {"GIF codes of 2 bits", wholefile::Gif, GifCodeSize(2), true},
      {"GIF codes of 1 bit", wholefile::Gif, GifCodeSize(1), false},
      {"GIF codes of 8 bits", wholefile::Gif, GifCodeSize(8), true},
      {"GIF codes of 9 bits", wholefile::Gif, GifCodeSize(9), false},
  };
  for (const Limit& l : limits) EXPECT_EQ(Check(l.check, l.bytes), l.whole) << l.what;
}

// Strips that all point at the same bytes would fill rows the file holds once:
// in all they may hold no more bytes than the file.
TEST(WholeFile, TiffStripsHoldNoMoreThanTheFile) {
  QByteArray tiff = Tiff(400, 1, 100);
  ASSERT_FALSE(Check(wholefile::Tiff, tiff));
  // Four strips, StripOffsets and StripByteCounts moved to the end.
  const auto data = static_cast<uint32_t>(tiff.size() - 100);
  const auto offsets = static_cast<uint32_t>(tiff.size()), counts = offsets + 16;
  tiff += QByteArray(32, '\0');
  for (int i = 0; i < 4; ++i) {
    PutLe(tiff, offsets + 4 * i, data, 4);
    PutLe(tiff, counts + 4 * i, 100, 4);
  }
  for (const auto& [entry, values] : {std::pair{10 + 12 * 4, offsets}, std::pair{10 + 12 * 6, counts}}) {
    PutLe(tiff, entry + 4, 4, 4);
    PutLe(tiff, entry + 8, values, 4);
  }
  EXPECT_FALSE(Check(wholefile::Tiff, tiff));
}

TEST(WholeFile, FormatsWithoutACheckAreNotRead) {
  const QByteArray tga(100, '\0');
  EXPECT_FALSE(HoldsWholePicture("tga", reinterpret_cast<const unsigned char*>(tga.constData()), 100));
  const QByteArray png = picturecases::Encode(Noise(4, 4), "png");
  EXPECT_TRUE(HoldsWholePicture("png", reinterpret_cast<const unsigned char*>(png.constData()),
                                static_cast<size_t>(png.size())));
}

}  // namespace
