/*
 * Keeps a pthread mutex in shared memory so that it excludes threads of different processes.
 * Create initialises the mutex and then stores a ready mark, which Open checks before it succeeds;
 * the `opened` flag carries news the other way, from opener to creator.
 */
#include "shmmutex.h"

#include <atomic>
#include <cerrno>

int CShmMutex::Create(const QString& name) {
  int err = m_shm.Create(name, sizeof(Shared));
  if (err != 0) return err;
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
  pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
  err = pthread_mutex_init(&shared()->mutex, &attr);
  pthread_mutexattr_destroy(&attr);
  if (err != 0) {
    m_shm.Close();
    return err;
  }
  // Pairs with the acquire load in Open: whoever sees kMagic also sees the initialised mutex.
  // Until then the zero-filled field makes Open return EINVAL.
  std::atomic_ref<DWORD>(shared()->magic).store(kMagic, std::memory_order_release);
  return 0;
}

int CShmMutex::Open(const QString& name) {
  const int err = m_shm.Open(name, sizeof(Shared), true);
  if (err != 0) return err;
  if (std::atomic_ref<DWORD>(shared()->magic).load(std::memory_order_acquire) != kMagic) {
    m_shm.Close();
    return EINVAL;
  }
  return 0;
}

void CShmMutex::MarkOpened() {
  if (m_shm.IsOpen()) std::atomic_ref<DWORD>(shared()->opened).store(1, std::memory_order_release);
}

bool CShmMutex::WasOpened() const {
  return m_shm.IsOpen() && std::atomic_ref<DWORD>(shared()->opened).load(std::memory_order_acquire) != 0;
}

bool CShmMutex::Lock(DWORD ms) {
  if (!m_shm.IsOpen()) return false;
  const timespec deadline = ShmDeadline(ms);
  int err;
  do {
    err = pthread_mutex_clocklock(&shared()->mutex, CLOCK_MONOTONIC, &deadline);
  } while (err == EINTR);
  // This result still means that the lock was acquired. Unlocking without pthread_mutex_consistent
  // would make the mutex permanently unusable.
  if (err == EOWNERDEAD) {
    // The holder died; the data it guarded is checked by every user anyway.
    pthread_mutex_consistent(&shared()->mutex);
    return true;
  }
  return err == 0;
}

void CShmMutex::Unlock() {
  if (m_shm.IsOpen()) pthread_mutex_unlock(&shared()->mutex);
}
