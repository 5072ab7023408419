// One compilation run the way the designer's compile command runs it: a new
// build-message channel, a parameter block naming the channel, the compiler
// extension and the project, and builder started on that block. Messages are
// taken from the channel as builder writes them.
#pragma once

#include <sys/types.h>

#include <QString>

#include "modelcore/ipc/buildmsg.h"
#include "modelcore/ipc/paramblock.h"

class CBuildRun {
 public:
  static constexpr UINT kChannelBytes = 3072;

  CBuildRun() = default;
  CBuildRun(const CBuildRun&) = delete;
  CBuildRun& operator=(const CBuildRun&) = delete;
  // A builder still running is cancelled and waited for.
  ~CBuildRun();

  // Creates a channel named by NewBuildChannelName, publishes
  // the block ("Xchg", "Module", "Project"; a null module or project leaves its
  // key out) and starts `builder` with the block's name. S_OK or the failing
  // step's result.
  HRESULT Start(const QString& builder, const QString& module, const QString& project);
  // The next message, waiting for builder to write one. False once builder has
  // ended and the channel is empty.
  bool NextMessage(QString* text);
  // Sets the channel's cancel flag.
  void Cancel();
  // Waits for builder to end: its exit status (128 + the signal's number when a
  // signal ended it), or -1 when none was started.
  int Wait();

  IProjBuildMsg* Channel() const { return m_channel.get(); }
  // The largest resident size builder reached, in KiB, once it has ended; 0 before.
  long PeakRssKiB() const { return m_peakKiB; }

 private:
  bool ChildEnded(int timeoutMs);

  CVelObjPtr<IProjBuildMsg> m_channel;
  CVelObjPtr<IProjParamWriter> m_block;
  pid_t m_pid = -1;
  int m_pidfd = -1;
  bool m_ended = false;
  int m_status = -1;
  long m_peakKiB = 0;
};
