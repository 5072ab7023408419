// The page editor where users wait, each figure beside a floor measured in the
// same run: opening a generated 200-page project beside parsing the same file
// with pugixml alone; repainting a page of 255 widgets beside filling the
// page's pixels once; repainting one widget's tracker area beside that full
// repaint. The widgets are the stand-in kinds, which draw the placeholder.
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "document/drawobjview.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "largeproject.h"
#include "platform/msgbox.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "standinkinds.h"
#include "testapp.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPages = 200;
constexpr int kWidgetsPerPage = 50;
constexpr int kFullPage = 255;

template <class F>
double Seconds(F&& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The machine may be shared: each figure is the median of its samples.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// The designer's application data over the built install folder, with the
// stand-in kinds as the widget creators; message boxes answer OK.
class BenchDesigner {
 public:
  BenchDesigner() {
    TestApp();
    SetProgramStringTable(&kDesignerStrings);
    SetMsgBoxPresenter([](const QString&, UINT) { return IDOK; });
    RegisterStandInKinds();
    ok = SUCCEEDED(CreateMsgBoxObject(&m_data.m_reporter)) && SUCCEEDED(CreateDevLibObject(&m_data.m_devLib)) &&
         SUCCEEDED(m_data.m_devLib->Load(QStringLiteral(PROJ_BIN_DIR "/models"))) &&
         SUCCEEDED(CreateSysPathObject(&m_data.m_sysPath)) &&
         SUCCEEDED(m_data.m_sysPath->SetRoot(QStringLiteral(PROJ_BIN_DIR)));
    m_data.m_project = std::make_shared<CProject>();
    theApp.m_pAppData = &m_data;
    project = LargeProject::Write(m_dir.filePath(QStringLiteral("p")), kPages, kWidgetsPerPage, kPages * 4);
    ok = ok && !project.isEmpty();
  }
  ~BenchDesigner() {
    m_data.m_project->ForceClose();
    theApp.m_pAppData = nullptr;
  }
  CProject& Project() { return *m_data.m_project; }

  bool ok = false;
  QString project;

 private:
  QTemporaryDir m_dir;
  CAppData m_data;
};

BenchDesigner& Designer() {
  static BenchDesigner designer;
  return designer;
}

void BM_OpenProject(benchmark::State& state) {
  BenchDesigner& d = Designer();
  if (!d.ok) {
    state.SkipWithError("the project could not be made");
    return;
  }
  std::vector<double> opens, floors;
  for (auto _ : state) {
    floors.push_back(Seconds([&] {
      pugi::xml_document doc;
      benchmark::DoNotOptimize(doc.load_file(QFile::encodeName(d.project).constData()));
    }));
    bool loaded = false;
    const double t = Seconds([&] { loaded = d.Project().Load(d.project); });
    d.Project().ForceClose();
    if (!loaded) {
      state.SkipWithError("the project did not open");
      return;
    }
    opens.push_back(t);
    state.SetIterationTime(t);
  }
  state.counters["median_ms"] = Median(opens) * 1e3;
  state.counters["floor_ms"] = Median(floors) * 1e3;
  state.counters["x_floor"] = Median(opens) / Median(floors);  // at most 30
}
BENCHMARK(BM_OpenProject)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A full page of stand-in widgets shown in a view that holds the whole page.
struct FullPageView {
  explicit FullPageView(BenchDesigner& designer) : d(designer) {
    ok = d.Project().Load(d.project);
    if (!ok) return;
    page = d.Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->GetAt(0);
    ok = page != nullptr;
    for (int k = page ? page->GetObjCount() : kFullPage; ok && k < kFullPage; ++k) {
      auto* obj = new CStandInObj(2 + k % 31, (k * 37) % 700, (k * 53) % 400, k % 2);
      ok = page->AddObj(obj);
    }
    view.resize(900, 600);
    view.show();
    view.SetPage(page);
    // The first paint grows the back buffer.
    QImage first(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    view.viewport()->render(&first);
  }
  // The view lets go of the page before the project closes.
  ~FullPageView() {
    view.SetPage(nullptr);
    d.Project().ForceClose();
  }
  QRect PageRect(const RECT& r) const {
    const QPoint o = view.GetPageOrigin();
    return QRect(r.left + o.x(), r.top + o.y(), r.right - r.left, r.bottom - r.top);
  }
  BenchDesigner& d;
  bool ok = false;
  CPageObj* page = nullptr;
  CDrawObjView view;
};

void BM_RepaintPage(benchmark::State& state) {
  BenchDesigner& d = Designer();
  FullPageView v(d);
  if (!d.ok || !v.ok || v.page->GetObjCount() != kFullPage) {
    state.SkipWithError("no page of 255 widgets");
    return;
  }
  const SIZE screen = v.page->GetScreenSize();
  const QRect whole = v.PageRect({0, 0, screen.cx, screen.cy});
  CDrawObj* one = v.page->GetObjAt(v.page->GetObjCount() / 2);
  RECT tracker;
  one->GetTrackerRect(&tracker);
  const QRect area = v.PageRect(tracker);
  QImage pixels(screen.cx, screen.cy, QImage::Format_RGB16);
  // The view paints (its paint event, as for an update of that area) into an
  // image of the window's size.
  QImage window(v.view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  const auto repaint = [&](const QRect& area) { v.view.viewport()->render(&window, area.topLeft(), QRegion(area)); };
  std::vector<double> fulls, floors, trackers;
  for (auto _ : state) {
    floors.push_back(Seconds([&] {
      pixels.fill(static_cast<uint>(fulls.size()));
      benchmark::DoNotOptimize(pixels.constBits());
    }));
    const double t = Seconds([&] { repaint(whole); });
    trackers.push_back(Seconds([&] { repaint(area); }));
    fulls.push_back(t);
    state.SetIterationTime(t);
  }
  state.counters["median_ms"] = Median(fulls) * 1e3;
  state.counters["floor_ms"] = Median(floors) * 1e3;
  state.counters["x_floor"] = Median(fulls) / Median(floors);  // at most 100
  state.counters["tracker_ms"] = Median(trackers) * 1e3;
  state.counters["tracker_x_full"] = Median(trackers) / Median(fulls);  // at most 0.1
}
BENCHMARK(BM_RepaintPage)->UseManualTime()->MinTime(1.0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
