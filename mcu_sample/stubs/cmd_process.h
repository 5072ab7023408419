#ifndef CMD_PROCESS_H
#define CMD_PROCESS_H

/* PC stand-in for the handler of the frames the display module sends: the tests'
 * build records each call (stub_log.h), the PC port (pc/) prints the frame. */
#include "typedef.h"

/* Not 0 while the demonstration runs; the command handling sets and clears it. */
extern U8 run_segment;

/* Acts on one complete frame that starts at buffer[0]. */
void cmd_process(U8 *buffer);

#endif
