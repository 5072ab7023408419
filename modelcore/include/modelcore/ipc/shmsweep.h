// Shared objects that a process of this system left behind when it died (a crash,
// SIGKILL): named POSIX objects outlive their creator until someone unlinks them.
// Every program that creates such objects sweeps them away when it starts.
#pragma once

#include <sys/types.h>

#include <QString>

#include "platform/wintypes.h"

// The id of the process that created the object of this /dev/shm entry name
// ("sem." before a semaphore's name), or 0 when the name is not one this system
// gives its parameter blocks, completion events, build channels or their locks.
pid_t ShmCreatorOf(const QString& entry);

// Unlinks every object of those names that belongs to this user and whose creator
// no longer runs; another user's objects and those of a live process stay. Returns
// the number removed.
UINT SweepStaleSharedObjects();
