// Test helper: draws every built widget kind on a page in its main states into
// one PNG per kind, and grabs each kind's property page, for a person to look
// at. The project (the example's, say) is copied into a temporary folder first,
// so nothing of it changes.
//
//   widgetshots <project file> <output folder>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include "document/drawctx.h"
#include "document/project.h"
#include "document/shellservices.h"
#include "modelcore/graphics/dib.h"
#include "platform/msgbox.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "standinkinds.h"
#include "widgets/drawkeyboardinput.h"
#include "widgets/drawkeyboardinputprop.h"
#include "widgets/drawkeyboardlimits.h"
#include "widgets/drawkeyboardlimitsprop.h"
#include "widgets/drawpointer.h"
#include "widgets/drawpointerprop.h"
#include "widgets/drawprogress.h"
#include "widgets/drawprogressprop.h"
#include "widgets/drawslider.h"
#include "widgets/drawsliderprop.h"
#include "widgets/drawtextstc.h"
#include "widgets/drawtextstcprop.h"
#include "widgets/widgetkinds.h"

namespace {

constexpr int kCell = 300, kCellHeight = 90, kBoxWidth = 280, kBoxHeight = 60;

bool CopyFolder(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = to + file.mid(from.size());
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) return false;
  }
  return true;
}

// One state of a kind: a caption and how the widget is set up for it.
struct State {
  const char* caption;
  std::function<void(CDrawTextBase&)> setup;
};

std::vector<State> States(const QString& image) {
  return {
      {"placeholder", [](CDrawTextBase&) {}},
      {"text", [](CDrawTextBase& o) { o.SetText(QStringLiteral("Temp 25.5\n温度")); }},
      {"transparent",
       [](CDrawTextBase& o) {
         o.SetBkMode(0);
         o.SetText(QStringLiteral("transparent"));
       }},
      {"colour",
       [](CDrawTextBase& o) {
         o.SetBkMode(1);
         o.SetBkColor(0xFFFFE080);
         o.SetText(QStringLiteral("colour"));
       }},
      {"image",
       [image](CDrawTextBase& o) {
         o.SetBkMode(2);
         o.SetBkImage(image);
         o.SetColor(0xFFFFFFFF);
         o.SetText(QStringLiteral("image"));
       }},
      {"margins too large",
       [](CDrawTextBase& o) {
         o.SetMarginH(kBoxWidth);
         o.SetText(QStringLiteral("x"));
       }},
  };
}

// Every state of one kind side by side on a grey page, captions under them.
bool ShootKind(CProject& project, const std::function<CDrawTextBase*()>& make, const QString& image,
               const QString& file) {
  const std::vector<State> states = States(image);
  CProjDIB dib;
  if (!dib.CreateObject(kPixelFormat32bppARGB, kCell * static_cast<int>(states.size()), kCellHeight)) return false;
  dib.GetImage().fill(0xFFFFFFFF);
  CVelObjPtr<IProjGraph> graph;
  if (project.GetGraphLib()->CreateGraph(&graph) != S_OK ||
      graph->Attach(kPixelFormat32bppARGB, dib.GetWidth(), dib.GetHeight(), dib.GetStride(), dib.GetBits()) != S_OK)
    return false;
  for (size_t i = 0; i < states.size(); ++i) {
    std::unique_ptr<CDrawTextBase> obj(make());
    const int left = 10 + kCell * static_cast<int>(i);
    obj->MoveTo(left, 5);
    obj->SetSize(kBoxWidth, kBoxHeight);
    obj->SetFont(1);
    obj->SetMarginH(4);
    obj->SetMarginV(4);
    states[i].setup(*obj);
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    obj->Draw(ctx);
    QPainter* painter = ctx.Painter();
    painter->setPen(Qt::black);
    painter->drawText(left, kCellHeight - 8, QString::fromUtf8(states[i].caption));
  }
  // Inverted pixels (the dashed border) lose their alpha: show them opaque.
  return dib.GetImage().convertToFormat(QImage::Format_RGB32).save(file);
}

// The gauges and the slider: a numeric register of the project, and widgets
// in their states, each in a cell of its own with its caption.
struct GaugeState {
  const char* caption;
  std::function<CDrawObj*()> make;
};

CDrawObj* Sized(CDrawObj* obj, int width, int height) {
  obj->SetSize(width, height);
  return obj;
}

int AddShotRegister(CProject& project) {
  IProjRegLib* lib = project.GetRegLib();
  const int addr = lib ? lib->FindFreeAddr(0x0200, 0x0FFF, -1) : -1;
  CVelObjPtr<IProjReg> reg;
  if (addr < 0 || FAILED(lib->CreateReg(&reg)) || FAILED(reg->SetAddr(static_cast<UINT>(addr))) ||
      FAILED(reg->SetTypeU8(47, 0, 100)) || FAILED(lib->AddReg(reg.get())))
    return -1;
  return addr;
}

bool ShootGauges(CProject& project, const std::vector<GaugeState>& states, const QString& file) {
  constexpr int kGaugeCell = 260, kGaugeHeight = 260;
  CProjDIB dib;
  if (!dib.CreateObject(kPixelFormat32bppARGB, kGaugeCell * static_cast<int>(states.size()), kGaugeHeight))
    return false;
  dib.GetImage().fill(0xFFFFFFFF);
  CVelObjPtr<IProjGraph> graph;
  if (project.GetGraphLib()->CreateGraph(&graph) != S_OK ||
      graph->Attach(kPixelFormat32bppARGB, dib.GetWidth(), dib.GetHeight(), dib.GetStride(), dib.GetBits()) != S_OK)
    return false;
  for (size_t i = 0; i < states.size(); ++i) {
    std::unique_ptr<CDrawObj> obj(states[i].make());
    const int left = 10 + kGaugeCell * static_cast<int>(i);
    const RECT& r = obj->GetRect();
    obj->MoveTo(left + r.left, r.top);
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    obj->Draw(ctx);
    QPainter* painter = ctx.Painter();
    painter->setPen(Qt::black);
    painter->drawText(left, kGaugeHeight - 8, QString::fromUtf8(states[i].caption));
  }
  return dib.GetImage().convertToFormat(QImage::Format_RGB32).save(file);
}

int ShootGaugeKinds(CProject& project, const QString& dir, const QString& out) {
  const int reg = AddShotRegister(project);
  const QString thumb = QDir(dir).filePath(QStringLiteral("images/lamp.png"));
  const QString needle = QDir(dir).filePath(QStringLiteral("images/needle.png"));
  const auto slider = [=](BOOL horz, int ticks, BOOL numbers) {
    auto* s = new CDrawSlider(0, 40);
    s->SetHorz(horz);
    horz ? s->SetSize(220, 40) : s->SetSize(40, 180);
    s->SetRegPos(reg);
    s->SetSteps(10);
    s->SetBkColor(0xFFE0E8FF);
    s->SetTicksType(ticks);
    s->SetTicksShowNum(numbers);
    s->SetTicksFont(1);
    s->SetTicksDistance(2);
    s->SetThumbImage(thumb);
    if (!horz) s->MoveTo(60, 20);
    return s;
  };
  const auto progress = [=](int direction, bool tall) {
    auto* p = new CDrawProgress(0, 60);
    p->SetSize(tall ? 60 : 220, tall ? 160 : 30);
    p->SetReg(reg);
    p->SetDirection(direction);
    p->SetShowText(TRUE);
    p->SetTextFont(1);
    p->SetTextColor(0xFF000080);
    p->SetPercentMode(TRUE);
    p->SetShowPercent(TRUE);
    p->SetTextPos(direction == 0 ? CDrawProgress::kTextCenter : CDrawProgress::kTextFollow);
    return p;
  };
  const auto pointer = [=](bool withReg, bool withNeedle) {
    auto* p = new CDrawPointer(0, 10);
    p->SetSize(200, 200);
    if (withReg) p->SetReg(reg);
    if (withNeedle) {
      p->SetPointerImage(needle);
      IProjImage* image = p->GetPointerImage();
      const SIZE size = image ? image->GetImageSize() : SIZE{8, 80};
      p->SetPointerSize(size.cx, size.cy);
      p->SetPointerLocation(100, 100);
      p->SetPointerRotation(size.cx / 2, size.cy - size.cx / 2);
      p->SetMinAngle(-60 + 360);
    }
    return p;
  };
  int failures = 0;
  failures += !ShootGauges(project,
                           {{"placeholder", [] { return Sized(new CDrawSlider(0, 40), 220, 40); }},
                            {"no ticks", [=] { return slider(TRUE, 0, FALSE); }},
                            {"ticks above, numbers", [=] { return slider(TRUE, 1, TRUE); }},
                            {"both sides, numbers", [=] { return slider(TRUE, 3, TRUE); }},
                            {"vertical, numbers", [=] { return slider(FALSE, 3, TRUE); }}},
                           QDir(out).filePath(QStringLiteral("CDrawSlider.png")));
  failures += !ShootGauges(project,
                           {{"placeholder", [] { return Sized(new CDrawPointer(0, 10), 200, 200); }},
                            {"guide cross", [=] { return pointer(true, false); }},
                            {"needle at MinAngle", [=] { return pointer(true, true); }}},
                           QDir(out).filePath(QStringLiteral("CDrawPointer.png")));
  failures += !ShootGauges(project,
                           {{"placeholder", [] { return Sized(new CDrawProgress(0, 60), 220, 30); }},
                            {"left to right, centred", [=] { return progress(0, false); }},
                            {"right to left, following", [=] { return progress(1, false); }},
                            {"top to bottom", [=] { return progress(2, true); }},
                            {"bottom to top", [=] { return progress(3, true); }}},
                           QDir(out).filePath(QStringLiteral("CDrawProgress.png")));
  const struct {
    const char* name;
    std::function<CDrawObj*()> make;
    std::function<CPropPage*()> page;
  } pages[] = {
      {"CDrawSlider", [=] { return slider(TRUE, 3, TRUE); }, [] { return new CDrawSliderProp; }},
      {"CDrawPointer", [=] { return pointer(true, true); }, [] { return new CDrawPointerProp; }},
      {"CDrawProgress", [=] { return progress(1, false); }, [] { return new CDrawProgressProp; }},
  };
  for (const auto& kind : pages) {
    std::unique_ptr<CDrawObj> obj(kind.make());
    std::unique_ptr<CPropPage> page(kind.page());
    page->resize(300, 640);
    page->Attach(obj.get(), DRAWOBJ_CHANGED_ALL);
    page->show();
    QApplication::processEvents();
    failures += !page->grab().save(QDir(out).filePath(QString::fromLatin1(kind.name) + QStringLiteral("Prop.png")));
  }
  return failures;
}

bool GrabPage(CPropPage& page, CDrawObj& obj, const QString& file) {
  page.resize(300, 420);
  page.Attach(&obj, DRAWOBJ_CHANGED_ALL);
  page.show();
  QApplication::processEvents();
  return page.grab().save(file);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: widgetshots <project file> <output folder>\n");
    return 2;
  }
  const QFileInfo source(QString::fromLocal8Bit(argv[1]));
  const QString out = QString::fromLocal8Bit(argv[2]);
  QTemporaryDir copy;
  if (!copy.isValid() || !CopyFolder(source.absolutePath(), copy.path()) || !QDir().mkpath(out)) {
    std::fprintf(stderr, "widgetshots: cannot copy the project or make the output folder\n");
    return 1;
  }
  SetProgramStringTable(&kDesignerStrings);
  const QString bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
  CAppData data;
  CreateMsgBoxObject(&data.m_reporter);
  CreateDevLibObject(&data.m_devLib);
  CreateSysPathObject(&data.m_sysPath);
  if (!data.m_devLib || FAILED(data.m_devLib->Load(bin + QStringLiteral("/models"))) ||
      FAILED(data.m_sysPath->SetRoot(bin)))
    return 1;
  data.m_project = std::make_shared<CProject>();
  theApp.m_pAppData = &data;
  SetMsgBoxPresenter([](const QString& text, UINT) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    return IDOK;
  });
  // Kinds not built yet stand in, so that any project loads.
  RegisterStandInKinds();
  RegisterWidgetKinds();
  g_bShowTextBorder = TRUE;
  CProject& project = *data.m_project;
  int failures = 0;
  if (!project.OpenPath(copy.filePath(source.fileName()))) {
    failures = 1;
  } else {
    const QString image = copy.filePath(QStringLiteral("images/button.png"));
    const struct {
      const char* name;
      std::function<CDrawTextBase*()> make;
      std::function<CPropPage*()> page;
    } kinds[] = {
        {"CDrawTextStc", [] { return new CDrawTextStc(0, 0); }, [] { return new CDrawTextStcProp; }},
        {"CDrawKeyboardInput", [] { return new CDrawKeyboardInput(0, 0); }, [] { return new CDrawKeyboardInputProp; }},
        {"CDrawKeyboardLimits", [] { return new CDrawKeyboardLimits(0, 0); },
         [] { return new CDrawKeyboardLimitsProp; }},
    };
    for (const auto& kind : kinds) {
      SetLastColor(0xFF000000);
      const QString name = QString::fromLatin1(kind.name);
      failures += !ShootKind(project, kind.make, image, QDir(out).filePath(name + QStringLiteral(".png")));
      SetLastColor(0xFF000000);
      std::unique_ptr<CDrawTextBase> obj(kind.make());
      obj->SetSize(kBoxWidth, kBoxHeight);
      obj->SetFont(1);
      obj->SetBkMode(2);
      obj->SetBkImage(image);
      std::unique_ptr<CPropPage> page(kind.page());
      failures += !GrabPage(*page, *obj, QDir(out).filePath(name + QStringLiteral("Prop.png")));
    }
    failures += ShootGaugeKinds(project, copy.path(), out);
    project.ForceClose();
  }
  theApp.m_pAppData = nullptr;
  if (failures) std::fprintf(stderr, "widgetshots: %d picture(s) failed\n", failures);
  return failures ? 1 : 0;
}
