// The names this system gives its shared objects. Each carries the creating
// process's id as its first hexadecimal field, which is how objects left behind by
// a process that died are recognised (shmsweep.cpp).
#pragma once

namespace ShmNames {

// Parameter block and its completion event: "<prefix>_PID_TID_COUNTERLOW_COUNTERHIGH".
inline constexpr char kParamBlock[] = "PARAM_MAPPING";
inline constexpr char kParamEvent[] = "PARAM_SYNC";
// Build-message channel: "BUILD_TASK_PID_TID_TICK".
inline constexpr char kBuildChannel[] = "BUILD_TASK";
// A channel's lock: this prefix and the channel's name, perhaps with a suffix.
inline constexpr char kLock[] = "Mutex";
// glibc keeps a named semaphore as the file "sem.<name>" in /dev/shm.
inline constexpr char kSemaphoreFile[] = "sem.";

}  // namespace ShmNames
