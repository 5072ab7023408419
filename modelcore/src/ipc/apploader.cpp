#include "modelcore/ipc/apploader.h"

#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/modname.h"
#include "platform/winerror.h"

extern char** environ;

namespace {

// Waits for the program in the background so that it never stays a zombie, even
// when the caller has long dropped its handle.
void ReapWhenDone(pid_t pid) {
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the program then stays unreaped until this process ends.
  }
}

int Spawn(pid_t* pid, const QByteArray& file, const QByteArray& argument) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  // The program inherits no descriptor beyond the standard three, and starts with
  // default signal handling whatever this process set up.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char* argv[] = {const_cast<char*>(file.constData()),
                  argument.isEmpty() ? nullptr : const_cast<char*>(argument.constData()), nullptr};
  const int err = posix_spawn(pid, file.constData(), &actions, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return err;
}

}  // namespace

HRESULT CProjAppLoader::Load(const QString& program, const QString& arguments, BOOL show) {
  if (program.isNull()) return E_INVALIDARG;
  Close();
  const QString path = MapModuleFileName(program);
  const qsizetype commandLine = path.size() + 2 + (arguments.isEmpty() ? 0 : 1 + arguments.size());
  if (commandLine > kMaxCommandLine) return HResultFromWin32(ERROR_FILENAME_EXCED_RANGE);
  pid_t pid = 0;
  const int err = Spawn(&pid, path.toUtf8(), arguments.toUtf8());
  if (err != 0) return HResultFromErrno(err);
  // Taken before the reaper can collect the program, so the pid cannot be reused yet.
  m_pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  ReapWhenDone(pid);
  return S_OK;
}

void CProjAppLoader::Close() {
  if (m_pidfd >= 0) close(m_pidfd);
  m_pidfd = -1;
}
