// Test helper: compiles a project the way the designer's compile command does and
// prints builder's messages as they arrive; exits with builder's status. It first
// removes shared objects that dead processes left behind; SIGTERM, SIGINT and
// SIGHUP cancel the build, which then ends as usual (exit status 128 + signal).
//
//   buildlaunch [--install DIR] [--builder FILE] [--module FILE] PROJECT
//
// DIR is the install folder (default: the "bin" folder beside this helper's own
// folder); FILE names are taken under it unless absolute (defaults "builder" and
// "forge.so"). Prints "Image: <path>" when the project's image exists afterwards.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "buildrun.h"
#include "modelcore/ipc/shmsweep.h"
#include "modelcore/project/projpath.h"
#include "stopsignals.h"

namespace {

int Usage(const char* self) {
  std::fprintf(stderr, "usage: %s [--install DIR] [--builder FILE] [--module FILE] PROJECT\n", self);
  return 2;
}

// Where compiling `project` puts its image.
QString ImagePath(const QString& project) {
  CVelObjPtr<IProjPath> path;
  if (FAILED(CreatePathObject(&path)) || FAILED(path->SetProject(QFileInfo(project).absolutePath()))) return {};
  return path->GetOutputPath(QFileInfo(project).completeBaseName() + QStringLiteral(".vrkbin"));
}

}  // namespace

int main(int argc, char** argv) {
  const CStopSignals stop;  // before any thread starts
  SweepStaleSharedObjects();
  const QString self = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
  QString install = QDir(self).filePath(QStringLiteral("../bin"));
  QString builder = QStringLiteral("builder");
  QString module = QStringLiteral("forge.so");
  QString project;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    const bool hasValue = i + 1 < argc;
    if (arg == QLatin1String("--install") && hasValue)
      install = QString::fromLocal8Bit(argv[++i]);
    else if (arg == QLatin1String("--builder") && hasValue)
      builder = QString::fromLocal8Bit(argv[++i]);
    else if (arg == QLatin1String("--module") && hasValue)
      module = QString::fromLocal8Bit(argv[++i]);
    else if (project.isEmpty() && !arg.startsWith(u'-'))
      project = arg;
    else
      return Usage(argv[0]);
  }
  if (project.isEmpty()) return Usage(argv[0]);
  const QDir root(QDir::cleanPath(install));
  project = QFileInfo(project).absoluteFilePath();

  CBuildRun run;
  const HRESULT hr = run.Start(root.filePath(builder), root.filePath(module), project);
  if (FAILED(hr)) {
    std::fprintf(stderr, "starting builder failed: 0x%08X\n", static_cast<unsigned>(hr));
    return 1;
  }
  // A stop signal sets the cancel flag; builder stops at its next test and the
  // loop below ends as for any build.
  int wake[2];
  if (pipe2(wake, O_CLOEXEC) != 0) return 1;
  std::atomic<int> stoppedBy{0};
  std::thread watcher([&] {
    stoppedBy = stop.Wait(wake[0]);
    if (stoppedBy != 0) run.Cancel();
  });
  QString text;
  while (run.NextMessage(&text)) {
    std::fputs(text.toUtf8().constData(), stdout);
    std::fflush(stdout);
  }
  const int status = run.Wait();
  close(wake[1]);
  watcher.join();
  close(wake[0]);
  if (stoppedBy != 0) return 128 + stoppedBy;
  const QString image = ImagePath(project);
  if (status == 0 && !image.isEmpty() && QFileInfo(image).isFile())
    std::printf("Image: %s\n", QFile::encodeName(image).constData());
  return status;
}
