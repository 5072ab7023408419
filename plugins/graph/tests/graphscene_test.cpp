// The scene helper draws through the plug-in and writes what it drew as PPM.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs the tool in a temporary directory that is removed on return, so the picture is read before
// then. A missing output file comes back as an empty array.
QByteArray RunScene(const QByteArray& scene, int* exitCode) {
  QTemporaryDir dir;
  QFile f(dir.filePath("s.scene"));
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(scene);
  f.close();
  QProcess p;
  p.start(PROJ_BIN_DIR "/../tools/graphscene", {f.fileName(), dir.filePath("out.ppm")});
  EXPECT_TRUE(p.waitForFinished(30000));
  *exitCode = p.exitCode();
  QFile out(dir.filePath("out.ppm"));
  return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
}

TEST(GraphScene, WritesTheSurfaceAsPpm) {
  int rc = -1;
  const QByteArray ppm = RunScene(
      "surface rgb565 3 2\n# red pixel, then a white line\nclear FF000000\n"
      "fill FFFF0000 0 0 1 1\nline FFFFFFFF 1 1 2 1\n",
      &rc);
  EXPECT_EQ(rc, 0);
  const QByteArray header("P6\n3 2\n255\n");
  ASSERT_EQ(ppm.left(header.size()), header);
  // The surface has 3 x 2 pixels of 3 bytes each. The length 18 is given explicitly because the
  // data contains zero bytes, at which a plain C string would end.
  EXPECT_EQ(ppm.mid(header.size()), QByteArray("\xFF\x00\x00\x00\x00\x00\x00\x00\x00"
                                               "\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF",
                                               18));
}

// Two refusals are covered: drawing before any surface line, and an unknown command after a valid
// one.
TEST(GraphScene, RefusesABadScene) {
  int rc = -1;
  EXPECT_TRUE(RunScene("fill FFFF0000 0 0 1 1\n", &rc).isEmpty());
  EXPECT_EQ(rc, 1);
  RunScene("surface argb 2 2\nwobble 1 2\n", &rc);
  EXPECT_EQ(rc, 1);
}

}  // namespace
