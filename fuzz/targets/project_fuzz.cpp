// The designer's opening of a project file: the version gate (an older file is
// upgraded, the question answered "upgrade only"; a newer one refused), the
// header, the device model's plug-ins, the registers, user images and every
// widget kind of the pages, keyboards and menus; then the project is saved,
// opened again and saved again, and both saves must be the same. A project that
// opens must save: the scratch folder is writable, so nothing in the file is a
// reason for a save to fail.
#include <QPushButton>
#include <QTimer>
#include <cstdlib>

#include "document/project.h"
#include "fuzzsupport.h"
#include "modelcore/core/projexception.h"
#include "platform/msgbox.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "widgetapp.h"
#include "widgets/widgetkinds.h"

namespace {

struct Designer {
  Designer() {
    SetProgramStringTable(&kDesignerStrings);
    SetMsgBoxPresenter([](const QString&, UINT) { return IDOK; });
    if (!data.Init(QStringLiteral(PROJ_BIN_DIR))) std::abort();
    data.m_project = std::make_shared<CProject>();
    theApp.m_pAppData = &data;
    RegisterWidgetKinds();
    // The upgrade question is the only modal window an open shows; no event
    // loop runs outside it, so the timer fires only while it waits.
    QObject::connect(&answer, &QTimer::timeout, [] {
      QWidget* dlg = QApplication::activeModalWidget();
      if (!dlg || dlg->objectName() != QStringLiteral("169")) return;
      if (auto* upgrade = dlg->findChild<QPushButton*>(QStringLiteral("1648"))) upgrade->click();
    });
    answer.start(0);
  }
  CAppData data;
  QTimer answer;
};

Designer* g_designer;

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

[[noreturn]] void Fail(const char* what, const QByteArray& detail) {
  std::fprintf(stderr, "%s:\n%s\n", what, detail.constData());
  std::abort();
}

// Saves the open project; a failed save fails the run with its message and the
// file that was opened.
void Save(CProject& project, const char* what, const QByteArray& opened) {
  try {
    project.SaveProject();
  } catch (const CException& e) {
    Fail(what, e.GetErrorMessage().toUtf8() + "\n----\n" + opened);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnsureWidgetApp();
  fuzz::KeepLoaded({"graph.so", "color.so", "font.so", "image.so", "text.so", "varbank.so", "forge.so"});
  g_designer = new Designer;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ScratchDir& dir = fuzz::Scratch();
  dir.Clear();
  for (const char* sub : {"config", "output", "fonts", "images"}) QDir(dir.Path()).mkpath(QString::fromLatin1(sub));
  const QString path = dir.FilePath(QStringLiteral("p.vrkprj"));
  const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  dir.Write(QStringLiteral("p.vrkprj"), input);
  CProject& project = *g_designer->data.m_project;
  if (!project.Load(path)) return 0;
  Save(project, "an opened project cannot be saved", input);
  project.ForceClose();
  const QByteArray once = ReadAll(path);
  if (!project.Load(path)) Fail("a saved project does not open", once);
  Save(project, "a reopened project cannot be saved", once);
  project.ForceClose();
  const QByteArray twice = ReadAll(path);
  if (twice != once) Fail("a saved project saves differently once reopened", once + "\n----\n" + twice);
  return 0;
}
