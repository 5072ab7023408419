// Cut-off pictures are unreadable whatever their format: JPEG, BMP and GIF,
// whose readers would fill in what is missing, and PNG; the whole files decode.
// A header that claims more than the data can hold is refused before anything
// is decoded.
#include <QBuffer>
#include <QImageWriter>
#include <cstring>

#include "image_test_util.h"

using namespace imgtest;

namespace {

// A picture of noise, so that no encoder can make it small.
QImage Noise(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  uint32_t seed = 7;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, (seed = seed * 1103515245u + 12345u) | 0xFF000000u);
  return img;
}

QByteArray Encode(const QImage& img, const char* format, bool progressive = false) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.setProgressiveScanWrite(progressive);
  EXPECT_TRUE(writer.write(img)) << format;
  return bytes;
}

void PutLe16(QByteArray& b, int at, uint16_t v) { std::memcpy(b.data() + at, &v, sizeof v); }
void PutLe32(QByteArray& b, int at, uint32_t v) { std::memcpy(b.data() + at, &v, sizeof v); }

// An 8-bit run-length BMP of w x h: every row one run of palette index y % 4.
QByteArray RleBmp(int w, int h) {
  QByteArray rle;
  for (int y = 0; y < h; ++y)
    rle += QByteArray(1, static_cast<char>(w)) + QByteArray(1, static_cast<char>(y % 4)) +
           QByteArray(2, '\0');  // the run, the line's end
  rle += QByteArray("\0\1", 2);  // the picture's end
  const int palette = 4 * 4, offset = 14 + 40 + palette;
  QByteArray b(offset, '\0');
  b[0] = 'B';
  b[1] = 'M';
  PutLe32(b, 2, static_cast<uint32_t>(offset + rle.size()));
  PutLe32(b, 10, static_cast<uint32_t>(offset));
  PutLe32(b, 14, 40);
  PutLe32(b, 18, static_cast<uint32_t>(w));
  PutLe32(b, 22, static_cast<uint32_t>(h));
  PutLe16(b, 26, 1);
  PutLe16(b, 28, 8);
  PutLe32(b, 30, 1);  // 8-bit runs
  PutLe32(b, 34, static_cast<uint32_t>(rle.size()));
  PutLe32(b, 46, 4);  // colours used
  for (int i = 0; i < 4; ++i) PutLe32(b, 54 + 4 * i, 0x00402000u * static_cast<uint32_t>(i + 1));
  return b + rle;
}

// A GIF of w x h whose codes are stored nine bits each, without compression:
// a clear code before every 254 pixels, as simple writers do.
QByteArray Gif(int w, int h) {
  QByteArray b("GIF89a");
  const auto le16 = [&b](int v) { b += static_cast<char>(v & 0xFF), b += static_cast<char>(v >> 8); };
  le16(w);
  le16(h);
  b += QByteArray("\xF7\0\0", 3);  // a global table of 256 colours
  for (int i = 0; i < 256; ++i) b += QByteArray(1, static_cast<char>(i)) + QByteArray(2, static_cast<char>(255 - i));
  b += ',';
  le16(0);
  le16(0);
  le16(w);
  le16(h);
  b += QByteArray("\0\x08", 2);  // no local table; codes of 8-bit pixels
  QByteArray data;
  uint32_t bits = 0;
  int count = 0;
  const auto code = [&](uint32_t c) {
    bits |= c << count;
    for (count += 9; count >= 8; count -= 8, bits >>= 8) data += static_cast<char>(bits & 0xFF);
  };
  for (int i = 0; i < w * h; ++i) {
    if (i % 254 == 0) code(256);
    code(static_cast<uint32_t>((i * 7) & 0xFF));
  }
  code(257);
  if (count > 0) data += static_cast<char>(bits & 0xFF);
  for (qsizetype i = 0; i < data.size(); i += 255) {
    const QByteArray block = data.mid(i, 255);
    b += static_cast<char>(block.size());
    b += block;
  }
  return b + QByteArray("\0;", 2);
}

struct Sample {
  const char* name;
  QByteArray bytes;
};

class ImageTruncation : public ImageFolderTest {
 protected:
  void SetUp() override {
    ImageFolderTest::SetUp();
    ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  }
  // The image of a file holding `bytes`.
  CVelObjPtr<IProjImage> Picture(const QString& name, const QByteArray& bytes) {
    WriteAll(Src(name), bytes);
    return Add(Src(name), m_next++);
  }
  static void ExpectUnreadable(IProjImage* image, const std::string& what) {
    EXPECT_EQ(image->GetImageSize(), (SIZE{-1, -1})) << what;
    EXPECT_EQ(image->GetImageType(), kProjImageTypeUnknown) << what;
    EXPECT_TRUE(image->GetGdipImage().isNull()) << what;
  }
  UINT m_next = 0;
};

TEST_F(ImageTruncation, WholeFilesDecodeAndCutOffOnesAreUnreadable) {
  const QImage noise = Noise(48, 32);
  const Sample pictures[] = {
      {"base.jpg", Encode(noise, "jpeg")},
      {"prog.jpg", Encode(noise, "jpeg", true)},
      {"grey.jpg", Encode(noise.convertToFormat(QImage::Format_Grayscale8), "jpeg")},
      {"rgb.bmp", Encode(noise, "bmp")},
      {"index.bmp", Encode(noise.convertToFormat(QImage::Format_Indexed8), "bmp")},
      {"runs.bmp", RleBmp(48, 32)},
      {"codes.gif", Gif(48, 32)},
      {"noise.png", Encode(noise, "png")},
  };
  for (const Sample& p : pictures) {
    const QString name = QString::fromLatin1(p.name);
    auto whole = Picture(name, p.bytes);
    ASSERT_FALSE(whole->GetGdipImage().isNull()) << p.name;
    EXPECT_EQ(whole->GetImageSize(), (SIZE{48, 32})) << p.name;
    for (const double part : {0.95, 0.6, 0.3}) {
      const auto cut = static_cast<qsizetype>(static_cast<double>(p.bytes.size()) * part);
      auto image = Picture(QStringLiteral("cut%1_").arg(cut) + name, p.bytes.left(cut));
      ExpectUnreadable(image.get(), std::string(p.name) + " cut at " + std::to_string(cut));
    }
  }
}

// A whole JPEG stream, its frame header changed to 4000 x 4000: the decoder would
// make a grey picture of 64 MB from its few hundred bytes.
TEST_F(ImageTruncation, AHeaderThatClaimsMoreThanTheDataHoldsIsRefused) {
  QByteArray jpeg = Encode(Noise(16, 16), "jpeg");
  const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
  ASSERT_GT(sof, 0);
  auto whole = Picture(QStringLiteral("small.jpg"), jpeg);
  ASSERT_FALSE(whole->GetGdipImage().isNull());
  jpeg[sof + 5] = static_cast<char>(4000 >> 8);  // height
  jpeg[sof + 6] = static_cast<char>(4000 & 0xFF);
  jpeg[sof + 7] = static_cast<char>(4000 >> 8);  // width
  jpeg[sof + 8] = static_cast<char>(4000 & 0xFF);
  ExpectUnreadable(Picture(QStringLiteral("claims.jpg"), jpeg).get(), "claims.jpg");

  QByteArray bmp = Encode(Noise(16, 16), "bmp");
  PutLe32(bmp, 22, 4000);  // rows that are not there
  ExpectUnreadable(Picture(QStringLiteral("claims.bmp"), bmp).get(), "claims.bmp");
}

}  // namespace
