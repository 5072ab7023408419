#ifndef MAIN_H
#define MAIN_H

#include "typedef.h"

#define MAX_RXD_BUFFER 100 /* longest frame taken from the module */

/* Where the demonstration stands between two turns of the main loop. */
typedef struct
{
    U8 Index; /* next sample of Sinle */
    U16 i;    /* register address, 100 to 110 */
    U8 j;     /* value written to register i, 0 to 98 in steps of 2 */
    U8 k;     /* next time text, 0 to 5 */
} DEMO_STATE;

/* clang-format off */
#define DEMO_STATE_INIT {0, 100, 0, 0}
/* clang-format on */

/* One turn of the main loop: one demonstration step while run_segment is set, then
 * the next complete frame from the module, if any, to cmd_process. */
void main_loop_step(DEMO_STATE *st);

#endif
