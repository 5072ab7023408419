#ifndef CMD_PROCESS_H
#define CMD_PROCESS_H

/* PC stand-in for the handler of the frames the display module sends; each call is
 * recorded (stub_log.h). */
#include "typedef.h"

/* Not 0 while the demonstration runs; the command handling sets and clears it. */
extern U8 run_segment;

/* Acts on one complete frame that starts at buffer[0]. */
void cmd_process(U8 *buffer);

#endif
