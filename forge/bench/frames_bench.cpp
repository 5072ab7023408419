// Memory of compiling a needle gauge: an opaque needle over the whole 800 x 480
// page, turned in steps of 8, 2 and 0.5 degrees (45, 180 and 720 frames of up
// to 2.3 MB each), built through builder. Each build reports builder's peak
// resident size beside the floor measured in the same run, the build of the same
// project without the gauge; the summary gives how the peak above the floor
// grows for every x4 of frames, against the image's own growth. Run by hand,
// not a test.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>

#include "benchbuild.h"

namespace {

struct FramePeak {
  double mib = 0;
  double floorMib = 0;
  qint64 imageBytes = 0;
};
std::map<long, FramePeak>& FramePeaks() {
  static std::map<long, FramePeak> peaks;
  return peaks;
}

// A VRK070T project of one page whose gauge, when `frames` is not 0, covers the
// page with a needle of 799 x 479 turned through a whole circle in `frames` steps.
QString MakeGaugeProject(const QTemporaryDir& dir, int frames) {
  const QDir root(dir.path());
  for (const char* sub : {"config", "output", "fonts", "images"}) root.mkpath(QString::fromLatin1(sub));
  QImage needle(16, 16, QImage::Format_ARGB32);
  needle.fill(qRgb(200, 30, 30));
  if (!needle.save(root.filePath(QStringLiteral("images/NEEDLE.PNG")))) return {};
  QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><Project Target=\"VRK070T\" VerMajor=\"3\" VerMinor=\"1\">"
      "<Settings><Rotation>0</Rotation><Name>frames</Name><StartupPage>-1</StartupPage></Settings>"
      "<Pages><Page><Prop><ID>0</ID><Bk><Color>FFDDEBF7</Color></Bk></Prop><Items>";
  if (frames > 0)
    xml +=
        "<Item Type=\"Pointer\"><ID>1</ID><X>0</X><Y>0</Y><Width>800</Width><Height>480</Height><Reg>0</Reg>"
        "<PointerWidth>799</PointerWidth><PointerHeight>479</PointerHeight>"
        "<PointerLocationX>400</PointerLocationX><PointerLocationY>240</PointerLocationY>"
        "<PointerRotationX>400</PointerRotationX><PointerRotationY>240</PointerRotationY><Step>" +
        QByteArray::number(360.0 / frames) +
        "</Step><MinAngle>0</MinAngle><MaxAngle>0</MaxAngle>"
        "<PointerImage><ID>9020</ID><Checked>1</Checked><Src>NEEDLE.PNG</Src></PointerImage></Item>";
  xml +=
      "</Items></Page></Pages><Regs><Reg><Addr>0</Addr><Readable>1</Readable><Writable>1</Writable>"
      "<Notify>1</Notify><Type>U16</Type><Min>0</Min><Max>1000</Max><Ini>0</Ini></Reg></Regs></Project>";
  const QString project = root.filePath(QStringLiteral("frames.vrkprj"));
  QFile f(project);
  if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size()) return {};
  return project;
}

void BM_NeedleFrames(benchmark::State& state) {
  const int frames = static_cast<int>(state.range(0));
  QTemporaryDir gaugeDir, floorDir;
  const QString gauge = MakeGaugeProject(gaugeDir, frames);
  const QString floor = MakeGaugeProject(floorDir, 0);
  if (gauge.isEmpty() || floor.isEmpty()) {
    state.SkipWithError("the projects could not be made");
    return;
  }
  long peak = 0, floorPeak = 0;
  for (auto _ : state) {
    long kib = 0, floorKib = 0;
    if (!Build(floor, &floorKib) || !Build(gauge, &kib)) {
      state.SkipWithError("a build failed");
      return;
    }
    peak = std::max(peak, kib);
    floorPeak = std::max(floorPeak, floorKib);
  }
  FramePeak& p = FramePeaks()[frames];
  p.mib = static_cast<double>(peak) / 1024;
  p.floorMib = static_cast<double>(floorPeak) / 1024;
  p.imageBytes = QFileInfo(QDir(gaugeDir.path()).filePath(QStringLiteral("output/frames.vrkbin"))).size();
  state.counters["peak_MiB"] = p.mib;
  state.counters["floor_MiB"] = p.floorMib;
  state.counters["net_MiB"] = p.mib - p.floorMib;
  state.counters["image_MiB"] = static_cast<double>(p.imageBytes) / (1024 * 1024);
  state.SetLabel(std::to_string(frames) + " frames");
}
BENCHMARK(BM_NeedleFrames)->Arg(45)->Arg(180)->Arg(720)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

void PrintFramesSummary() {
  const auto& peaks = FramePeaks();
  if (peaks.empty()) return;
  std::printf("\nNeedle frames: builder's peak resident size above the floor (the build without the gauge)\n");
  std::printf("%8s %10s %10s %10s %12s %10s %10s\n", "frames", "peak MiB", "floor MiB", "net MiB", "image MiB", "net x",
              "image x");
  const FramePeak* last = nullptr;
  for (const auto& [frames, p] : peaks) {
    const double net = p.mib - p.floorMib;
    const double image = static_cast<double>(p.imageBytes) / (1024 * 1024);
    std::printf("%8ld %10.1f %10.1f %10.1f %12.1f", frames, p.mib, p.floorMib, net, image);
    if (last) {
      const double lastNet = last->mib - last->floorMib;
      std::printf(" %9.2fx %9.2fx\n", lastNet > 0 ? net / lastNet : 0.0,
                  static_cast<double>(p.imageBytes) / static_cast<double>(last->imageBytes));
    } else {
      std::printf(" %10s %10s\n", "-", "-");
    }
    last = &p;
  }
}
