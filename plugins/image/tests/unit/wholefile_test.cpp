// The file checks of the image plug-in on their own, where the plug-in's answer
// would not tell them from the reader's: PNG's reader refuses a file without the
// data for its rows too, but only after sizing the whole picture from its header.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <zlib.h>

#include "wholefile.h"

namespace {

QByteArray Png(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  uint32_t seed = 5;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, (seed = seed * 1103515245u + 12345u) | 0xFF000000u);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(img.save(&buffer, "PNG"));
  return bytes;
}

TEST(WholeFile, APngHeaderNeedsTheCompressedDataForItsRows) {
  const QByteArray png = Png(16, 16);
  const auto check = [](const QByteArray& b) {
    return wholefile::Png(reinterpret_cast<const unsigned char*>(b.constData()), static_cast<size_t>(b.size()));
  };
  EXPECT_TRUE(check(png));
  QByteArray claims = png;
  claims.replace(16, 8, QByteArray("\0\0\x0F\xA0\0\0\x0F\xA0", 8));  // 4000 x 4000
  // The chunk's CRC-32 made again, so that only the size is wrong.
  const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(claims.constData()) + 12, 17);
  for (int i = 0; i < 4; ++i) claims[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  EXPECT_FALSE(check(claims));
  EXPECT_FALSE(check(png.left(png.size() - 1))) << "its last chunk cut";
  EXPECT_FALSE(check(png.left(png.size() - 12))) << "no IEND";
}

}  // namespace
