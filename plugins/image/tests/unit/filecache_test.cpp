// The bound of the decoded pictures a cache keeps, on a cache of its own with a
// bound of a few small pictures: the least recently used picture goes first, and
// a picture a caller holds stays whole when the cache drops its own.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "filecache.h"

namespace {

constexpr int kSide = 16;  // pictures of 16 x 16 pixels of 32 bits
constexpr qsizetype kPicture = kSide * kSide * 4;

class DecodedBound : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "filecache_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
  }
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  void TearDown() override {
    for (CImageFile* entry : m_entries) entry->Release();
  }
  // The entry of a new picture file of one colour.
  CImageFile* Entry(ImageFileCache& cache, const QString& name, QColor colour) {
    QImage img(kSide, kSide, QImage::Format_RGB32);
    img.fill(colour);
    EXPECT_TRUE(img.save(m_dir.filePath(name), "PNG"));
    m_entries.push_back(cache.Acquire(m_dir.path(), m_dir.filePath(name)));
    return m_entries.back();
  }
  // Whether the entry still keeps the picture it handed out as `before`.
  static bool Keeps(CImageFile* entry, const QImage& before) {
    EXPECT_FALSE(before.isNull());
    return entry->Decode().cacheKey() == before.cacheKey();
  }

  QTemporaryDir m_dir;
  std::vector<CImageFile*> m_entries;
};

TEST_F(DecodedBound, PicturesUpToTheBoundStayAndOnePastDropsTheLeastRecentlyUsed) {
  ImageFileCache cache(2 * kPicture);
  CImageFile* a = Entry(cache, QStringLiteral("A.PNG"), Qt::red);
  CImageFile* b = Entry(cache, QStringLiteral("B.PNG"), Qt::green);
  CImageFile* c = Entry(cache, QStringLiteral("C.PNG"), Qt::blue);
  const QImage pa = a->Decode(), pb = b->Decode();
  EXPECT_TRUE(Keeps(a, pa));  // two pictures: at the bound; A used last
  EXPECT_TRUE(Keeps(b, pb));  // now B
  EXPECT_TRUE(Keeps(a, pa));  // now A again
  const QImage pc = c->Decode();
  EXPECT_TRUE(Keeps(c, pc));
  EXPECT_TRUE(Keeps(a, pa));
  EXPECT_FALSE(Keeps(b, pb)) << "the least recently used picture is dropped";
  // What a caller holds is its own: whole after the cache dropped it.
  EXPECT_EQ(pb.size(), QSize(kSide, kSide));
  EXPECT_EQ(pb.pixelColor(3, 3), QColor(Qt::green));
}

TEST_F(DecodedBound, ThePictureJustDecodedStaysEvenAboveTheBound) {
  ImageFileCache cache(kPicture / 2);
  CImageFile* a = Entry(cache, QStringLiteral("A.PNG"), Qt::red);
  CImageFile* b = Entry(cache, QStringLiteral("B.PNG"), Qt::green);
  const QImage pa = a->Decode();
  EXPECT_TRUE(Keeps(a, pa));
  const QImage pb = b->Decode();
  EXPECT_TRUE(Keeps(b, pb));
  EXPECT_FALSE(Keeps(a, pa));
}

// An unloaded or released picture no longer counts against the bound.
TEST_F(DecodedBound, UnloadedAndReleasedPicturesLeaveTheirRoom) {
  ImageFileCache cache(2 * kPicture);
  CImageFile* a = Entry(cache, QStringLiteral("A.PNG"), Qt::red);
  CImageFile* b = Entry(cache, QStringLiteral("B.PNG"), Qt::green);
  CImageFile* c = Entry(cache, QStringLiteral("C.PNG"), Qt::blue);
  CImageFile* d = Entry(cache, QStringLiteral("D.PNG"), Qt::white);
  const QImage pa = a->Decode();
  b->Decode();
  b->Unload();
  const QImage pc = c->Decode();
  EXPECT_TRUE(Keeps(a, pa));
  m_entries.erase(std::find(m_entries.begin(), m_entries.end(), c));
  c->Release();
  const QImage pd = d->Decode();
  EXPECT_TRUE(Keeps(a, pa));
  EXPECT_TRUE(Keeps(d, pd));
}

}  // namespace
