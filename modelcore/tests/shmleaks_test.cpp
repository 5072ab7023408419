#include "shmleaks.h"

// Nothing a test of this program makes may stay in /dev/shm after it.
[[maybe_unused]] static ::testing::Environment* const kShmLeakCheck =
    ::testing::AddGlobalTestEnvironment(new CShmLeakCheck);
