// Redrawing a whole 1024 x 854 RGB565 screen: a page holding one full-screen
// RGB565 image, painted through the graph plug-in into the frame buffer and
// composed for the window, beside its floor in the same run, one memcpy of the
// frame's bytes. The composition of the screen with its border (copied pixels)
// is measured too.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "pageimage.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 854;

// An install folder with a model of that size beside the built graph plug-in.
struct BenchScreen {
  BenchScreen() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    QDir root(dir.path());
    root.mkdir(QStringLiteral("models"));
    QFile model(QStringLiteral(PROJ_BIN_DIR "/models/vrk101t.xml"));
    model.open(QIODevice::ReadOnly);
    QByteArray xml = model.readAll();
    xml.replace("VRK101T", "VRKBENCH").replace("<VertRes>600</VertRes>", "<VertRes>854</VertRes>");
    QFile out(root.filePath(QStringLiteral("models/bench.xml")));
    out.open(QIODevice::WriteOnly);
    out.write(xml);
    out.close();
    QFile::link(QStringLiteral(PROJ_BIN_DIR "/graph.so"), root.filePath(QStringLiteral("graph.so")));

    TestPageImage page;
    page.pages = {{PRJ_PAGE_PAGE, 0}};
    page.pages[0].ctrls = {page.Ctrl(PRJ_CTRL_IMAGE, 1, 0, 0, kScreenW, kScreenH, page.Add(PRJ_IMAGE_REF{1, 0, 0, 1}))};
    TestImageFile file;
    file.target = QStringLiteral("VRKBENCH");
    file.resources[PRJ_RES_MAIN] = page.Build();
    file.resources[PRJ_RES_IMAGE_TABLE] =
        TableSection(std::vector<PRJ_IMAGE>{{1, 1 << 4, kScreenW, kScreenH, kScreenW * kScreenH * 2, 0}});
    Bytes pixels(kScreenW * kScreenH * 2);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<BYTE>(i * 7 + (i >> 9));
    file.resources[PRJ_RES_IMAGE_DATA] = pixels;
    const QString path = file.Save(root.filePath(QStringLiteral("bench.vrkbin")));
    app = CAppData::Create(dir.path());
    screen = std::make_unique<CPageScreen>(*app, nullptr);
    app->Runtime().Load(path);
  }
  ~BenchScreen() {
    screen.reset();
    app.reset();
  }
  QTemporaryDir dir;
  std::unique_ptr<CAppData> app;
  std::unique_ptr<CPageScreen> screen;
};

void BM_ScreenRedraw(benchmark::State& state) {
  BenchScreen s;
  if (!s.screen->GetPage()) {
    state.SkipWithError("the page did not load");
    return;
  }
  QImage pixels;
  for (auto _ : state) {
    s.screen->Compose(s.screen->GetScreenRect(), pixels);
    benchmark::DoNotOptimize(pixels.constBits());
  }
}
void BM_ScreenRedrawWithBorder(benchmark::State& state) {
  BenchScreen s;
  if (!s.screen->GetPage()) {
    state.SkipWithError("the page did not load");
    return;
  }
  QImage pixels;
  const SIZE total = s.screen->GetTotalSize();
  for (auto _ : state) {
    s.screen->Compose({0, 0, total.cx, total.cy}, pixels);
    benchmark::DoNotOptimize(pixels.constBits());
  }
}
void BM_FloorMemcpyFrame(benchmark::State& state) {
  Bytes from(kScreenW * kScreenH * 2, 0x5A), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_ScreenRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenRedrawWithBorder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorMemcpyFrame)->Unit(benchmark::kMicrosecond);
