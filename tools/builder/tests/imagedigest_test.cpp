// The compiled images of the example project and of a generated large project,
// compared resource by resource with digests pinned from the compiler as it was
// before its search structures were reworked: work on how the compiler runs
// must not change a byte of what it writes (the example's pins were taken again
// from the same compiler when the example itself changed). The container's header (build time,
// its own digest) is left out; resources that later compiler work adds are not
// looked at.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

#include "exampleproject.h"
#include "largeproject.h"
#include "modelcore/format/binfile.h"

namespace {

struct Pinned {
  UINT id;
  UINT size;
  const char* md5;
};

// Compiles through builder as the designer does; the image's path, or empty.
QString CompileForDigest(const QString& project) {
  QProcess p;
  p.start(QStringLiteral(PROJ_BIN_DIR "/../tools/buildlaunch"), {project});
  EXPECT_TRUE(p.waitForFinished(300000));
  const QString log = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(p.exitCode(), 0) << log.toStdString();
  const qsizetype at = log.lastIndexOf(QStringLiteral("Image: "));
  return at < 0 ? QString() : log.mid(at + 7).trimmed();
}

// Every pinned resource of the image has its pinned size and MD5. On a mismatch
// the message lists all resources in the table's form.
void ExpectResources(const QString& image, const std::vector<Pinned>& pinned) {
  ASSERT_FALSE(image.isEmpty());
  CVelObjPtr<IProjBinFileLoader> loader;
  ASSERT_EQ(CreateBinFileLoaderObject(&loader), S_OK);
  ASSERT_EQ(loader->Open(image), S_OK);
  QString table;
  bool same = !pinned.empty();
  for (UINT id = 0; id < kPrjBinMaxResources; ++id) {
    if (!loader->HasResource(id)) continue;
    CVelObjPtr<IProjBinFileRes> res;
    ASSERT_EQ(loader->OpenResource(id, &res), S_OK);
    QByteArray bytes(res->GetSize(), '\0');
    UINT done = 0;
    ASSERT_EQ(res->Read(bytes.data(), res->GetSize(), &done), S_OK);
    ASSERT_EQ(done, res->GetSize());
    const QByteArray md5 = QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
    table += QStringLiteral("{%1, %2, \"%3\"},\n").arg(id).arg(bytes.size()).arg(QString::fromLatin1(md5));
    for (const Pinned& p : pinned) {
      if (p.id == id && (p.size != res->GetSize() || md5 != p.md5)) same = false;
    }
  }
  for (const Pinned& p : pinned) {
    if (!loader->HasResource(p.id)) same = false;
  }
  EXPECT_TRUE(same) << "resources now:\n" << table.toStdString();
}

TEST(ImageDigest, TheExampleProject) {
  QTemporaryDir dir;
  static const std::vector<Pinned> kPinned = {
      {0, 32, "0dab2b695fb1665053603f6dd09ad81f"},     {1, 7920, "df0752b0f4024a86621d02c6b9160454"},
      {2, 16, "0417c2967136dea1466d0ea98231c4bd"},     {3, 792, "465f488cdb39b5d601d3ac449deb459d"},
      {4, 278080, "6010557b7a1b704c3264ce0deed1d863"}, {5, 16, "5f33871e057b41ad64576d52608ff363"},
      {6, 1944, "a9cecba2545aaaacb123996f567343c9"},   {7, 2268388, "a715b8d90aee7bebda06bafe444f843f"},
      {8, 16, "d69a3abc21cd3b2f65aac68e769688d5"},
  };
  ExpectResources(CompileForDigest(CopyExample(dir.filePath(QStringLiteral("demo")))), kPinned);
}

// 120 pages and menus of 50 shapes with backgrounds and shared show and hide
// bytes, and 480 registers of every type.
TEST(ImageDigest, AGeneratedLargeProject) {
  QTemporaryDir dir;
  const QString project = LargeProject::Write(dir.filePath(QStringLiteral("large")), 120, 50, 480);
  ASSERT_FALSE(project.isEmpty());
  static const std::vector<Pinned> kPinned = {
      {0, 32, "b802156a0867ddaa6cf2c7522a4ef0e1"},     {1, 186128, "7cdce225c97e4d40f5f0044b337a30ed"},
      {2, 16, "6c65623dec08100065c6105cdf7d9212"},     {3, 792, "465f488cdb39b5d601d3ac449deb459d"},
      {4, 278080, "6010557b7a1b704c3264ce0deed1d863"}, {5, 16, "5f33871e057b41ad64576d52608ff363"},
  };
  ExpectResources(CompileForDigest(project), kPinned);
}

}  // namespace
