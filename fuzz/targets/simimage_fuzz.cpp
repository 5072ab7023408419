// The simulator's loading of a compiled image, over image cases (imagecase.h)
// written through the container writer: the device model, graph plug-in, fonts,
// images, main data, registers and pages of CProjRuntime. A loaded image then
// runs a little as on the screen: the start page and up to three more shown,
// each touched at five points, ticked and composed; then the image is unloaded.
#include "fuzzsupport.h"
#include "imagecase.h"
#include "platform/msgbox.h"
#include "simcore/appdata.h"
#include "simcore/pagemgr.h"
#include "simcore/pagescreen.h"
#include "simcore/simstrings.h"

namespace {

class NoWindow : public IScreenWindow {
 public:
  void InvalidateRect(const RECT&, bool) override {}
  void UpdateNow() override {}
  void SetScrollSize(SIZE) override {}
  void SetActive(bool) override {}
};

struct Simulator {
  Simulator() {
    SetProgramStringTable(&SimStringTable());
    SetMsgBoxPresenter([](const QString&, UINT) { return IDOK; });
    app = CAppData::Create(QStringLiteral(PROJ_BIN_DIR));
    if (!app) std::abort();
    screen = std::make_unique<CPageScreen>(*app, &window);
  }
  std::unique_ptr<CAppData> app;
  NoWindow window;
  std::unique_ptr<CPageScreen> screen;  // follows the image's events
};

Simulator* g_sim;

// What a user does on the shown page: a touch at the centre and at the middle of
// each quarter (with a move), the ticks of both timers, then the whole window
// composed.
void Exercise(CPageScreen& screen) {
  const SIZE total = screen.GetTotalSize();
  screen.Layout(total);
  const RECT& s = screen.GetScreenRect();
  const LONG w = s.right - s.left, h = s.bottom - s.top;
  const POINT points[] = {{s.left + w / 2, s.top + h / 2},
                          {s.left + w / 4, s.top + h / 4},
                          {s.left + 3 * w / 4, s.top + h / 4},
                          {s.left + w / 4, s.top + 3 * h / 4},
                          {s.left + 3 * w / 4, s.top + 3 * h / 4}};
  for (const POINT& p : points) {
    screen.OnMouseDown(p);
    screen.OnMouseMove({p.x + 3, p.y + 2});
    screen.OnMouseUp({p.x + 3, p.y + 2});
  }
  screen.OnTimer(0);
  screen.OnTimer(1);
  QImage pixels;
  screen.Compose({0, 0, total.cx, total.cy}, pixels);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnsureApp();
  fuzz::KeepLoaded({"graph.so"});
  g_sim = new Simulator;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = fuzz::Scratch().FilePath(QStringLiteral("image.vrkbin"));
  if (!fuzz::WriteImageCase(data, size, path)) return 0;
  CProjRuntime& runtime = g_sim->app->Runtime();
  runtime.Load(path);
  if (runtime.IsLoaded()) {
    // The start page first, as loading showed it, then the first pages in turn.
    Exercise(*g_sim->screen);
    CPageMgr& pages = runtime.GetPages();
    for (int i = 0; i < std::min(pages.GetPages().GetCount(), 3); ++i) {
      CPageObj* page = pages.GetPages().GetAt(i);
      if (page == g_sim->screen->GetPage()) continue;
      pages.ShowPage(page);
      Exercise(*g_sim->screen);
    }
  }
  runtime.Unload();
  return 0;
}
