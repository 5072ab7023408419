// The size the user-image pane gives a new image comes from a file read as every
// reader of pictures reads it: each case of the shared table has its size exactly
// when its file holds what it declares.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "document/userimagelist.h"
#include "picturecases.h"
#include "testapp.h"

namespace {

TEST(ImageFileSize, EachCaseHasItsSizeExactlyWhenItsFileHoldsWhatItDeclares) {
  TestApp();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const picturecases::Case& c : picturecases::Cases()) {
    const std::string what = c.name.toStdString();
    const QString path = dir.filePath(c.name);
    ASSERT_TRUE(picturecases::WriteCase(path, c)) << what;
    SIZE size{-1, -1};
    EXPECT_EQ(GetImageFileSize(path, &size), c.size.isValid() ? TRUE : FALSE) << what;
    EXPECT_EQ(QSize(size.cx, size.cy), c.size.isValid() ? c.size : QSize(0, 0)) << what;
  }
}

}  // namespace
