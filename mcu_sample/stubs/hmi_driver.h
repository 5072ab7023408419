#ifndef HMI_DRIVER_H
#define HMI_DRIVER_H

/* PC stand-in for the routines that build and send frames to the display module:
 * the tests' build records each call (stub_log.h), the PC port (pc/) sends the
 * frames. */
#include "typedef.h"

/* Writes a one-byte value into the U8 register at addr (command 0x80). */
void write_reg_u8(U16 addr, U8 value);

/* Writes len bytes of text into the string register at addr. */
void write_reg_text(U16 addr, const char *text, U16 len);

/* Sends count 8-bit samples to one trend-chart channel (command 0x90). */
void update_trendchart_dataU8(U8 channel, const U8 *data, U16 count);

#endif
