// designergrab: runs the designer's windows offscreen (Fusion style, the
// shipped CJK font, Qt's Chinese texts, settings in a temporary folder) and
// writes PNGs of them: the main window without a project, with a copy of the
// demo project open, after compiling it (the build log), with the find log, with
// the demo's first page shown and with a user image added to the copy shown; the
// project menu; the pointer editor on a pointer gauge with a needle placed on
// the copy's first page; the user-image renumbering dialog; the settings dialog
// of a trend chart placed on that page; and the contact window.
// Fails when a picture is missing or of one colour.
//   designergrab <folder> <demo project folder>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <cstdio>

#include "document/designerevents.h"
#include "document/pagelist.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "document/userimagelist.h"
#include "platform/msgbox.h"
#include "platform/qttranslation.h"
#include "shellbase/app.h"
#include "shellbase/shellutil.h"
#include "shellframe/appframe.h"
#include "shellframe/cmdids.h"
#include "shellframe/dlgabout.h"
#include "shellkinddialogs/dlgpointer.h"
#include "shellkinddialogs/dlgtrendchart.h"
#include "shelllists/userimageid.h"
#include "shelllogs/findlogpane.h"
#include "shelllogs/findlogwnd.h"
#include "standinkinds.h"
#include "uilib/wuxlistctrl.h"
#include "widgets/drawpointer.h"
#include "widgets/drawtrendchart.h"

namespace {

// Hidden files too: they keep the project's empty folders ("output").
bool CopyFolder(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target)) return false;
  }
  return true;
}

// A picture that exists and holds more than one colour.
bool CheckPicture(const QString& path) {
  const QImage image(path);
  if (image.isNull()) return false;
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first) return true;
  return false;
}

// A pointer gauge over the right half of the page with a red needle of
// 60 x 10 turning about a point 8 pixels into it; the page owns it.
CDrawPointer* PlacePointer(CPageObj& page, const QDir& folder) {
  QImage needle(60, 10, QImage::Format_ARGB32);
  needle.fill(0xFFD02020);
  const QString path = folder.filePath(QStringLiteral("needle.png"));
  if (!needle.save(path)) return nullptr;
  auto* pointer = new CDrawPointer(520, 110);
  pointer->SetRect(RECT{520, 110, 680, 250});
  if (!page.AddObj(pointer)) return nullptr;
  pointer->SetPointerImage(path);
  pointer->SetPointerSize(60, 10);
  pointer->SetPointerRotation(8, 5);
  pointer->SetPointerLocation(80, 70);
  pointer->SetMinAngle(30);
  pointer->SetMaxAngle(150);
  return pointer;
}

// `ok`, saying on the error stream which step failed, so that a failed run names it.
bool Step(bool ok, const char* step) {
  if (!ok) std::fprintf(stderr, "designergrab: FAILED %s\n", step);
  return ok;
}

bool Grab(QWidget& window, const QDir& folder, const QString& name) {
  window.show();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  const QString path = folder.filePath(name + QStringLiteral(".png"));
  const bool ok = window.grab().save(path) && CheckPicture(path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
  return ok;
}

// A trend chart with three channels placed on the page, and its settings
// dialog with the middle channel selected.
bool GrabTrendChartDialog(CPageObj& page, QWidget& frame, const QDir& folder) {
  auto* chart = new CDrawTrendChart(40, 300);
  if (!Step(page.AddObj(chart), "placing a trend chart")) return false;
  for (DWORD colour : {0xFFFF0000u, 0xFF00A000u, 0xFF0000FFu})
    chart->Channels().GetAt(chart->Channels().AddChannel()).m_crColor = colour;
  CDlgTrendChart dialog(*chart, &frame);
  if (auto* list = dialog.findChild<CWuxListCtrl*>(QStringLiteral("5160"))) list->SelectItem(1);
  const bool ok = Grab(dialog, folder, QStringLiteral("trendchart_dialog"));
  dialog.hide();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: designergrab <folder> <demo project folder>\n");
    return 2;
  }
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(QApplication::style()->standardPalette());
  QApplication::setFont(QFont(QStringLiteral("WenQuanYi Micro Hei"), 9));
  InstallQtTranslation();
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  QTemporaryDir temp;
  if (!Step(temp.isValid() && QDir().mkpath(folder.path()), "making the folders")) return 1;
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, temp.filePath(QStringLiteral("settings")));
  // Nothing may wait for a person: questions are answered No, notices OK.
  SetMsgBoxPresenter([](const QString& text, UINT style) {
    std::printf("message: %s\n", text.toLocal8Bit().constData());
    return (style & 0xF) == MB_YESNOCANCEL ? IDNO : IDOK;
  });
  // The widgets of the demo are drawn by the stand-in kinds (name and frame).
  RegisterStandInKinds();
  const QString demo = temp.filePath(QStringLiteral("demo"));
  if (!Step(CopyFolder(QString::fromLocal8Bit(argv[2]), demo), "copying the demo")) return 1;

  // The programs' folder beside this helper's is the install folder.
  const QString install = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin"));
  bool ok = theApp.InitInstance(install);
  if (ok) {
    CAppFrame& frame = *theApp.m_pMainWnd;
    ok = Grab(frame, folder, QStringLiteral("mainframe_noproject"));
    const QStringList projects = QDir(demo).entryList({QStringLiteral("*.vrkprj")});
    ok = Step(!projects.isEmpty() && TheProject()->OpenPath(QDir(demo).filePath(projects.first())),
              "opening the demo") &&
         ok;
    ok = Grab(frame, folder, QStringLiteral("mainframe_demo")) && ok;
    // The project menu with the toolbar pictures beside its items.
    for (QAction* popup : frame.menuBar()->actions()) {
      if (popup->text() != QStringLiteral("工程(&P)")) continue;
      frame.UpdateCommands();
      popup->menu()->popup(frame.mapToGlobal(QPoint(0, 0)));
      ok = Grab(*popup->menu(), folder, QStringLiteral("menu_project")) && ok;
      popup->menu()->hide();
    }
    // The demo compiled by the model's builder, its messages in the build log.
    ok = Step(frame.RunCommand(ID_COMPILE), "starting the compile") && ok;
    TheProject()->GetBuildTask().WaitForReader();
    ok = Grab(frame, folder, QStringLiteral("mainframe_buildlog")) && ok;
    // The find log with lines as the register dialogs write them.
    frame.ShowPaneById(ID_PANE_FIND_LOG, TRUE);
    if (auto* find = dynamic_cast<designer::CFindLogPane*>(frame.GetPane(ID_PANE_FIND_LOG)))
      find->GetLogWnd()->AppendText(QStringLiteral(
          "查找寄存器0002H(2)的关联控件......\r\n页面(PID=0)中的控件(IID=7)\r\n页面(PID=1)中的控件(IID=14)\r\n\r\n"
          "查找结束，共找到2项。"));
    ok = Grab(frame, folder, QStringLiteral("mainframe_findlog")) && ok;
    // The first page in the page view, then an image added to the copy in the
    // image view.
    frame.ShowPaneById(ID_PANE_FIND_LOG, FALSE);
    CPageList& pages = *TheProject()->GetPageMgr().GetList(PAGE_KIND_PAGE);
    if (pages.GetCount() > 0) pages.GetAt(0)->Open();
    ok = Step(pages.GetCount() > 0, "finding a page") && Grab(frame, folder, QStringLiteral("mainframe_page")) && ok;
    IProjImage* added = nullptr;
    ok = Step(TheProject()->GetUserImages().Add(QDir(demo).filePath(QStringLiteral("images/logo.png")), 120, 40, &added),
              "adding a user image") &&
         ok;
    if (added) BroadcastEvent(EVT_IMAGE_OPEN, added, 0);
    ok = added && Grab(frame, folder, QStringLiteral("mainframe_userimage")) && ok;
    CDrawPointer* pointer = pages.GetCount() > 0 ? PlacePointer(*pages.GetAt(0), QDir(demo)) : nullptr;
    if (pointer) {
      CDlgPointer editor(pointer, &frame);
      ok = Grab(editor, folder, QStringLiteral("dlgpointer")) && ok;
      editor.hide();
    } else {
      ok = Step(false, "placing a pointer");
    }
    CUserImageID renumber({0, 1}, &frame);
    ok = Grab(renumber, folder, QStringLiteral("userimageid")) && ok;
    renumber.hide();
    ok = pages.GetCount() > 0 && GrabTrendChartDialog(*pages.GetAt(0), frame, folder) && ok;
    CDlgAbout about(&frame);
    ok = Grab(about, folder, QStringLiteral("contact")) && ok;
    frame.close();
  } else {
    std::fprintf(stderr, "designergrab: the designer did not start\n");
  }
  theApp.ExitInstance();
  return ok ? 0 : 1;
}
