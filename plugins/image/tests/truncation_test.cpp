// A picture is readable only when its file holds all that it declares: every
// case of the shared table (whole files of each format, the same files cut off or
// declaring more than their data can fill, each limit at its value and one past,
// formats not read here), the project's example pictures, and one decoded picture
// within the allocation limit.
#include <QImageReader>

#include "image_test_util.h"
#include "picturecases.h"
#include "platform/picturefile.h"

using namespace imgtest;

namespace {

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

TEST_F(ImageTruncation, EachCaseIsReadableExactlyWhenItsFileHoldsWhatItDeclares) {
  for (const picturecases::Case& c : picturecases::Cases()) {
    const std::string what = c.name.toStdString();
    ASSERT_FALSE(c.bytes.isEmpty()) << what;
    auto image = Picture(c.name, c.bytes);
    if (!c.size.isValid()) {
      ExpectUnreadable(image.get(), what);
      continue;
    }
    EXPECT_EQ(image->GetImageSize(), (SIZE{c.size.width(), c.size.height()})) << what;
    EXPECT_EQ(image->GetGdipImage().size(), c.size) << what;
  }
}

TEST_F(ImageTruncation, TheExamplePicturesAreReadable) {
  const QDir demo(QStringLiteral(PROJ_SOURCE_DIR "/examples/demo/images"));
  const QStringList files = demo.entryList(
      {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.bmp"), QStringLiteral("*.gif")},
      QDir::Files);
  ASSERT_GE(files.size(), 10);
  for (const QString& name : files) {
    auto image = Add(demo.filePath(name), m_next++);
    EXPECT_FALSE(image->GetGdipImage().isNull()) << name.toStdString();
  }
}

// Whole GIFs whose one image ends its codes at once: the reader allocates the
// screen and stops. 8192 x 8192 pixels of 32 bits are the limit itself.
TEST_F(ImageTruncation, APictureAtTheAllocationLimitIsReadAndOnePastItIsNot) {
  ASSERT_EQ(QImageReader::allocationLimit(), kPictureAllocationLimitMiB);
  const auto gif = [](int w, int h) {
    picturecases::GifCodes codes;
    codes.Put(257, 9);  // the end code first
    // Code data enough to fill the picture, as far as the whole-file check can tell.
    return picturecases::Gif(w, h, w, h, codes.Bytes() + QByteArray(24 * 1024, '\0'));
  };
  auto at = Picture(QStringLiteral("limit.gif"), gif(8192, 8192));
  EXPECT_EQ(at->GetImageSize(), (SIZE{8192, 8192}));
  at->Unload();
  ExpectUnreadable(Picture(QStringLiteral("past.gif"), gif(8193, 8192)).get(), "past.gif");
}

}  // namespace
