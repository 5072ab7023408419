/*
 * Checks which folder and filter the file chooser asks for and what it remembers, then how
 * pictures are loaded, cached and drawn. No dialog opens: the fixture installs a presenter that
 * records each request and replies with m_answer. The picture tests write small PNG files into
 * temporary folders and tell them apart by size and colour.
 */
#include "shellbase/myfilemgr.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "shellbase/designerstrings.h"
#include "shellbase/myimage.h"
#include "testapp.h"
#include "uilib/filedialogs.h"

namespace {

class FileMgr : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    // The default filter loads its title by id, so the string table has to be set before
    // ChooseFile runs.
    SetProgramStringTable(&kDesignerStrings);
    SetFileDialogPresenter([this](const CFileDialogRequest& r) {
      m_requests.push_back(r);
      // An empty answer becomes an empty list, which ChooseFile takes as a cancelled dialog.
      return m_answer.isEmpty() ? QStringList() : QStringList{m_answer};
    });
  }
  // The presenter captures this fixture and must not outlive it.
  void TearDown() override { SetFileDialogPresenter({}); }

  std::vector<CFileDialogRequest> m_requests;
  QString m_answer;
};

bool WriteImage(const QString& path, QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  // PNG is lossless, so the drawing test can compare exact colours.
  return image.save(path, "PNG");
}

TEST_F(FileMgr, AnInitialFolderKeepsTheRememberedOne) {
  CMyFileMgr mgr;
  QString path = QStringLiteral("needle.png");
  m_answer = QStringLiteral("/data/pictures/needle.png");
  ASSERT_TRUE(mgr.ChooseFile(path));
  EXPECT_EQ(path, QStringLiteral("/data/pictures/needle.png"));
  EXPECT_EQ(m_requests[0].fileName, QStringLiteral("needle.png"));
  // No filter was passed, so the image filter is used, titled with the text from the table.
  EXPECT_TRUE(m_requests[0].filter.startsWith(QStringLiteral("所有支持的图像类型 (")));
  EXPECT_EQ(mgr.GetLastFolder(), QStringLiteral("/data/pictures"));

  m_answer = QStringLiteral("/elsewhere/b.png");
  ASSERT_TRUE(mgr.ChooseFile(path, QStringLiteral("/elsewhere"), QStringLiteral("(*.vrkfav)")));
  // The folder given here wins over /data/pictures, which was remembered from the first call.
  EXPECT_EQ(m_requests[1].folder, QStringLiteral("/elsewhere"));
  EXPECT_EQ(m_requests[1].filter, QStringLiteral("(*.vrkfav)"));
  // The file came from /elsewhere, but a folder named by the caller is not remembered.
  EXPECT_EQ(mgr.GetLastFolder(), QStringLiteral("/data/pictures"));

  m_answer.clear();  // Cancel
  EXPECT_FALSE(mgr.ChooseFile(path));
  // Without a folder the request falls back to the remembered one, and the cancel leaves path as
  // the second call set it.
  EXPECT_EQ(m_requests[2].folder, QStringLiteral("/data/pictures"));
  EXPECT_EQ(path, QStringLiteral("/elsewhere/b.png"));
}

TEST(MyImage, RememberingKeepsTheFirstPicture) {
  TestApp();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("needle.png"));
  ASSERT_TRUE(WriteImage(path, QSize(8, 4), Qt::red));
  for (const BOOL remember : {TRUE, FALSE}) {
    // Writes the red picture again, since the previous pass left the blue one in the file.
    ASSERT_TRUE(WriteImage(path, QSize(8, 4), Qt::red));
    CMyImage image;
    ASSERT_TRUE(image.Load(path, remember));
    EXPECT_EQ(image.GetKind(), CMyImage::kBitmap);
    // The file changes between two loads of the same path, in size as well as colour, so the size
    // tells which version is held.
    ASSERT_TRUE(WriteImage(path, QSize(5, 6), Qt::blue));
    ASSERT_TRUE(image.Load(path, remember));
    // A remembered path keeps the first picture at 8 by 4; otherwise the file is read again and
    // gives 5 by 6.
    EXPECT_EQ(image.GetWidth(), remember ? 8u : 5u);
    EXPECT_EQ(image.GetHeight(), remember ? 4u : 6u);
  }
}

TEST(MyImage, MetafilesAndBadPathsFail) {
  TestApp();
  QTemporaryDir dir;
  CMyImage image;
  EXPECT_FALSE(image.Load(QString(), TRUE));
  const QString png = dir.filePath(QStringLiteral("x.wmf.png"));
  ASSERT_TRUE(WriteImage(png, QSize(3, 3), Qt::green));
  EXPECT_TRUE(image.Load(png, TRUE));  // only the last extension counts
  // An empty path is refused before the held picture is dropped, so the 3 by 3 one survives.
  EXPECT_FALSE(image.Load(QString(), TRUE));
  EXPECT_EQ(image.GetWidth(), 3u);  // an empty path changes nothing
  const QString wmf = dir.filePath(QStringLiteral("X.WMF"));
  ASSERT_TRUE(QFile::copy(png, wmf));  // decodable bytes, but a metafile by name
  // This failure comes after the drop, so the earlier picture is gone and the size falls to 0.
  EXPECT_FALSE(image.Load(wmf, TRUE));
  EXPECT_EQ(image.GetKind(), CMyImage::kNone);
  EXPECT_EQ(image.GetWidth(), 0u);
  EXPECT_FALSE(image.Load(dir.filePath(QStringLiteral("missing.png")), FALSE));
  QImage target(4, 4, QImage::Format_ARGB32);
  QPainter painter(&target);
  // With no picture held, Draw returns before it uses the painter.
  EXPECT_FALSE(image.Draw(painter, QRect(0, 0, 4, 4)));
}

TEST(MyImage, DrawsScaledIntoTheDestination) {
  TestApp();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a.png"));
  ASSERT_TRUE(WriteImage(path, QSize(2, 2), Qt::blue));
  CMyImage image;
  ASSERT_TRUE(image.Load(path, FALSE));
  QImage target(10, 10, QImage::Format_ARGB32);
  // White marks the pixels that the drawing leaves untouched.
  target.fill(Qt::white);
  {
    // The painter ends with this block, before the pixels are read back.
    QPainter painter(&target);
    // Starting at 2 with a size of 6, the rectangle covers pixels 2 to 7: (5, 5) lies inside,
    // while (1, 1) and (8, 8) lie just outside.
    EXPECT_TRUE(image.Draw(painter, QRect(2, 2, 6, 6)));
  }
  EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::blue));
  EXPECT_EQ(target.pixelColor(1, 1), QColor(Qt::white));
  EXPECT_EQ(target.pixelColor(8, 8), QColor(Qt::white));
}

}  // namespace
