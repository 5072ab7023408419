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
#include "document/pagelist.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "document/shellservices.h"
#include "modelcore/graphics/dib.h"
#include "platform/msgbox.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "standinkinds.h"
#include "widgets/drawclock.h"
#include "widgets/drawclockprop.h"
#include "widgets/drawkeyboardinput.h"
#include "widgets/drawkeyboardinputprop.h"
#include "widgets/drawkeyboardlimits.h"
#include "widgets/drawkeyboardlimitsprop.h"
#include "widgets/drawtextdyn.h"
#include "widgets/drawtextdynprop.h"
#include "widgets/drawtextscrolling.h"
#include "widgets/drawtextscrollingprop.h"
#include "widgets/drawtextstc.h"
#include "widgets/drawtextstcprop.h"
#include "widgets/drawtimer1.h"
#include "widgets/drawtimer1prop.h"
#include "widgets/mytimeformats.h"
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

bool GrabPage(CPropPage& page, CDrawObj& obj, const QString& file) {
  page.resize(300, 420);
  page.Attach(&obj, DRAWOBJ_CHANGED_ALL);
  page.show();
  QApplication::processEvents();
  return page.grab().save(file);
}

// The register-bound kinds and the clock: a new widget (its placeholder) beside
// a configured one, on a page so that registers and languages resolve.
struct BoundKind {
  const char* name;
  std::function<CDrawObj*()> make;
  std::function<void(CDrawObj&)> setup;
  std::function<CPropPage*()> page;
};

// Registers the bound kinds show: a U16 of 7 and a text of "Hello 你好".
bool AddShotRegisters(CProject& project, int& u16, int& text) {
  IProjRegLib* lib = project.GetRegLib();
  if (!lib) return false;
  u16 = 0x3F00;
  text = 0x3F01;
  CVelObjPtr<IProjReg> a, b;
  return SUCCEEDED(lib->CreateReg(&a)) && SUCCEEDED(a->SetAddr(u16)) && SUCCEEDED(a->SetTypeU16(7, 0, 65535)) &&
         SUCCEEDED(lib->AddReg(a.get())) && SUCCEEDED(lib->CreateReg(&b)) && SUCCEEDED(b->SetAddr(text)) &&
         SUCCEEDED(b->SetTypeStr(QStringLiteral("Hello 你好"), 32, 0x0804)) && SUCCEEDED(lib->AddReg(b.get()));
}

bool ShootBound(CProject& project, const BoundKind& kind, const QString& out) {
  CPageObj* page = project.GetPageMgr().GetList(PAGE_KIND_PAGE)->GetAt(0);
  if (!page) return false;
  CProjDIB dib;
  if (!dib.CreateObject(kPixelFormat32bppARGB, kCell * 2, kCellHeight)) return false;
  dib.GetImage().fill(0xFFFFFFFF);
  CVelObjPtr<IProjGraph> graph;
  if (project.GetGraphLib()->CreateGraph(&graph) != S_OK ||
      graph->Attach(kPixelFormat32bppARGB, dib.GetWidth(), dib.GetHeight(), dib.GetStride(), dib.GetBits()) != S_OK)
    return false;
  CDrawObj* shown = nullptr;
  for (int i = 0; i < 2; ++i) {
    CDrawObj* obj = kind.make();
    if (!page->AddObj(obj)) return false;  // the page owns it
    obj->MoveTo(10 + kCell * i, 5);
    obj->SetSize(kBoxWidth, kBoxHeight);
    if (auto* text = dynamic_cast<CDrawTextBase*>(obj)) {
      text->SetFont(1);
      text->SetMarginH(4);
      text->SetMarginV(4);
    }
    if (i == 1) kind.setup(*obj);
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    obj->Draw(ctx);
    ctx.Painter()->setPen(Qt::black);
    ctx.Painter()->drawText(10 + kCell * i, kCellHeight - 8, i ? QStringLiteral("configured") : QStringLiteral("new"));
    shown = obj;
  }
  const QString name = QString::fromLatin1(kind.name);
  std::unique_ptr<CPropPage> prop(kind.page());
  return dib.GetImage().convertToFormat(QImage::Format_RGB32).save(QDir(out).filePath(name + QStringLiteral(".png"))) &&
         GrabPage(*prop, *shown, QDir(out).filePath(name + QStringLiteral("Prop.png")));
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
    int u16 = -1, text = -1;
    failures += !AddShotRegisters(project, u16, text);
    SetClockNow([] { return SYSTEMTIME{2026, 3, 4, 5, 14, 7, 9, 0}; });
    const BoundKind bound[] = {
        {"CDrawTextDyn", [] { return new CDrawTextDyn(0, 0); },
         [u16](CDrawObj& o) { static_cast<CDrawTextDyn&>(o).SetReg(u16); }, [] { return new CDrawTextDynProp; }},
        {"CDrawTextScrolling", [] { return new CDrawTextScrolling(0, 0); },
         [u16, text](CDrawObj& o) {
           auto& s = static_cast<CDrawTextScrolling&>(o);
           s.SetRegDistance(u16);
           s.SetRegText(text);
         },
         [] { return new CDrawTextScrollingProp; }},
        {"CDrawClock", [] { return new CDrawClock(0, 0); },
         [](CDrawObj& o) { static_cast<CDrawClock&>(o).SetText(QStringLiteral("%yyyy-%MM-%dd %dddd %HH:%mm:%ss")); },
         [] { return new CDrawClockProp; }},
        {"CDrawTimer1", [] { return new CDrawTimer1(0, 0); },
         [u16](CDrawObj& o) {
           auto& t = static_cast<CDrawTimer1&>(o);
           t.SetReg(u16);
           t.SetValue(QStringLiteral("5"));
         },
         [] { return new CDrawTimer1Prop; }},
    };
    for (const BoundKind& kind : bound) {
      SetLastColor(0xFF000000);
      failures += !ShootBound(project, kind, out);
    }
    SetClockNow({});
    project.ForceClose();
  }
  theApp.m_pAppData = nullptr;
  if (failures) std::fprintf(stderr, "widgetshots: %d picture(s) failed\n", failures);
  return failures ? 1 : 0;
}
