// A process-shared robust mutex in a small shared-memory object of its own. A
// process that dies while holding it does not stall the others: the next locker
// takes it over.
#pragma once

#include <pthread.h>

#include "shmobject.h"

class CShmMutex {
 public:
  // Creates the object and its unlocked mutex. Returns 0 or an errno value.
  int Create(const QString& name);
  // Opens a mutex that a creator has finished setting up. Returns 0 or an errno value.
  int Open(const QString& name);
  void Close() { m_shm.Close(); }
  // Removes the name of a mutex made by Create; both sides keep using it.
  void Unlink() { m_shm.Unlink(); }

  // An opener marks the mutex once it holds everything it needs, so that the
  // creator knows when the names may go.
  void MarkOpened();
  bool WasOpened() const;

  // Waits at most `ms` milliseconds, on a monotonic deadline.
  bool Lock(DWORD ms);
  void Unlock();

 private:
  struct Shared {
    DWORD magic;   // written last by the creator: the mutex is ready
    DWORD opened;  // set by an opener: see MarkOpened
    pthread_mutex_t mutex;
  };
  static constexpr DWORD kMagic = 0x786D7478;

  Shared* shared() const { return reinterpret_cast<Shared*>(m_shm.Data()); }

  CShmObject m_shm;
};
