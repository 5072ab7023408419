#ifndef SERIAL_PORT_H
#define SERIAL_PORT_H

/* The PC's serial device in place of the board's UART: raw 8N1 at a given baud. */
#include <stddef.h>

#include "typedef.h"

/* Opens the device; 0 when it cannot be opened or set up (errno tells why).
 * A baud the terminal interface has no speed for is refused with EINVAL. */
int serial_open(const char *device, long baud);
void serial_close(void);

/* Writes every byte; 0 when the device refuses them. */
int serial_write(const U8 *bytes, size_t count);

/* Waits up to ms milliseconds and hands every byte that arrives meanwhile to the
 * receive queue, one by one, as the UART's receive interrupt would. */
void serial_receive_for(unsigned ms);

#endif
