// The compile task: starts the device model's builder on a parameter block that
// names a fresh build-message channel, the compiler extension and the project,
// and moves the builder's messages into the build log from a reader thread.
//
// The running flag is set on the UI thread before a build starts and cleared by
// the reader just before its end report, so no second build can start
// meanwhile. The lock guards Close and the setting of the cancel flag; the
// reader reads the channel without it, as only Close (run by the reader itself
// at its end, by a failing Start before any reader exists, or by the destructor
// after the reader ended) releases it. The task never reaps builder (the
// launcher does) and never reads its exit status: a builder killed by a signal
// ends like any other.
//
// Each reader reports its end to the UI thread through the event queue, after
// every text it posted to the log; a wait lasts until the latest reader's report
// has arrived, so the log holds all of that build's texts when it returns.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

#include "modelcore/ipc/apploader.h"
#include "modelcore/ipc/buildmsg.h"
#include "modelcore/ipc/paramblock.h"
#include "shellbase/mylogmessage.h"

class CException;

class CBuildTask : public QObject {
 public:
  // The channel's text area: 1536 UTF-16 characters.
  static constexpr UINT kChannelBytes = 3072;
  // How long Start waits for builder to take its block.
  static constexpr DWORD kSignalWaitMs = 3000;
  // How long messages are still read after builder ended.
  static constexpr DWORD kDrainMs = 10000;
  // Pane id of the build log.
  static constexpr UINT kBuildLogPane = 1107;

  CBuildTask() = default;
  // A running build is cancelled and its reader awaited.
  ~CBuildTask() override;

  // Runs on the UI thread: clears the build log, shows its pane, and starts
  // `launcher` (relative to the install folder) for `extension` and the project.
  // Failures are written into the log; nothing is thrown.
  void Start(const QString& launcher, const QString& extension, const QString& projectPath);
  BOOL IsRunning() const { return m_running.load() ? TRUE : FALSE; }
  // Sets the channel's cancel flag, then waits for the reader.
  void Cancel();
  // Drops the builder's handle (builder goes on), releases the block and the
  // channel (setting its cancel flag first).
  void Close();
  // Processes events, so that queued appends reach the log, until the latest
  // reader's end report has arrived; then joins it. Returns at once when no
  // reader was started.
  void WaitForReader();
  // Appends the exception's message to the log; nothing for a silent one.
  void ReportException(const CException* e);

 private:
  void StartReader();
  void ReaderThreadProc(unsigned reader);
  void ReadMessages();
  void ReadOne();
  void OnReaderEnded(unsigned reader);

  std::mutex m_lock;
  CProjAppLoader m_loader;
  CVelObjPtr<IProjBuildMsg> m_channel;
  CVelObjPtr<IProjParamWriter> m_writer;
  CMyLogMessage m_log;
  std::atomic<bool> m_running{false};
  std::thread m_reader;
  // Readers started, and the latest whose end report the UI thread has taken;
  // both are touched on the UI thread only.
  unsigned m_readersStarted = 0;
  unsigned m_readersReported = 0;
};
