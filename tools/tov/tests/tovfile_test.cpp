// The mass-production file as written, read back field by field at its byte
// offsets, and the conversion's failures.
#include <sys/stat.h>
#include <zlib.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "tovconvert.h"
#include "tovtest_util.h"
#include "tovwriter.h"

namespace {

// GoogleTest builds a new fixture for each test, so each one has a temporary folder of its own,
// removed afterwards, and a reporter without messages. The tests that count messages rely on this.
class TovFile : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  // Converts an image of `resources`; the file's bytes (empty on failure).
  TovFileView Convert(const Resources& resources, const QString& target = QStringLiteral("VRK-800480")) {
    // The ASSERT macros need a void function, so these checks are EXPECTs: after a failure the
    // code goes on and returns whatever can be read.
    EXPECT_TRUE(MakeImage(Path("in.vrkbin"), resources, target));
    EXPECT_TRUE(WriteTovFile(Path("in.vrkbin"), Path("out.vrktov"), reporter.get())) << reporter->Last().toStdString();
    return TovFileView(ReadAll(Path("out.vrktov")));
  }
  static uint32_t Crc(const QByteArray& b) {
    return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(b.constData()), static_cast<uInt>(b.size())));
  }

  QTemporaryDir dir;
  CVelObjPtr<CRecordingReporter> reporter = CRecordingReporter::Make();
};

// A piece starts at cursor + cursor % 512, where the cursor is the end of the piece before. The
// header ends at 344, so the first starts at 344 + 344 = 688 and ends at 720; 720 % 512 = 208
// gives 928, ending at 1928; 1928 % 512 = 392 gives 2320, and 16 bytes more make 2336. This is not
// rounding up to a multiple of 512.
TEST_F(TovFile, ThreeResourcesArePlacedBehindTheHeader) {
  const Resources res = {{0, Pattern(32, 0)}, {1, Pattern(1000, 1)}, {2, Pattern(16, 2)}};
  const TovFileView f = Convert(res);
  ASSERT_EQ(f.Bytes().size(), 2336);
  // The explicit length keeps the NUL in the comparison; without it QByteArray would stop in front
  // of it.
  EXPECT_EQ(f.Slice(0, 4), QByteArray("VRK\0", 4));
  EXPECT_EQ(f.Slice(4, 4), QByteArray("TOV\0", 4));
  // The header's length: 88 bytes, nine entries of 16 up to 232, then 112 zero bytes.
  EXPECT_EQ(f.U32(8), 344u);
  EXPECT_EQ(f.U32(12), 0u);
  EXPECT_EQ(f.Slice(16, 72), QByteArray("VRK-800480").leftJustified(72, '\0'));
  EXPECT_EQ(f.Slice(232, 112), QByteArray(112, '\0'));
  const uint32_t offsets[] = {688, 928, 2320};
  for (UINT id = 0; id < 3; ++id) {
    const TovEntryView e = f.Entry(static_cast<int>(id));
    // The checksum and size are compared with what the container loader returns, the piece itself
    // with the bytes that went into the image.
    const QByteArray loaded = LoaderResource(Path("in.vrkbin"), id);
    EXPECT_EQ(e.id, id + 1);
    EXPECT_EQ(e.zero, 0u);
    EXPECT_EQ(e.offset, offsets[id]);
    EXPECT_EQ(e.size, static_cast<uint32_t>(loaded.size()));
    EXPECT_EQ(e.crc, Crc(loaded));
    EXPECT_EQ(f.Slice(e.offset, e.size), res.at(id));
  }
  for (int i = 3; i < 9; ++i) EXPECT_TRUE(f.EntryIsZero(i)) << i;
  // Between the pieces there are zeros only.
  EXPECT_EQ(f.Slice(344, 344), QByteArray(344, '\0'));
  EXPECT_EQ(f.Slice(720, 208), QByteArray(208, '\0'));
  EXPECT_EQ(f.Slice(1928, 392), QByteArray(392, '\0'));
  EXPECT_TRUE(reporter->messages.empty());
}

// An entry's position follows from the resource id, not from how many resources are present: id 4
// sits at 88 + 64 = 152 and holds id + 1. The data takes no account of the missing ids and starts
// at 688 as for resource 0.
TEST_F(TovFile, EntryOfResourceFourBeginsWithFive) {
  const TovFileView f = Convert({{4, Pattern(10, 4)}, {12, Pattern(10, 12)}});
  EXPECT_EQ(f.U16(88 + 4 * 16), 5);
  EXPECT_EQ(f.Entry(4).offset, 688u);
  for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) EXPECT_TRUE(f.EntryIsZero(i)) << i;
  EXPECT_EQ(f.Bytes().size(), 698);  // resource 12 is not part of the file
}

// Each 32-bit value lies in two 16-bit halves that are not neighbours, so only values above 0xFFFF
// show whether the high halves are in the right place.
TEST_F(TovFile, LargeSizesAndOffsetsAreSplitInHalves) {
  const TovFileView f = Convert({{0, Pattern(70000, 0)}, {3, Pattern(100, 3)}});
  // 70000 = 0x00011170; the next cursor 70688 places resource 3 at 70720 = 0x00011440.
  const int e0 = 88, e3 = 88 + 3 * 16;
  EXPECT_EQ(f.U16(e0 + 8), 0x1170);
  EXPECT_EQ(f.U16(e0 + 14), 0x0001);
  EXPECT_EQ(f.U16(e3 + 10), 0x1440);
  EXPECT_EQ(f.U16(e3 + 6), 0x0001);
  EXPECT_EQ(f.Entry(0).crc, Crc(Pattern(70000, 0)));
  EXPECT_EQ(f.Slice(70720, 100), Pattern(100, 3));
  EXPECT_EQ(f.Bytes().size(), 70820);
}

// Id 9 is the first one past the nine entries, 0 to 8, so nothing is placed and the file ends with
// the header.
TEST_F(TovFile, AnImageWithoutTheResourcesGivesTheHeaderAlone) {
  const TovFileView f = Convert({{9, Pattern(64, 9)}});
  ASSERT_EQ(f.Bytes().size(), 344);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(f.EntryIsZero(i));
}

// Each of the three Chinese characters takes two bytes, so the id fills 8 of the 72 bytes and
// zeros fill the rest.
TEST_F(TovFile, TheModelIdIsInCodePage936) {
  const TovFileView f = Convert({{0, Pattern(4, 0)}}, QStringLiteral("演示屏-7"));
  EXPECT_EQ(f.Slice(16, 72), QByteArray("\xD1\xDD\xCA\xBE\xC6\xC1-7").leftJustified(72, '\0'));
}

// At most 71 bytes are kept, which leaves a terminating zero in the 72-byte field. A character
// outside the code page becomes one question mark, even when it is a surrogate pair in the
// QString.
TEST_F(TovFile, ModelBytesAreCutOnACharacterBoundary) {
  struct Case {
    QString id;
    QByteArray bytes;
  };
  const Case cases[] = {
      {QString(71, QLatin1Char('a')), QByteArray(71, 'a')},
      {QString(80, QLatin1Char('a')), QByteArray(71, 'a')},
      // 35 two-byte characters fill 70 bytes; the 36th would end at 72.
      {QString(36, QChar(0x5C4F)), QByteArray("\xC6\xC1").repeated(35)},
      {QStringLiteral("A\U0001F600B"), QByteArray("A?B")},
  };
  for (const Case& c : cases) EXPECT_EQ(TovModelBytes(c.id), c.bytes) << c.id.toStdString();
}

TEST_F(TovFile, FailuresLeaveNoFileAndAnExistingOutputAsItWas) {
  ASSERT_TRUE(WriteAll(Path("bad.vrkbin"), QByteArray(5000, 'x')));
  ASSERT_TRUE(WriteAll(Path("out.vrktov"), "keep me"));
  // Taken after both files are written, so any name added or lost later shows up as a difference.
  const QStringList before = FilesIn(dir.path());
  EXPECT_FALSE(WriteTovFile(Path("bad.vrkbin"), Path("out.vrktov"), reporter.get()));
  ASSERT_EQ(reporter->messages.size(), 1u);
  EXPECT_EQ(reporter->messages[0].style, MB_ICONERROR);
  EXPECT_TRUE(reporter->Last().startsWith(QStringLiteral("加载工程文件失败。\n"))) << reporter->Last().toStdString();
  EXPECT_EQ(ReadAll(Path("out.vrktov")), QByteArray("keep me"));
  EXPECT_EQ(FilesIn(dir.path()), before);  // no temporary file left behind

  EXPECT_FALSE(WriteTovFile(Path("missing.vrkbin"), Path("new.vrktov"), reporter.get()));
  EXPECT_FALSE(QFileInfo::exists(Path("new.vrktov")));
  // Image and output folder are both unusable here, and the last message is the one about the
  // output.
  EXPECT_FALSE(WriteTovFile(Path("bad.vrkbin"), Path("no/such/folder/x.vrktov"), reporter.get()));
  EXPECT_TRUE(reporter->Last().startsWith(QStringLiteral("建立输出文件失败。\n"))) << reporter->Last().toStdString();
  EXPECT_EQ(FilesIn(dir.path()), before);
}

TEST_F(TovFile, AReplacedOutputKeepsItsPermissionsAndALinkStaysALink) {
  ASSERT_TRUE(MakeImage(Path("in.vrkbin"), {{0, Pattern(8, 0)}}));
  ASSERT_TRUE(WriteAll(Path("real.vrktov"), "old"));
  // 0640 differs from the usual 0644 of a new file and the 0600 of a temporary one, so a
  // replacement that lost the old mode would show.
  ASSERT_EQ(::chmod(QFile::encodeName(Path("real.vrktov")).constData(), 0640), 0);
  ASSERT_TRUE(QFile::link(Path("real.vrktov"), Path("link.vrktov")));
  ASSERT_TRUE(WriteTovFile(Path("in.vrkbin"), Path("link.vrktov"), reporter.get()));
  EXPECT_TRUE(QFileInfo(Path("link.vrktov")).isSymLink());
  EXPECT_EQ(ReadAll(Path("real.vrktov")).size(), 696);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(Path("real.vrktov")).constData(), &st), 0);
  // The mask drops the file type bits, which st_mode holds as well.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
