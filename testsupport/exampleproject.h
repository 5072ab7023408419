// The example projects (examples/demo unless named) for tests: copied into a
// folder of the test's own, and compiled the way the designer compiles it,
// through buildlaunch and builder with forge.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

// Copies the example into `root`; the path of its project file.
inline QString CopyExample(const QString& root, const QString& name = QStringLiteral("demo")) {
  const QString source = QStringLiteral(PROJ_SOURCE_DIR "/examples/") + name;
  QDirIterator it(source, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString to = root + file.mid(source.size());
    QDir().mkpath(QFileInfo(to).absolutePath());
    EXPECT_TRUE(QFile::copy(file, to)) << to.toStdString();
  }
  return root + QStringLiteral("/project.vrkprj");
}

// Compiles a project file the way the designer does; the compiled image's path.
inline QString CompileProjectFile(const QString& projectFile) {
  QProcess build;
  build.start(QStringLiteral(PROJ_BIN_DIR "/../tools/buildlaunch"), {projectFile});
  EXPECT_TRUE(build.waitForFinished(120000));
  EXPECT_EQ(build.exitCode(), 0) << build.readAllStandardOutput().toStdString();
  return QFileInfo(projectFile).absolutePath() + QStringLiteral("/output/project.vrkbin");
}

// Copies the example into `root` and compiles it; the compiled image's path.
inline QString CompileExample(const QString& root, const QString& name = QStringLiteral("demo")) {
  return CompileProjectFile(CopyExample(root, name));
}
