#ifndef DELAY_H
#define DELAY_H

/* PC stand-in for the sample's delay routines; each call is recorded (stub_log.h). */
#include "typedef.h"

void delay_init(U8 SYSCLK); /* system clock in MHz */
void delay_ms(U16 nms);

#endif
