// tov and the helper tovconv as real processes: tov started on a parameter block
// as the designer starts it, and the example project's compiled image converted.
#include <zlib.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "exampleproject.h"
#include "modelcore/ipc/paramblock.h"
#include "tovtest_util.h"

namespace {

// The macro must be a string literal, because it is joined with the rest at compile time.
const QString kTools = QStringLiteral(PROJ_BIN_DIR "/../tools");

struct ProcessRun {
  int status = -1;
  QString out, err;
};

// Runs a program to its end, with two minutes at most. The exit code means something only after a
// normal exit, so a crash gives -1, which no test expects.
ProcessRun Start(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  EXPECT_TRUE(p.waitForFinished(120000)) << program.toStdString();
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
          QString::fromLocal8Bit(p.readAllStandardError())};
}

TEST(TovProgram, SignalsTheParameterBlockAtOnceAndKeepsRunning) {
  QTemporaryDir dir;
  const QString image = dir.filePath(QStringLiteral("project.vrkbin"));
  ASSERT_TRUE(MakeImage(image, {{0, Pattern(8, 0)}}));
  CVelObjPtr<IProjParamWriter> block;
  ASSERT_EQ(CreateParamWriterObject(&block), S_OK);
  // The values are put and published before tov starts, since the new process gets nothing but the
  // block's name and reads the rest from there.
  ASSERT_EQ(block->PutString(QStringLiteral("source"), image), S_OK);
  ASSERT_EQ(block->Publish(TRUE), S_OK);

  QProcess tov;
  tov.start(QStringLiteral(PROJ_BIN_DIR "/tov"), {block->GetName()});
  ASSERT_TRUE(tov.waitForStarted());
  // The designer waits 2 s; a sanitised build may start more slowly.
  EXPECT_EQ(block->Wait(60000), S_OK);
  EXPECT_EQ(tov.state(), QProcess::Running) << tov.readAllStandardError().toStdString();
  // tov does not end by itself, so the test ends it; only the fact that it exits is checked, not
  // its exit code.
  tov.terminate();
  EXPECT_TRUE(tov.waitForFinished(60000));
}

TEST(TovConv, ConvertsOrFailsWithTheMessage) {
  QTemporaryDir dir;
  const QString image = dir.filePath(QStringLiteral("in.vrkbin"));
  ASSERT_TRUE(MakeImage(image, {{2, Pattern(16, 2)}}));
  // The output name has no extension, and the file is expected with ".vrktov" added. Resource 2 is
  // the only one, so it takes the first place at 688.
  const ProcessRun ok = Start(kTools + QStringLiteral("/tovconv"), {image, dir.filePath(QStringLiteral("out"))});
  EXPECT_EQ(ok.status, 0) << ok.err.toStdString();
  EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("out.vrktov"))).size(), 688 + 16);

  const ProcessRun bad =
      Start(kTools + QStringLiteral("/tovconv"), {dir.filePath(QStringLiteral("none")), dir.filePath("o")});
  EXPECT_EQ(bad.status, 1);
  EXPECT_TRUE(bad.err.contains(QStringLiteral("请输入一个有效的工程编译文件。"))) << bad.err.toStdString();
  // One argument is too few: this is the usage error with status 2, distinct from a failed
  // conversion with 1.
  EXPECT_EQ(Start(kTools + QStringLiteral("/tovconv"), {image}).status, 2);
}

TEST(TovConv, TheExampleImageConvertsByteForByte) {
  QTemporaryDir dir;
  const QString image = CompileExample(dir.filePath(QStringLiteral("demo")));
  const QString tovPath = dir.filePath(QStringLiteral("demo.vrktov"));
  const ProcessRun conv = Start(kTools + QStringLiteral("/tovconv"), {image, tovPath});
  ASSERT_EQ(conv.status, 0) << conv.err.toStdString();
  const TovFileView f(ReadAll(tovPath));

  CVelObjPtr<IProjBinFileLoader> loader;
  ASSERT_EQ(CreateBinFileLoaderObject(&loader), S_OK);
  ASSERT_EQ(loader->Open(image), S_OK);
  // Latin-1 and code page 936 agree for ASCII only, so this comparison relies on the example's
  // model id being plain ASCII.
  EXPECT_EQ(f.Slice(16, 72), loader->GetTarget().toLatin1().leftJustified(72, '\0'));
  // Follows the expected layout through the file, from the header's end to the end of each piece
  // in turn.
  uint64_t cursor = 344;
  int present = 0;
  for (UINT id = 0; id < 9; ++id) {
    const QByteArray res = LoaderResource(image, id);
    // A resource that is absent or empty keeps a zero entry and leaves the cursor alone, so the
    // next one moves up.
    if (res.isEmpty()) {
      EXPECT_TRUE(f.EntryIsZero(static_cast<int>(id))) << id;
      continue;
    }
    ++present;
    const TovEntryView e = f.Entry(static_cast<int>(id));
    EXPECT_EQ(e.id, id + 1);
    // With the cursor at 344 the first piece is expected at 688.
    EXPECT_EQ(e.offset, cursor + cursor % 512) << id;
    EXPECT_EQ(e.size, static_cast<uint32_t>(res.size())) << id;
    EXPECT_EQ(e.crc, crc32(0L, reinterpret_cast<const Bytef*>(res.constData()), static_cast<uInt>(res.size()))) << id;
    // Compared inside EXPECT_TRUE so that a mismatch prints the id and not the whole resource.
    EXPECT_TRUE(f.Slice(e.offset, e.size) == res) << "resource " << id;
    cursor = e.offset + e.size;
  }
  EXPECT_GE(present, 3);  // information, main data and its digest at least
  // Nothing follows the last piece, not even padding.
  EXPECT_EQ(static_cast<uint64_t>(f.Bytes().size()), cursor);
}

}  // namespace
