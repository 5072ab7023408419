#ifndef CMD_QUEUE_H
#define CMD_QUEUE_H

#include "typedef.h"

/* Receive queue of the bytes the display module sends, and the finder that cuts
 * them into frames: A5 5A, LEN (big-endian, the bytes after it), CMD, body. */

typedef unsigned char qdata;
typedef unsigned short qsize;

#define QUEUE_MAX_SIZE 30 /* slots; the queue holds one byte less */

#define CMD_HEAD_FIRST_BYTE 0xA5
#define CMD_HEAD_SECOND_BYTE 0x5A

/* Big-endian values read from bytes. */
#define PTR2U16(PTR) ((U16)(((U16)(PTR)[0] << 8) | (PTR)[1]))
#define PTR2U32(PTR) \
    (((U32)(PTR)[0] << 24) | ((U32)(PTR)[1] << 16) | ((U32)(PTR)[2] << 8) | (U32)(PTR)[3])

/* The receive interrupt writes _head, the main loop writes _tail: both are volatile
 * so that each side sees the other's progress. */
typedef struct _QUEUE
{
    volatile qsize _head; /* where the next byte is written */
    volatile qsize _tail; /* where the next byte is read */
    qdata _data[QUEUE_MAX_SIZE];
} QUEUE;

/* Empties the queue and forgets a frame being assembled. */
void queue_reset(void);

/* Appends one received byte; a byte that finds the queue full is dropped.
 * Called from the UART receive interrupt. */
void queue_push(qdata _data);

/* Moves queued bytes into buffer until a frame is complete and returns its length
 * (LEN + 4), or returns 0 once the queue is empty; a frame may take several calls.
 * A frame longer than buf_len is dropped. */
qsize queue_find_cmd(qdata *buffer, qsize buf_len);

#endif
