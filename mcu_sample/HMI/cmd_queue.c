#include "cmd_queue.h"

/* Keeps the compiler from moving memory accesses across this point, so that a byte
 * is in the queue before the index that hands it over says so. One producer (the
 * interrupt) and one consumer (the main loop) on one core need nothing more. */
#if defined(__GNUC__)
#define QUEUE_BARRIER() __asm__ __volatile__("" ::: "memory")
#else
#error "cmd_queue.c needs a compiler barrier for this compiler"
#endif

static QUEUE que = {0, 0, {0}};
static qsize cmd_pos = 0; /* bytes of the frame being assembled that are in the buffer */

void queue_reset(void)
{
    que._head = que._tail = 0;
    cmd_pos = 0;
}

void queue_push(qdata _data)
{
    qsize pos = (qsize)((que._head + 1) % QUEUE_MAX_SIZE);
    if (pos != que._tail) /* not full */
    {
        que._data[que._head] = _data;
        QUEUE_BARRIER();
        que._head = pos;
    }
}

static void queue_pop(qdata *_data)
{
    if (que._tail != que._head) /* not empty */
    {
        *_data = que._data[que._tail];
        QUEUE_BARRIER();
        que._tail = (qsize)((que._tail + 1) % QUEUE_MAX_SIZE);
    }
}

static qsize queue_size(void)
{
    return (qsize)((que._head + QUEUE_MAX_SIZE - que._tail) % QUEUE_MAX_SIZE);
}

qsize queue_find_cmd(qdata *buffer, qsize buf_len)
{
    static qsize cmd_data_len = 0; /* bytes of the frame still expected */
    qsize cmd_size;
    qdata _data = 0;

    while (queue_size() > 0)
    {
        queue_pop(&_data);

        if (cmd_pos == 1 && _data != CMD_HEAD_SECOND_BYTE)
            cmd_pos = 0; /* and the byte may open the next frame */

        if (cmd_pos == 0 && _data != CMD_HEAD_FIRST_BYTE)
            continue;

        if (cmd_pos >= buf_len)
        {
            cmd_pos = 0; /* too long for the buffer: search again */
            continue;
        }
        buffer[cmd_pos++] = _data;

        if (cmd_pos == 4)
        {
            cmd_data_len = PTR2U16(buffer + 2);
            if (cmd_data_len == 0)
                cmd_pos = 0; /* a frame without CMD never ends: drop it */
        }
        else if (cmd_pos > 4 && --cmd_data_len == 0)
        {
            cmd_size = cmd_pos;
            cmd_pos = 0;
            return cmd_size;
        }
    }
    return 0;
}
