#ifndef CMD_QUEUE_PROBE_H
#define CMD_QUEUE_PROBE_H

/* The queue's file-local functions, reachable from the PC tests. */
#include "cmd_queue.h"

qsize probe_queue_size(void);
void probe_queue_pop(qdata *_data);

/* PTR2U32 evaluated as C, where the sanitizer sees any signed overflow. */
U32 probe_ptr2u32(const qdata *p);

#endif
