/*
 * Wraps POSIX shared memory and named semaphores in calls that report 0 or an errno value. Create
 * and Open both map through MapFd and then close the descriptor, which the mapping does not need.
 * m_owner decides who removes the name: Create sets it, Unlink and Close clear it.
 */
#include "shmobject.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "shmnames.h"

QByteArray ShmPosixName(const QString& name) { return '/' + name.toUtf8(); }

DWORD ShmThreadId() { return static_cast<DWORD>(gettid()); }

ULONGLONG ShmCounter() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<ULONGLONG>(ts.tv_sec) * 1000000000ull + static_cast<ULONGLONG>(ts.tv_nsec);
}

timespec ShmDeadline(DWORD ms) {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  t.tv_sec += static_cast<time_t>(ms / 1000);
  t.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
  // Both parts are below one second, so one carry is enough: 10.7 s plus 1500 ms gives 11 s and
  // 1200000000 ns, which becomes 12 s and 200000000 ns.
  if (t.tv_nsec >= 1000000000L) {
    t.tv_sec += 1;
    t.tv_nsec -= 1000000000L;
  }
  return t;
}

int ShmCreateSemaphore(const QString& name, sem_t** sem) {
  *sem = sem_open(ShmPosixName(name).constData(), O_CREAT | O_EXCL, S_IRUSR | S_IWUSR, 0u);
  // Callers get null instead of SEM_FAILED, so a plain null test tells whether there is a
  // semaphore to close.
  return *sem == SEM_FAILED ? (*sem = nullptr, errno) : 0;
}

int ShmOpenSemaphore(const QString& name, sem_t** sem) {
  *sem = nullptr;
  struct stat st {};
  // sem_open does not tell who owns the semaphore, so the owner is read from the file behind it.
  if (stat(("/dev/shm/" + QByteArray(ShmNames::kSemaphoreFile) + name.toUtf8()).constData(), &st) != 0) return errno;
  if (st.st_uid != geteuid()) return EPERM;
  *sem = sem_open(ShmPosixName(name).constData(), 0);
  return *sem == SEM_FAILED ? (*sem = nullptr, errno) : 0;
}

int CShmObject::Create(const QString& name, size_t size) {
  Close();
  if (size == 0) return EINVAL;
  const QByteArray posixName = ShmPosixName(name);
  const int fd = shm_open(posixName.constData(), O_RDWR | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
  if (fd < 0) return errno;
  int err = ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
  if (err == 0) err = MapFd(fd, size, true);
  close(fd);
  if (err != 0) {
    // m_owner is not set yet, so Close would leave this name behind.
    shm_unlink(posixName.constData());
    return err;
  }
  m_posixName = posixName;
  m_owner = true;
  return 0;
}

int CShmObject::Open(const QString& name, size_t minSize, bool writable) {
  Close();
  const QByteArray posixName = ShmPosixName(name);
  const int fd = shm_open(posixName.constData(), writable ? O_RDWR : O_RDONLY, 0);
  if (fd < 0) return errno;
  struct stat st {};
  int err = 0;
  // The size check also turns away an object whose creator has not reached ftruncate: its size is
  // still 0, and the result is EINVAL.
  if (fstat(fd, &st) != 0)
    err = errno;
  else if (st.st_uid != geteuid())
    err = EPERM;
  else if (!S_ISREG(st.st_mode) || st.st_size <= 0 || static_cast<unsigned long long>(st.st_size) < minSize)
    err = EINVAL;
  else
    err = MapFd(fd, static_cast<size_t>(st.st_size), writable);
  close(fd);
  if (err == 0) m_posixName = posixName;
  return err;
}

int CShmObject::MapFd(int fd, size_t size, bool writable) {
  void* view = mmap(nullptr, size, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd, 0);
  if (view == MAP_FAILED) return errno;
  m_view = view;
  m_size = size;
  return 0;
}

void CShmObject::Unlink() {
  if (m_owner) shm_unlink(m_posixName.constData());
  m_owner = false;
}

void CShmObject::Close() {
  if (m_view) munmap(m_view, m_size);
  if (m_owner) shm_unlink(m_posixName.constData());
  m_view = nullptr;
  m_size = 0;
  m_owner = false;
  m_posixName.clear();
}
