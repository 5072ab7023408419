// Pictures and glyphs kept on disk: blobs at the data area's alignment, an
// identical blob stored once whether it comes whole or in pieces (blobs that
// share a digest told apart by their bytes), the limit that keeps offsets
// 32-bit and that the rest of the image takes from, the file made in its folder
// and gone with the area, and needle frames that share their data or pass the
// limit.
#include <dirent.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include "build/dataspool.h"
#include "build/imagemgr.h"
#include "buildtest_util.h"
#include "modelcore/project/gaugepersist.h"
#include "widgettest_util.h"

namespace {

QByteArray Bytes(const char* text) { return QByteArray(text); }

std::optional<UINT> Add(CDataSpool& spool, const QByteArray& bytes) {
  return spool.AddAligned(bytes.constData(), static_cast<UINT>(bytes.size()));
}

// A blob written in the given pieces.
std::optional<UINT> Stream(CDataSpool& spool, std::initializer_list<QByteArray> pieces, quint64 zeros = 0) {
  spool.Begin();
  for (const QByteArray& p : pieces) spool.Append(p.constData(), static_cast<quint64>(p.size()));
  spool.AppendZeros(zeros);
  return spool.End();
}

// The files this process holds open inside `folder`, unnamed ones included:
// their links read "<folder>/#<inode> (deleted)".
int OpenFilesIn(const QString& folder) {
  const QByteArray prefix = QFile::encodeName(QDir(folder).absolutePath()) + '/';
  int count = 0;
  DIR* fds = opendir("/proc/self/fd");
  if (!fds) return -1;
  while (const dirent* e = readdir(fds)) {
    char target[4096];
    const QByteArray link = QByteArray("/proc/self/fd/") + e->d_name;
    const ssize_t n = readlink(link.constData(), target, sizeof target);
    if (n > 0 && QByteArray(target, static_cast<qsizetype>(n)).startsWith(prefix)) ++count;
  }
  closedir(fds);
  return count;
}

class DataSpool : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  // An area of alignment 4 kept in the test's folder.
  CDataSpool& Spool() {
    spool.SetFolder(dir.path());
    return spool;
  }

  QTemporaryDir dir;
  CDataSpool spool{4};
};

TEST_F(DataSpool, BlobsAreAlignedAndIdenticalOnesStoredOnce) {
  CDataSpool& spool = Spool();
  EXPECT_EQ(spool.AddAligned(nullptr, 0), 0u) << "an empty blob takes no room";
  EXPECT_EQ(Add(spool, Bytes("abc")), 0u);
  EXPECT_EQ(Add(spool, Bytes("defgh")), 4u);
  EXPECT_EQ(spool.GetSize(), 9u);
  EXPECT_EQ(Add(spool, Bytes("abc")), 0u);
  EXPECT_EQ(Stream(spool, {Bytes("de"), Bytes("f"), Bytes("gh")}), 4u) << "the same bytes in pieces";
  EXPECT_EQ(spool.GetSize(), 9u) << "a duplicate leaves neither its bytes nor its padding";
  EXPECT_EQ(Stream(spool, {Bytes("xy")}, 3), 12u);
  EXPECT_EQ(Add(spool, QByteArray("xy\0\0\0", 5)), 12u) << "a streamed blob is found by a whole one";
  EXPECT_EQ(Add(spool, Bytes("abd")), 20u) << "same size, other bytes";
  EXPECT_EQ(spool.GetSize(), 23u);
  EXPECT_EQ(spool.Read(0, 23), QByteArray("abc\0defgh\0\0\0xy\0\0\0\0\0\0abd", 23));
  QCryptographicHash all(QCryptographicHash::Md5);
  spool.AddTo(all);
  EXPECT_EQ(all.result(), QCryptographicHash::hash(spool.Read(0, 23), QCryptographicHash::Md5));
}

// Only the stored bytes tell blobs of one digest and size apart: each is kept,
// and each comes back for its own bytes, whole or in pieces.
TEST_F(DataSpool, BlobsThatShareADigestAreToldApartByTheirBytes) {
  CDataSpool& spool = Spool();
  spool.SetDigestMap([](quint64) { return quint64{7}; });
  EXPECT_EQ(Add(spool, Bytes("abcd")), 0u);
  EXPECT_EQ(Add(spool, Bytes("abce")), 4u);
  EXPECT_EQ(Add(spool, Bytes("abce")), 4u) << "confirmed against the second blob, not taken for the first";
  EXPECT_EQ(Add(spool, Bytes("abcd")), 0u);
  EXPECT_EQ(Stream(spool, {Bytes("ab"), Bytes("ce")}), 4u) << "pieces confirmed against the stored blob";
  EXPECT_EQ(Stream(spool, {Bytes("ab"), Bytes("cf")}), 8u) << "pieces that match no stored blob";
  EXPECT_EQ(Add(spool, Bytes("abcf")), 8u);
  EXPECT_EQ(spool.Read(0, spool.GetSize()), Bytes("abcdabceabcf"));
}

TEST_F(DataSpool, ABlobPastTheLimitIsRefusedAndLeavesNothing) {
  CDataSpool& spool = Spool();
  spool.SetLimit(16);
  EXPECT_EQ(Add(spool, Bytes("0123456789")), 0u);
  EXPECT_FALSE(spool.HasRoom(5)) << "12 + 5 passes 16";
  EXPECT_TRUE(spool.HasRoom(4));
  EXPECT_EQ(Add(spool, Bytes("abcde")), std::nullopt);
  EXPECT_EQ(Stream(spool, {Bytes("abc"), Bytes("de")}), std::nullopt);
  EXPECT_EQ(spool.GetSize(), 10u) << "nothing of the refused blobs stays, their padding included";
  EXPECT_EQ(Add(spool, Bytes("0123456789")), 0u) << "a duplicate needs no room";
  EXPECT_EQ(Stream(spool, {Bytes("ab"), Bytes("cd")}), 12u) << "ending at the limit fits";
  EXPECT_EQ(spool.GetSize(), 16u);
}

// The image is one container: what its other areas hold leaves this one the
// rest of the limit, whole blobs and blobs in pieces alike.
TEST_F(DataSpool, TheRestOfTheImageTakesFromTheSameLimit) {
  const struct {
    quint64 beside;  // bytes of the image outside the area
    bool fits;
  } cases[] = {{20, true}, {21, false}};
  for (const auto& c : cases) {
    for (const bool pieces : {false, true}) {
      CDataSpool area(4);
      area.SetFolder(dir.path());
      area.SetLimit(40);
      area.SetImageBytes([&] { return c.beside + PrjBinSpan(area.GetSize()); });
      ASSERT_EQ(Add(area, Bytes("0123456789")), 0u);
      EXPECT_EQ(area.HasRoom(8), c.fits) << c.beside;
      const auto at = pieces ? Stream(area, {Bytes("abcd"), Bytes("efgh")}) : Add(area, Bytes("abcdefgh"));
      EXPECT_EQ(at, c.fits ? std::optional<UINT>(12) : std::nullopt) << c.beside << (pieces ? " in pieces" : "");
      EXPECT_EQ(area.GetSize(), c.fits ? 20u : 10u);
    }
  }
}

TEST_F(DataSpool, TheFileWaitsInItsFolderUntilTheAreaGoes) {
  {
    CDataSpool area(4);
    area.SetFolder(dir.path());
    EXPECT_EQ(OpenFilesIn(dir.path()), 0) << "nothing is made before the first blob";
    ASSERT_EQ(Add(area, Bytes("abc")), 0u);
    EXPECT_EQ(OpenFilesIn(dir.path()), 1);
  }
  EXPECT_EQ(OpenFilesIn(dir.path()), 0);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
}

// The folder is the image's: without it the image cannot be written either,
// and the first blob ends the build with what the image's write would report.
class SpoolFolder : public BuildStep {};

TEST_F(SpoolFolder, AMissingFolderEndsTheBuildAtTheFirstBlob) {
  const QString gone = output.filePath(QStringLiteral("output"));
  const int openBefore = OpenFilesIn(QDir::tempPath());
  CDataSpool area(4);
  area.SetFolder(gone);
  EXPECT_EQ(Fatal([&] { Add(area, Bytes("abc")); }), QStringLiteral("创建输出文件失败。系统找不到指定的路径。"));
  EXPECT_EQ(OpenFilesIn(QDir::tempPath()), openBefore) << "nothing waits anywhere else";
  EXPECT_FALSE(QFileInfo::exists(gone));
}

class SpooledFrames : public WidgetBuild {
 protected:
  // A needle in steps of 30 degrees over a 100 x 100 widget, its picture under `imageId`.
  void AddNeedle(const CVelXmlNode& page, int id, int imageId, int top) {
    CDrawPointerPersist p = Needle(id, kU16, 100, top);
    p.m_fStep = 30;
    p.m_fMinAngle = 0;
    p.m_fMaxAngle = 0;
    p.m_pointerImage = Image(imageId, QStringLiteral("BLUE.BMP"));
    AddItem(page, p);
  }
};

TEST_F(SpooledFrames, IdenticalNeedlesShareTheirFrames) {
  AddNeedle(AddPage(0, 1), 1, 8192, 0);
  AddNeedle(AddPage(0, 2), 2, 8193, 0);
  LoadAndCheckAll();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  EmitAll();
  const PRJ_IMAGE a = Entry(8192), b = Entry(8193);
  ASSERT_EQ(PrjImageFrames(a), 12u);
  EXPECT_EQ(b.data, a.data) << "the frames of the second needle are the first one's";
  EXPECT_EQ(b.frameSize, a.frameSize);
  EXPECT_EQ(images.Data().GetSize(), 12u * a.frameSize) << "stored once";
  const QByteArray stored = images.Data().Read(0, images.Data().GetSize());
  std::span<const uint8_t> frame, points;
  ASSERT_TRUE(PrjReadImageFrame(CPrjBytes(stored.constData(), static_cast<size_t>(stored.size())), a, 3, frame));
  PRJ_POINT_FRAME head;
  ASSERT_TRUE(PrjReadPointFrame(frame, PrjImageFormat(a), head, points));
  EXPECT_GT(head.count, 0u) << "the frames came back from the disk whole";
}

TEST_F(SpooledFrames, FramesPastTheLimitEndTheBuildNamingPageAndWidget) {
  AddNeedle(AddPage(0, 3), 5, 8192, 0);
  LoadAndCheckAll();
  ASSERT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
  images.Data().SetLimit(1000);
  EXPECT_EQ(Fatal([this] { EmitAll(); }),
            QStringLiteral("(IID=5)页面(ID=3)中这个控件的图像数据超过了编译文件的容量上限（1000字节）。"));
  EXPECT_EQ(images.GetCount(), 0u);
  EXPECT_EQ(images.Data().GetSize(), 0u);
}

// A user image belongs to no widget: its message names the image.
TEST_F(SpooledFrames, AUserImagePastTheLimitEndsTheBuildNamingTheImage) {
  CVelXmlNode root = CVelXmlNode::NewElement(CProjPersist::TagProject());
  CVelXmlNode record =
      root.AppendElement(CProjPersist::TagGroupUserImages()).AppendElement(CProjPersist::TagItemOfUserImages());
  record.WriteInt(QStringLiteral("ID"), 4);
  record.WriteBool(QStringLiteral("Checked"), TRUE);
  record.WriteStr(QStringLiteral("Src"), QStringLiteral("BLUE.BMP"));
  record.WriteInt(QStringLiteral("Width"), 40);
  record.WriteInt(QStringLiteral("Height"), 30);
  ProjBuild::CImageMgr user;
  ASSERT_EQ(user.Load<PFN_CreateImageLibObject>(QStringLiteral(PROJ_BIN_DIR "/image.so"), "CreateImageLibObject"),
            S_OK);
  ASSERT_EQ(user->OpenFolder(dir.path()), S_OK);
  ASSERT_EQ(user.LoadUserImages(root), S_OK);
  images.Data().SetLimit(40 * 30 * 2 - 1);  // one byte short of the RGB565 pixels
  EXPECT_EQ(Fatal([&] { user.Emit(renderer); }),
            QStringLiteral("用户图像编译失败，ID（4），文件（“BLUE.BMP”）。图像数据超过了编译文件的容量上限。"));
  images.Data().SetLimit(40 * 30 * 2);
  user.Emit(renderer);
  EXPECT_EQ(Entry(4).frameSize, 40u * 30 * 2) << "at the limit it fits";
}

}  // namespace
