// Decoding through the shared file entries, pixel formats, unreadable files and
// drawing into a painter.
#include <QPainter>

#include "image_test_util.h"
#include "noise.h"

using namespace imgtest;

using ImageDecode = ImageFolderTest;

// Saves one small picture per row, adds it to the library and compares what the image reports with
// the row. The expected value describes the picture as read back, not as written: scan.tif is
// saved from ARGB32 but expected as premultiplied.
TEST_F(ImageDecode, PixelFormatsOfCommonFiles) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  struct Case {
    const char* name;
    QImage::Format format;
    const char* type;
    int pixelFormat;
  } cases[] = {
      {"alpha.png", QImage::Format_ARGB32, "PNG", PixelFormat32bppARGB},
      {"opaque.png", QImage::Format_RGB32, "PNG", PixelFormat24bppRGB},
      {"photo.jpg", QImage::Format_RGB32, "JPEG", PixelFormat24bppRGB},
      {"grey.jpg", QImage::Format_Grayscale8, "JPEG", PixelFormat8bppIndexed},
      {"plain.bmp", QImage::Format_RGB32, "BMP", PixelFormat24bppRGB},
      {"palette.png", QImage::Format_Indexed8, "PNG", PixelFormat8bppIndexed},
      {"icon.ico", QImage::Format_ARGB32, "ICO", PixelFormat32bppARGB},
      {"scan.tif", QImage::Format_ARGB32, "TIFF", PixelFormat32bppPARGB},
  };
  UINT id = 0;
  for (const Case& c : cases) {
    // A new indexed image has no palette to fill from, so that case is painted in RGB32 and
    // converted below.
    QImage img(12, 7, c.format == QImage::Format_Indexed8 ? QImage::Format_RGB32 : c.format);
    // Half-transparent on purpose: the ARGB32 rows keep the alpha, while the RGB32 rows have
    // nowhere to store it and must come out opaque.
    img.fill(QColor(200, 100, 50, 128));
    if (c.format == QImage::Format_Indexed8) img = img.convertToFormat(QImage::Format_Indexed8);
    const QString path = Src(QString::fromLatin1(c.name));
    ASSERT_TRUE(img.save(path, c.type)) << c.name;
    auto image = Add(path, id++);
    // Asked before and after decoding: the same answers.
    EXPECT_EQ(image->GetPixelFormat(), c.pixelFormat) << c.name;
    EXPECT_EQ(image->GetImageType(), kProjImageTypeBitmap) << c.name;
    EXPECT_EQ(image->GetImageSize(), (SIZE{12, 7})) << c.name;
    const QImage decoded = image->GetGdipImage();
    ASSERT_FALSE(decoded.isNull()) << c.name;
    EXPECT_EQ(decoded.size(), QSize(12, 7)) << c.name;
    EXPECT_EQ(image->GetPixelFormat(), c.pixelFormat) << c.name;
    // Callers may test just the alpha flag, so it is checked apart from the exact format; of the
    // formats listed, the two 32-bit ARGB kinds carry it.
    EXPECT_EQ((image->GetPixelFormat() & PixelFormatAlpha) != 0,
              c.pixelFormat == PixelFormat32bppARGB || c.pixelFormat == PixelFormat32bppPARGB)
        << c.name;
  }
}

TEST_F(ImageDecode, ImagesOfOneFileShareTheDecodedPicture) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  const QString src = WritePicture(Src(QStringLiteral("shared.png")), 10, 10, Qt::red);
  auto a = Add(src, 1);
  auto b = Add(src, 2);
  ASSERT_FALSE(a->GetGdipImage().isNull());
  // Equal cache keys mean both QImages refer to the same pixel data, not merely to equal pixels.
  EXPECT_EQ(a->GetGdipImage().cacheKey(), b->GetGdipImage().cacheKey());

  // Replace the file: the kept picture stays until one image unloads it for all.
  WritePicture(a->GetFilePath(), 20, 5, Qt::blue);
  // The file now holds 20 x 5, so the old 10 x 10 proves the answer comes from the kept picture.
  EXPECT_EQ(b->GetImageSize(), (SIZE{10, 10}));
  // Unloading through one image and asking the other shows that the state belongs to the shared
  // entry.
  a->Unload();
  EXPECT_EQ(b->GetImageSize(), (SIZE{20, 5}));
  ASSERT_FALSE(b->GetGdipImage().isNull());
  EXPECT_EQ(b->GetGdipImage().pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(ImageDecode, UnreadableFileIsNotTriedAgainUntilUnloaded) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  WriteAll(Src(QStringLiteral("broken.png")), "not a picture");
  auto image = Add(Src(QStringLiteral("broken.png")), 1);
  EXPECT_EQ(image->GetImageSize(), (SIZE{-1, -1}));
  EXPECT_EQ(image->GetImageType(), kProjImageTypeUnknown);
  EXPECT_EQ(image->GetPixelFormat(), 0);
  EXPECT_TRUE(image->GetGdipImage().isNull());

  // The file is now a valid 4 x 3 picture, yet the remembered failure must still answer until
  // Unload clears it.
  WritePicture(image->GetFilePath(), 4, 3, Qt::green);
  EXPECT_TRUE(image->GetGdipImage().isNull());  // marked as failed
  EXPECT_EQ(image->GetImageSize(), (SIZE{-1, -1}));
  image->Unload();
  ASSERT_FALSE(image->GetGdipImage().isNull());
  EXPECT_EQ(image->GetImageSize(), (SIZE{4, 3}));
}

// The first 300 bytes of a valid PNG: its header is whole, its pixels are not.
// Asked before any drawing, the image must not report what the header claims.
TEST_F(ImageDecode, ACutOffPictureIsUnreadable) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  const QImage noise = Noise(64, 64).convertToFormat(QImage::Format_ARGB32);
  ASSERT_TRUE(noise.save(Src(QStringLiteral("whole.png")), "PNG"));
  const QByteArray whole = ReadAll(Src(QStringLiteral("whole.png")));
  // Guards the premise: at 300 bytes or fewer, left(300) would keep the whole file and nothing
  // would be cut off.
  ASSERT_GT(whole.size(), 300);
  // The cut loses the closing IEND chunk, so wholefile::Png runs out of bytes on its way there and
  // returns false.
  WriteAll(Src(QStringLiteral("cut.png")), whole.left(300));
  auto image = Add(Src(QStringLiteral("cut.png")), 1);
  EXPECT_EQ(image->GetImageSize(), (SIZE{-1, -1}));
  EXPECT_EQ(image->GetImageType(), kProjImageTypeUnknown);
  EXPECT_EQ(image->GetPixelFormat(), 0);
  EXPECT_TRUE(image->GetGdipImage().isNull());
}

TEST_F(ImageDecode, MetafilesCannotBeDecodedHere) {
  ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
  // Picture bytes under metafile names: the name decides, and metafiles fail.
  for (const char* name : {"vector.wmf", "VECTOR2.EMF"}) {
    // The two names get different ids, 1 for the lower-case one and 2 for the other. The
    // upper-case name also covers matching of the extension without regard to case.
    auto image = Add(WritePicture(Src(QString::fromLatin1(name)), 4, 4, Qt::red), name[0] == 'v' ? 1 : 2);
    EXPECT_TRUE(image->GetGdipImage().isNull()) << name;
    EXPECT_EQ(image->GetImageType(), kProjImageTypeUnknown) << name;
    EXPECT_EQ(image->GetImageSize(), (SIZE{-1, -1})) << name;
    EXPECT_EQ(image->GetPixelFormat(), 0) << name;
  }
}

// Gives each drawing test an open image folder and a black surface, on which any painted pixel of
// another colour shows.
class ImageDraw : public ImageFolderTest {
 protected:
  void SetUp() override {
    // The base has to run first, because the next line already uses its library.
    ImageFolderTest::SetUp();
    ASSERT_EQ(m_lib->OpenFolder(Images()), S_OK);
    m_surface = QImage(120, 100, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so the checks for untouched pixels depend on this fill.
    m_surface.fill(Qt::black);
  }
  QImage m_surface;
};

// The gradient encodes each pixel's own position (red is x, green is y, blue their sum), so a
// wrong offset or any scaling changes the colours.
TEST_F(ImageDraw, CroppedImageDrawsItsPartUnscaled) {
  auto image = Add(WriteGradient(Src(QStringLiteral("grad.png")), 100, 80), 1);
  image->SetCropEnabled(TRUE);
  image->SetCropOrigin(10, 20);
  const RECT dst{5, 7, 55, 47};  // 50 x 40
  {
    // The inner block ends the painter before the surface's pixels are read.
    QPainter p(&m_surface);
    CProjGraphics g{&p};
    ASSERT_TRUE(image->Draw(g, &dst));
    EXPECT_EQ(g.lastStatus, PROJ_GFX_OK);
  }
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 50; ++x) {
      // The last pixel, x = 49 and y = 39, lands at (54, 46) and must show source pixel (59, 59),
      // whose blue is 118.
      ASSERT_EQ(m_surface.pixel(5 + x, 7 + y), qRgba(10 + x, 20 + y, (30 + x + y) & 0xFF, 255)) << x << "," << y;
    }
  }
  // One pixel beyond the left, right and bottom edges: columns 4 and 55 and row 47 must stay
  // black, since right and bottom are exclusive.
  EXPECT_EQ(m_surface.pixel(4, 7), qRgba(0, 0, 0, 255));
  EXPECT_EQ(m_surface.pixel(55, 46), qRgba(0, 0, 0, 255));
  EXPECT_EQ(m_surface.pixel(54, 47), qRgba(0, 0, 0, 255));
}

TEST_F(ImageDraw, UncroppedImageIsScaledIntoTheDestination) {
  // Stretched from 2 x 2 to 80 x 80, the source pixel centres land at 30 and 70. Smoothing blends
  // colours between those, so the samples at 20 and 80 lie outside the blend and can be compared
  // exactly.
  QImage quad(2, 2, QImage::Format_ARGB32);
  quad.setPixel(0, 0, qRgb(255, 0, 0));
  quad.setPixel(1, 0, qRgb(0, 255, 0));
  quad.setPixel(0, 1, qRgb(0, 0, 255));
  quad.setPixel(1, 1, qRgb(255, 255, 255));
  ASSERT_TRUE(quad.save(Src(QStringLiteral("quad.png"))));
  auto image = Add(Src(QStringLiteral("quad.png")), 1);
  const RECT dst{10, 10, 90, 90};
  {
    QPainter p(&m_surface);
    CProjGraphics g{&p};
    ASSERT_TRUE(image->Draw(g, &dst));
  }
  EXPECT_EQ(m_surface.pixel(20, 20), qRgb(255, 0, 0));
  EXPECT_EQ(m_surface.pixel(80, 20), qRgb(0, 255, 0));
  EXPECT_EQ(m_surface.pixel(20, 80), qRgb(0, 0, 255));
  EXPECT_EQ(m_surface.pixel(80, 80), qRgb(255, 255, 255));
  // Columns 9 and 90 are the first ones outside the destination on either side.
  EXPECT_EQ(m_surface.pixel(9, 50), qRgb(0, 0, 0));
  EXPECT_EQ(m_surface.pixel(90, 50), qRgb(0, 0, 0));
}

// Separates two kinds of failure: unusable arguments set lastStatus, while a picture that cannot
// be decoded only returns FALSE.
TEST_F(ImageDraw, FailuresDrawNothing) {
  auto good = Add(WritePicture(Src(QStringLiteral("good.png")), 4, 4, Qt::red), 1);
  WriteAll(Src(QStringLiteral("bad.png")), "junk");
  auto bad = Add(Src(QStringLiteral("bad.png")), 2);
  const RECT dst{0, 0, 10, 10};

  CProjGraphics none;
  EXPECT_FALSE(good->Draw(none, &dst));
  EXPECT_EQ(none.lastStatus, PROJ_GFX_INVALID_PARAMETER);

  QPainter p(&m_surface);
  CProjGraphics g{&p};
  EXPECT_FALSE(good->DrawStretched(g, nullptr));
  EXPECT_EQ(g.lastStatus, PROJ_GFX_INVALID_PARAMETER);
  // Reset so that the next check cannot pass on the status left by the previous call.
  g.lastStatus = PROJ_GFX_OK;
  EXPECT_FALSE(good->DrawPart(g, &dst, nullptr));
  EXPECT_EQ(g.lastStatus, PROJ_GFX_INVALID_PARAMETER);
  g.lastStatus = PROJ_GFX_OK;
  // Painter and destination are valid here, so the call gets as far as decoding and fails there
  // with the status untouched.
  EXPECT_FALSE(bad->Draw(g, &dst));
  EXPECT_EQ(g.lastStatus, PROJ_GFX_OK);
  p.end();
  // This pixel lies inside the destination, so it would be red had a failed call on the good image
  // painted anything.
  EXPECT_EQ(m_surface.pixel(0, 0), qRgb(0, 0, 0));
}
