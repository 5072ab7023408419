// CMyImage reads a picture file as every reader of pictures does: each case of
// the shared table loads exactly when its file holds what it declares.
#include "shellbase/myimage.h"

#include <gtest/gtest.h>

#include <QImageReader>
#include <QTemporaryDir>

#include "picturecases.h"
#include "platform/picturefile.h"
#include "testapp.h"

namespace {

TEST(MyImage, EachCaseLoadsExactlyWhenItsFileHoldsWhatItDeclares) {
  TestApp();
  ASSERT_EQ(QImageReader::allocationLimit(), kPictureAllocationLimitMiB);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const picturecases::Case& c : picturecases::Cases()) {
    const std::string what = c.name.toStdString();
    const QString path = dir.filePath(c.name);
    ASSERT_TRUE(picturecases::WriteCase(path, c)) << what;
    CMyImage image;
    EXPECT_EQ(image.Load(path, FALSE), c.size.isValid() ? TRUE : FALSE) << what;
    EXPECT_EQ(QSize(static_cast<int>(image.GetWidth()), static_cast<int>(image.GetHeight())),
              c.size.isValid() ? c.size : QSize(0, 0))
        << what;
  }
}

}  // namespace
