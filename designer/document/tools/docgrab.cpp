// docgrab: writes a PNG of every window of the designer document into a folder,
// drawn as the tests draw them (offscreen, Fusion, fixed palette, CJK font).
//   docgrab [folder]     (default: the current folder)
#include <QDir>
#include <cstdio>
#include <cstdlib>

#include "document/dlgqueryupdateproject.h"
#include "testapp.h"

namespace {

bool Grab(QWidget& window, const QDir& folder, const QString& name) {
  window.show();
  QApplication::processEvents();
  const QString path = folder.filePath(name + QStringLiteral(".png"));
  const bool ok = window.grab().save(path);
  std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.toLocal8Bit().constData());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  TestApp();
  const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
  if (!QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "docgrab: cannot make %s\n", argv[1]);
    return 2;
  }
  bool ok = true;
  {
    CDlgQueryUpdateProject dlg;
    ok = Grab(dlg, folder, QStringLiteral("queryupdateproject")) && ok;
  }
  return ok ? 0 : 1;
}
