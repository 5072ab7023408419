#include "modelcore/ipc/shmsweep.h"

#include <dirent.h>
#include <fcntl.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStringList>
#include <cerrno>

#include "shmnames.h"
#include "shmobject.h"

namespace {

constexpr char kShmFolder[] = "/dev/shm";

// Upper-case hexadecimal of 1 to 8 digits, as the names are written.
bool ParseField(const QString& text, DWORD* value) {
  if (text.isEmpty() || text.size() > 8) return false;
  for (const QChar c : text)
    if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'))) return false;
  bool ok = false;
  *value = text.toUInt(&ok, 16);
  return ok;
}

// The creator's id when `name` is `prefix` followed by `minFields` to `maxFields`
// hexadecimal fields, the first of them the process id; otherwise 0.
pid_t CreatorField(const QString& name, const char* prefix, int minFields, int maxFields) {
  const QString head = QLatin1String(prefix) + u'_';
  if (!name.startsWith(head)) return 0;
  const QStringList fields = name.mid(head.size()).split(u'_');
  if (fields.size() < minFields || fields.size() > maxFields) return 0;
  DWORD pid = 0;
  for (int i = 0; i < fields.size(); ++i) {
    DWORD value = 0;
    if (!ParseField(fields[i], &value)) return 0;
    if (i == 0) pid = value;
  }
  // Only an id a process can have: 0 and negative ids would name process groups.
  return pid > 0 && pid <= 0x7FFFFFFF ? static_cast<pid_t>(pid) : 0;
}

bool ProcessRuns(pid_t pid) {
  // EPERM: it runs, under another user.
  return kill(pid, 0) == 0 || errno != ESRCH;
}

}  // namespace

pid_t ShmCreatorOf(const QString& entry) {
  using namespace ShmNames;
  const QString semFile = QLatin1String(kSemaphoreFile);
  if (entry.startsWith(semFile)) return CreatorField(entry.mid(semFile.size()), kParamEvent, 4, 4);
  if (pid_t pid = CreatorField(entry, kParamBlock, 4, 4)) return pid;
  if (pid_t pid = CreatorField(entry, kBuildChannel, 3, 3)) return pid;
  // A lock's name may carry one more field when the plain one was taken.
  const QString lock = QLatin1String(kLock);
  if (entry.startsWith(lock)) return CreatorField(entry.mid(lock.size()), kBuildChannel, 3, 4);
  return 0;
}

UINT SweepStaleSharedObjects() {
  DIR* dir = opendir(kShmFolder);
  if (!dir) return 0;
  const uid_t self = geteuid();
  const QString semFile = QLatin1String(ShmNames::kSemaphoreFile);
  UINT removed = 0;
  while (const dirent* d = readdir(dir)) {
    const QString entry = QString::fromUtf8(d->d_name);
    const pid_t creator = ShmCreatorOf(entry);
    if (creator == 0 || creator == getpid()) continue;
    // The folder is sticky: no other user (root aside) can swap an object of ours
    // for one of theirs between this look and the unlink.
    struct stat st {};
    if (fstatat(dirfd(dir), d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) || st.st_uid != self || ProcessRuns(creator)) continue;
    const QByteArray name = entry.startsWith(semFile) ? ShmPosixName(entry.mid(semFile.size())) : ShmPosixName(entry);
    const int done = entry.startsWith(semFile) ? sem_unlink(name.constData()) : shm_unlink(name.constData());
    if (done == 0) ++removed;
  }
  closedir(dir);
  return removed;
}
