#ifndef STUB_LOG_H
#define STUB_LOG_H

/* The record of every call the sample made into the PC stand-ins, for the tests. */
#include "typedef.h"

typedef enum
{
    STUB_SystemInit,
    STUB_RCC_APB2PeriphClockCmd, /* arg[0] peripherals, arg[1] state */
    STUB_delay_init,             /* arg[0] clock in MHz */
    STUB_delay_ms,               /* arg[0] milliseconds */
    STUB_NVIC_Configuration,
    STUB_USART_Configuration,
    STUB_write_reg_u8,             /* arg[0] address, arg[1] value */
    STUB_write_reg_text,           /* arg[0] address, bytes: the text */
    STUB_update_trendchart_dataU8, /* arg[0] channel, bytes: the samples */
    STUB_cmd_process               /* bytes: the frame (LEN + 4 bytes) */
} STUB_KIND;

#define STUB_BYTES_MAX 128
#define STUB_LOG_MAX 256

typedef struct
{
    STUB_KIND kind;
    U32 arg[2];
    U32 size; /* bytes the call passed; at most STUB_BYTES_MAX are kept */
    U8 bytes[STUB_BYTES_MAX];
} STUB_CALL;

void stub_log_clear(void);
unsigned stub_log_count(void);            /* calls since the last clear, kept or not */
const STUB_CALL *stub_log_at(unsigned n); /* 0 past the last kept call */

/* Runs the sample's main until it has called delay_ms the given number of times
 * (at least once), then returns to the caller. */
void stub_run_main(unsigned delays);

#endif
