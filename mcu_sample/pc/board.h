#ifndef BOARD_H
#define BOARD_H

/* The PC in place of the sample's board: its UART is a serial device, its delays
 * are real, the frames the module sends are printed, and the demonstration runs
 * for a given number of steps or until the program is asked to stop. */
#include "typedef.h"

typedef struct
{
    const char *device;
    long baud;
    int crc;        /* frames 0x80 to 0x84 carry a CRC */
    unsigned steps; /* turns of the demonstration; 0: until stopped */
} BOARD_CONFIG;

/* Runs the sample's main on the configuration; the exit status of the program:
 * 0 after the steps or a stop, 1 when the serial device fails. */
int board_run(const BOARD_CONFIG *config);

/* Asks a running board to stop at the end of its current delay (signal-safe). */
void board_request_stop(void);

/* What the frame routines need of the board. */
int board_crc_on(void);
void board_send(const U8 *frame, U16 count);

#endif
