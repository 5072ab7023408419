// Speed of compiling a project's pictures: page background images and user
// images through builder, every picture stored as JPEG, beside the floor of
// encoding the same pictures with cjpeg at the project's quality and taking the
// MD5 of the compiled image with md5sum. Run by hand, not a test.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "benchbuild.h"

namespace {

constexpr int kQuality = 85;

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

// A picture of its own for each index: gradients and bands, like a photograph's
// smooth areas and edges.
QImage Picture(int w, int h, int index) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < w; ++x)
      row[x] =
          qRgb((x + index * 7) & 0xFF, (y * 2 + index * 13) & 0xFF, ((x / 16 + y / 16) % 2) ? 200 : 40 + index % 100);
  }
  return img;
}

// A VRK070T project of `pages` pages with an 800 x 480 background image each and
// `users` user images of 160 x 120, all BMP files, every picture stored as JPEG.
// The picture files, for the floor.
QString MakeProject(const QTemporaryDir& dir, int pages, int users, QStringList& pictures) {
  const QDir root(dir.path());
  for (const char* sub : {"config", "output", "fonts", "images"}) root.mkpath(QString::fromLatin1(sub));
  QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><Project Target=\"VRK070T\" VerMajor=\"3\" VerMinor=\"1\">"
      "<Settings><Rotation>0</Rotation><Name>pictures</Name><StartupPage>-1</StartupPage><JpegQuality>" +
      QByteArray::number(kQuality) + "</JpegQuality><JpegMinLength>1</JpegMinLength></Settings><Pages>";
  const auto record = [](int id, const QByteArray& src, int w, int h) {
    return "<ID>" + QByteArray::number(id) + "</ID><Checked>1</Checked><Src>" + src + "</Src><Width>" +
           QByteArray::number(w) + "</Width><Height>" + QByteArray::number(h) + "</Height>";
  };
  for (int i = 0; i < pages; ++i) {
    const QByteArray src = "BK" + QByteArray::number(i) + ".BMP";
    pictures << root.filePath(QStringLiteral("images/") + QString::fromLatin1(src));
    Picture(800, 480, i).save(pictures.last());
    xml += "<Page><Prop><ID>" + QByteArray::number(i) + "</ID><Bk><Image>" + record(8192 + i, src, 800, 480) +
           "</Image></Bk></Prop><Items/></Page>";
  }
  xml += "</Pages><Images>";
  for (int i = 0; i < users; ++i) {
    const QByteArray src = "U" + QByteArray::number(i) + ".BMP";
    pictures << root.filePath(QStringLiteral("images/") + QString::fromLatin1(src));
    Picture(160, 120, i).save(pictures.last());
    xml += "<Image>" + record(i, src, 160, 120) + "</Image>";
  }
  const QString project = root.filePath(QStringLiteral("pictures.vrkprj"));
  WriteFile(project, xml + "</Images></Project>");
  return project;
}

// cjpeg over every picture at the project's quality, then md5sum of the image.
bool Floor(const QStringList& pictures, const QString& scratch, const QString& image) {
  for (const QString& p : pictures)
    if (!Run(QStringLiteral("cjpeg"),
             {QStringLiteral("-quality"), QString::number(kQuality), QStringLiteral("-outfile"), scratch, p}))
      return false;
  return Run(QStringLiteral("md5sum"), {image});
}

void BM_BuildPictures(benchmark::State& state) {
  QTemporaryDir dir;
  QStringList pictures;
  const QString project =
      MakeProject(dir, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), pictures);
  const QString image = QDir(dir.path()).filePath(QStringLiteral("output/pictures.vrkbin"));
  const QString scratch = QDir(dir.path()).filePath(QStringLiteral("floor.jpg"));
  if (!Build(project)) {  // also leaves the image the floor's md5sum reads
    state.SkipWithError("the build failed");
    return;
  }
  QElapsedTimer floor;
  floor.start();
  if (!Floor(pictures, scratch, image)) {
    state.SkipWithError("cjpeg or md5sum failed");
    return;
  }
  const double floorSeconds = static_cast<double>(floor.nsecsElapsed()) / 1e9;
  double buildSeconds = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    if (!Build(project)) {
      state.SkipWithError("the build failed");
      return;
    }
    buildSeconds += static_cast<double>(t.nsecsElapsed()) / 1e9;
  }
  state.counters["floor_ms"] = floorSeconds * 1000;
  state.counters["x_floor"] = buildSeconds / static_cast<double>(state.iterations()) / floorSeconds;
  state.SetItemsProcessed(state.iterations() * pictures.size());
  state.SetLabel(std::to_string(QFileInfo(image).size()) + " bytes");
}
BENCHMARK(BM_BuildPictures)->Args({100, 300})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
