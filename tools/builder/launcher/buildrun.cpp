#include "buildrun.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "peakrss.h"
#include "platform/winerror.h"

extern char** environ;

namespace {

// Builder's messages are read in pieces of at most this many characters.
constexpr UINT kReadChars = 2048;
// How long one wait for builder lasts before the channel is looked at again.
constexpr int kPollMs = 20;

}  // namespace

CBuildRun::~CBuildRun() {
  if (m_pid > 0 && !m_ended) {
    Cancel();
    Wait();
  }
  if (m_pidfd >= 0) close(m_pidfd);
}

HRESULT CBuildRun::Start(const QString& builder, const QString& module, const QString& project) {
  if (m_pid > 0) return E_FAIL;
  const QString channelName = NewBuildChannelName();
  HRESULT hr = CreateBuildMsgObject(TRUE, channelName, kChannelBytes, &m_channel);
  if (SUCCEEDED(hr)) hr = CreateParamWriterObject(&m_block);
  if (SUCCEEDED(hr)) hr = m_block->PutString(QStringLiteral("Xchg"), channelName);
  if (SUCCEEDED(hr) && !module.isNull()) hr = m_block->PutString(QStringLiteral("Module"), module);
  if (SUCCEEDED(hr) && !project.isNull()) hr = m_block->PutString(QStringLiteral("Project"), project);
  if (SUCCEEDED(hr)) hr = m_block->Publish(TRUE);
  if (FAILED(hr)) return hr;

  const QByteArray file = builder.toLocal8Bit();
  const QByteArray block = m_block->GetName().toLocal8Bit();
  char* argv[] = {const_cast<char*>(file.constData()), const_cast<char*>(block.constData()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // builder starts with no signal blocked, whatever the caller blocked for itself.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
  const int err = posix_spawn(&m_pid, file.constData(), &actions, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    m_pid = -1;
    return HResultFromErrno(err);
  }
  m_pidfd = static_cast<int>(syscall(SYS_pidfd_open, m_pid, 0));
  // Like the designer, give builder a moment to take the block; it is kept either way.
  m_block->Wait(3000);
  return S_OK;
}

bool CBuildRun::ChildEnded(int timeoutMs) {
  if (m_ended || m_pid <= 0) return true;
  int flags = 0;
  if (m_pidfd >= 0) {
    pollfd p{m_pidfd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
  } else if (timeoutMs >= 0) {
    flags = WNOHANG;  // no pidfd: look, and otherwise wait a little
  }
  int status = 0;
  const pid_t done = WaitForChild(m_pid, &status, flags, &m_peakKiB);
  if (done == 0) {
    usleep(static_cast<useconds_t>(timeoutMs) * 1000);
    return false;
  }
  m_ended = true;
  m_status = done < 0 ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return true;
}

bool CBuildRun::NextMessage(QString* text) {
  if (!m_channel) return false;
  for (;;) {
    if (m_channel->Read(text, kReadChars) > 0) return true;
    // Everything builder wrote was in the channel before it ended.
    if (m_ended || m_pid <= 0) return false;
    ChildEnded(kPollMs);
  }
}

void CBuildRun::Cancel() {
  if (m_channel) m_channel->Cancel();
}

int CBuildRun::Wait() {
  if (m_pid <= 0) return -1;
  while (!ChildEnded(-1)) {
  }
  return m_status;
}
