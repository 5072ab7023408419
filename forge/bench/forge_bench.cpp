// Speed of compiling: whole builds through builder of generated projects of
// growing size, each beside a floor measured in the same run (parsing the same
// project file with pugixml and the MD5 of a buffer the size of the image), and
// the register table alone in-process. At the end a summary gives each build
// with the fixed start-up (the build of an empty project) subtracted and the
// growth for every x4 of pages and widgets. Run by hand, not a test.
#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <pugixml.hpp>
#include <vector>

#include <QProcess>

#include "benchbuild.h"
#include "build/builderext.h"
#include "build/mainpack.h"
#include "build/regmgr.h"
#include "build/regowner.h"
#include "everykindproject.h"
#include "forge_strings.h"
#include "largeproject.h"
#include "modelcore/core/objdll.h"
#include "modelcore/project/persistbase.h"
#include "platform/strtable.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidgetsPerPage = 50;
constexpr int kRegsPerPage = 4;

template <class F>
double Seconds(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The machine may be shared: the summary takes the median of each figure.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// Median seconds of the last run of each benchmark and argument, for the summary.
struct Figure {
  double build = 0;
  double floor = 0;
};
std::map<long, Figure>& BuildFigures() {
  static std::map<long, Figure> figures;
  return figures;
}
std::map<long, double>& RegisterFigures() {
  static std::map<long, double> figures;
  return figures;
}

// A build of `pages` pages (every tenth a menu) of 50 shape widgets and four
// registers per page; 0 is the empty project whose build is the fixed start-up.
void BM_BuildProject(benchmark::State& state) {
  const int pages = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString project =
      LargeProject::Write(dir.filePath(QStringLiteral("p")), pages, kWidgetsPerPage, pages * kRegsPerPage);
  const QString image = dir.filePath(QStringLiteral("p/output/large.vrkbin"));
  if (project.isEmpty() || !Build(project)) {
    state.SkipWithError("the project could not be made or built");
    return;
  }
  const qsizetype imageSize = QFileInfo(image).size();
  const QByteArray output(imageSize, '\x5A');
  std::vector<double> builds, floors;
  for (auto _ : state) {
    floors.push_back(Seconds([&] {
      const QByteArray xml = ReadFile(project);
      pugi::xml_document doc;
      benchmark::DoNotOptimize(doc.load_buffer(xml.constData(), static_cast<size_t>(xml.size())));
      benchmark::DoNotOptimize(QCryptographicHash::hash(output, QCryptographicHash::Md5));
    }));
    bool ok = true;
    const double t = Seconds([&] { ok = Build(project); });
    if (!ok) {
      state.SkipWithError("the build failed");
      return;
    }
    builds.push_back(t);
    state.SetIterationTime(t);
  }
  const Figure f{Median(builds), Median(floors)};
  state.counters["median_ms"] = f.build * 1e3;
  state.counters["floor_ms"] = f.floor * 1e3;
  state.counters["x_floor"] = f.build / f.floor;
  state.SetLabel(std::to_string(imageSize) + " bytes, " + std::to_string(ReadFile(project).size()) + " bytes of XML");
  BuildFigures()[pages] = f;
}
BENCHMARK(BM_BuildProject)
    ->Arg(0)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->UseManualTime()
    ->MinTime(1.0)
    ->Unit(benchmark::kMillisecond);

// 200 pages of 50 widgets of every page kind and 500 pictures, beside the floor
// of encoding every picture with cjpeg and taking the MD5 of the compiled image
// with md5sum.
void BM_BuildEveryKind(benchmark::State& state) {
  constexpr int kPages = 200, kImages = 500, kQuality = 85;
  QTemporaryDir dir;
  CProjObjDll<IProjImageLib> images;
  if (FAILED(images.Load<PFN_CreateImageLibObject>(QStringLiteral(PROJ_BIN_DIR "/image.so"), "CreateImageLibObject"))) {
    state.SkipWithError("no image library");
    return;
  }
  CPersistBase::SetImageLib(images.GetInterface());
  QStringList pictures;
  const QString project = EveryKindProject::Write(images.GetInterface(), dir.filePath(QStringLiteral("p")), kPages,
                                                  kWidgetsPerPage, kImages, pictures);
  CPersistBase::SetImageLib(nullptr);
  const QString image = dir.filePath(QStringLiteral("p/output/everykind.vrkbin"));
  if (project.isEmpty() || !Build(project)) {
    state.SkipWithError("the project could not be made or built");
    return;
  }
  const QString scratch = dir.filePath(QStringLiteral("floor.jpg"));
  std::vector<double> builds, floors;
  for (auto _ : state) {
    bool ok = true;
    floors.push_back(Seconds([&] {
      for (const QString& p : pictures)
        ok = ok && Run(QStringLiteral("cjpeg"),
                       {QStringLiteral("-quality"), QString::number(kQuality), QStringLiteral("-outfile"), scratch, p});
      ok = ok && Run(QStringLiteral("md5sum"), {image});
    }));
    const double t = Seconds([&] { ok = ok && Build(project); });
    if (!ok) {
      state.SkipWithError("the build, cjpeg or md5sum failed");
      return;
    }
    builds.push_back(t);
    state.SetIterationTime(t);
  }
  state.counters["median_ms"] = Median(builds) * 1e3;
  state.counters["floor_ms"] = Median(floors) * 1e3;
  state.counters["x_floor"] = Median(builds) / Median(floors);
  state.SetLabel(std::to_string(pictures.size()) + " pictures, " + std::to_string(QFileInfo(image).size()) + " bytes");
}
BENCHMARK(BM_BuildEveryKind)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A widget that uses registers.
class CUser final : public ProjBuild::CRegUser {
 public:
  CUser(int page, int ctrl) : m_page(page), m_ctrl(ctrl) {}
  int GetRegUserPageId() const override { return m_page; }
  int GetRegUserCtrlIndex() const override { return m_ctrl; }
  ProjBuild::CRegOwner owner{this};

 private:
  int m_page, m_ctrl;
};

// Emitting, merging and relinking `n` registers, each used by four widgets of
// 64 pages.
void BM_RegisterTable(benchmark::State& state) {
  const CStringTableScope strings(&kForgeStrings);
  CVelStrFormat format;
  ProjBuild::g_build.format = &format;
  std::deque<CUser> users;
  for (int page = 0; page < 64; ++page)
    for (int ctrl = 0; ctrl < 16; ++ctrl) users.emplace_back(page, ctrl);
  ProjBuild::CRegMgr regs;
  if (FAILED(regs.LoadPlugin(QStringLiteral(PROJ_BIN_DIR "/varbank.so")))) {
    state.SkipWithError("no register library");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    CVelObjPtr<IProjReg> r;
    regs->CreateReg(&r);
    r->SetAddr(static_cast<UINT>(n - 1 - i));
    if (i % 3 == 0)
      r->SetTypeStr(QStringLiteral("初始文本"), 32, 0x0804);
    else
      r->SetTypeU16(1, 0, 100);
    for (int k = 0; k < 4; ++k) r->AddOwner(&users[static_cast<size_t>((i * 7 + k * 131) % users.size())].owner);
    regs->AddReg(r.get());
  }
  std::vector<double> times;
  for (auto _ : state) {
    times.push_back(Seconds([&] {
      CMainPack pack;
      for (int page = 0; page < 64; ++page) {
        PRJ_PAGE p{};
        p.id = static_cast<uint16_t>(page);
        pack.Plain(CMainPack::kPageArea).Add(&p, sizeof p);
      }
      regs.Emit(pack);
      pack.Merge();
      pack.RelinkRegisters();
      benchmark::DoNotOptimize(pack.MainData().GetData());
    }));
  }
  regs.Unload();
  ProjBuild::g_build.format = nullptr;
  state.SetItemsProcessed(state.iterations() * n);
  RegisterFigures()[n] = Median(times);
  state.counters["median_us"] = Median(times) * 1e6;
}
BENCHMARK(BM_RegisterTable)->Arg(256)->Arg(4096)->Unit(benchmark::kMicrosecond);

void PrintSummary() {
  const auto& builds = BuildFigures();
  if (const auto empty = builds.find(0); empty != builds.end()) {
    const double startUp = empty->second.build;
    std::printf("\nWhole builds (medians), fixed start-up %.1f ms subtracted:\n", startUp * 1e3);
    std::printf("%8s %10s %10s %10s %9s %11s %8s\n", "pages", "build ms", "net ms", "floor ms", "x floor",
                "net x floor", "growth");
    double last = 0;
    for (const auto& [pages, f] : builds) {
      if (pages == 0) continue;
      const double net = f.build - startUp;
      std::printf("%8ld %10.1f %10.1f %10.1f %9.2f %11.2f", pages, f.build * 1e3, net * 1e3, f.floor * 1e3,
                  f.build / f.floor, net / f.floor);
      if (last > 0)
        std::printf(" %7.2fx\n", net / last);
      else
        std::printf(" %8s\n", "-");
      last = net;
    }
  }
  const auto& regs = RegisterFigures();
  if (regs.size() >= 2) {
    const auto& [few, a] = *regs.begin();
    const auto& [many, b] = *regs.rbegin();
    std::printf("\nRegister table (medians): %ldx the registers took %.2fx the time\n", many / few, b / a);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // builder's offscreen platform wants a runtime folder; without one every build
  // prints a warning between the figures.
  QTemporaryDir runtime;
  if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid() &&
      QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintSummary();
  PrintFramesSummary();
  return 0;
}
