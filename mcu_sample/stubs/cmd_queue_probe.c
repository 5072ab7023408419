/* The PC build compiles the queue through this file, which adds entry points to its
 * static parts for the tests. */
#include "cmd_queue.c"

#include "cmd_queue_probe.h"

qsize probe_queue_size(void)
{
    return queue_size();
}

void probe_queue_pop(qdata *_data)
{
    queue_pop(_data);
}

U32 probe_ptr2u32(const qdata *p)
{
    return PTR2U32(p);
}
