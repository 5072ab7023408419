// The processes the compile benchmarks run: a command-line floor program, and
// builder with forge over a project, as the designer runs it.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include "buildrun.h"

// Runs `program` to its end with its output thrown away; whether it exited with 0.
inline bool Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.setStandardOutputFile(QProcess::nullDevice());
  p.start(program, args);
  return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Compiles `project` through builder and forge, its messages read and dropped;
// `peakKiB`, when given, receives the largest resident size builder reached.
inline bool Build(const QString& project, long* peakKiB = nullptr) {
  CBuildRun run;
  if (FAILED(run.Start(QStringLiteral(PROJ_BIN_DIR "/builder"), QStringLiteral(PROJ_BIN_DIR "/forge.so"), project)))
    return false;
  QString text;
  while (run.NextMessage(&text)) {
  }
  const bool ok = run.Wait() == 0;
  if (peakKiB) *peakKiB = run.PeakRssKiB();
  return ok;
}

// The summary of the needle-frame benchmark, printed after all runs.
void PrintFramesSummary();
