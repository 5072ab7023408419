// Pictures and glyphs kept on disk: blobs at the data area's alignment, an
// identical blob stored once whether it comes whole or in pieces, the limit
// that keeps offsets 32-bit, and needle frames that share their data or pass the
// limit.
#include <QByteArray>

#include "build/dataspool.h"
#include "build/imagemgr.h"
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

TEST(DataSpool, BlobsAreAlignedAndIdenticalOnesStoredOnce) {
  CDataSpool spool(4);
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

TEST(DataSpool, ABlobPastTheLimitIsRefusedAndLeavesNothing) {
  CDataSpool spool(4);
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
