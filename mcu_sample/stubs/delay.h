#ifndef DELAY_H
#define DELAY_H

/* PC stand-in for the sample's delay routines: the tests' build records each call
 * (stub_log.h), the PC port (pc/) waits. */
#include "typedef.h"

void delay_init(U8 SYSCLK); /* system clock in MHz */
void delay_ms(U16 nms);

#endif
