// Named POSIX shared memory under one set of rules: a creator makes the object
// exclusively with mode 0600 and unlinks its name as soon as nobody needs to open
// it any more (at the latest when done); an opener accepts only an object of its
// own user that is large enough, and maps all of it.
#pragma once

#include <semaphore.h>

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <ctime>

#include "platform/wintypes.h"

// The name as shm_open and sem_open take it: "/" followed by the UTF-8 name.
QByteArray ShmPosixName(const QString& name);

// The calling thread's id and a fresh reading of the monotonic clock, from which
// the unique names of the inter-process objects are built.
DWORD ShmThreadId();
ULONGLONG ShmCounter();
// The monotonic-clock time `ms` milliseconds from now.
timespec ShmDeadline(DWORD ms);

// Named semaphores under the same rules as the memory objects: created exclusively
// with mode 0600 and a count of 0; opened only when they belong to this user.
// Both return 0 or the errno value.
int ShmCreateSemaphore(const QString& name, sem_t** sem);
int ShmOpenSemaphore(const QString& name, sem_t** sem);

class CShmObject {
 public:
  CShmObject() = default;
  CShmObject(const CShmObject&) = delete;
  CShmObject& operator=(const CShmObject&) = delete;
  ~CShmObject() { Close(); }

  // Creates a zero-filled object of `size` bytes and maps it for reading and
  // writing. Returns 0 or the errno value (EEXIST when the name is taken).
  int Create(const QString& name, size_t size);
  // Opens an existing object that belongs to this user and holds at least
  // `minSize` bytes, and maps all of it. Returns 0 or an errno value (EPERM for
  // another owner, EINVAL for an object too small or not a memory object).
  int Open(const QString& name, size_t minSize, bool writable);
  // Removes the name of an object made by Create; the mapping stays, and Close
  // does not unlink again (by then another object may carry the name).
  void Unlink();
  // Unmaps; an object made by Create is unlinked too, unless it already was.
  void Close();

  BYTE* Data() const { return static_cast<BYTE*>(m_view); }
  size_t Size() const { return m_size; }
  bool IsOpen() const { return m_view != nullptr; }

 private:
  int MapFd(int fd, size_t size, bool writable);

  QByteArray m_posixName;
  bool m_owner = false;
  void* m_view = nullptr;
  size_t m_size = 0;
};
