// simhost as a real process for tests: started on a compiled image with its
// screen written to a PNG, serving the slave side of a pseudo-terminal when one
// is given; its log lines are collected, and its screen is asked for on demand.
#pragma once

#include <signal.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>
#include <functional>

#include "testpty.h"

class SimhostProcess {
 public:
  // Starts simhost on `image`, writing its screen to `png`, serving `port` when
  // it is not empty; Serving() tells whether it came up.
  SimhostProcess(const QString& image, const QString& png, const QString& port = QString()) : m_png(png) {
    QStringList args{QStringLiteral("--image"), image, QStringLiteral("--png"), png};
    if (!port.isEmpty()) args << QStringLiteral("--port") << port;
    m_process.start(QStringLiteral(PROJ_BIN_DIR "/../tools/simhost"), args);
    PumpUntil([&] {
      m_process.waitForReadyRead(10);
      m_log += m_process.readAllStandardOutput();
      return m_log.contains("# serving") || Stopped();
    });
  }
  ~SimhostProcess() {
    if (!Stopped()) Stop();
  }
  SimhostProcess(const SimhostProcess&) = delete;
  SimhostProcess& operator=(const SimhostProcess&) = delete;

  bool Serving() const { return m_log.contains("# serving") && !Stopped(); }
  bool Stopped() const { return m_process.state() == QProcess::NotRunning; }
  QProcess& Process() { return m_process; }
  // Standard output so far: the loaded image, then one line per log entry
  // (its kind, then its bytes or text).
  const QByteArray& Log() {
    m_log += m_process.readAllStandardOutput();
    return m_log;
  }
  QString Errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

  // The screen as simhost draws it now, border included (RGB32); null when no
  // picture came.
  QImage Screen() {
    QFile::remove(m_png);
    ::kill(static_cast<pid_t>(m_process.processId()), SIGUSR1);
    PumpUntil([&] { return QFile::exists(m_png); }, 5000);
    const QImage shown(m_png);
    return shown.isNull() ? shown : shown.convertToFormat(QImage::Format_RGB32);
  }
  // Asks for the screen until `fits` accepts it, a generous while: redraws run
  // on the module's refresh timer. The last screen asked for.
  QImage ScreenWhen(const std::function<bool(const QImage&)>& fits) {
    QImage shown;
    PumpUntil(
        [&] {
          shown = Screen();
          if (!shown.isNull() && fits(shown)) return true;
          usleep(50000);
          return false;
        },
        30000);
    return shown;
  }

  // Ends simhost with SIGTERM; its exit code, -1 when it did not end normally.
  int Stop() {
    m_process.terminate();
    const bool ended = m_process.waitForFinished(15000);
    Log();
    return ended && m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
  }

 private:
  QString m_png;
  QProcess m_process;
  QByteArray m_log;
};
