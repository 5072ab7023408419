#include <setjmp.h>
#include <string.h>

#include "cmd_process.h"
#include "delay.h"
#include "hmi_driver.h"
#include "stm32f10x.h"
#include "stub_log.h"
#include "usart.h"

U8 run_segment = 0;

int mcu_sample_main(void);

static STUB_CALL calls[STUB_LOG_MAX];
static unsigned call_count = 0;

static jmp_buf main_exit;
static unsigned delays_left = 0; /* delay_ms calls until main is left; 0: never */

static void record(STUB_KIND kind, U32 arg0, U32 arg1, const U8 *bytes, U32 size)
{
    /* Calls past the array are counted but not kept, so a count above STUB_LOG_MAX shows that the
       record is incomplete. */
    if (call_count < STUB_LOG_MAX)
    {
        STUB_CALL *call = &calls[call_count];
        memset(call, 0, sizeof *call);
        call->kind = kind;
        call->arg[0] = arg0;
        call->arg[1] = arg1;
        call->size = size;
        if (size > 0)
            memcpy(call->bytes, bytes, size < STUB_BYTES_MAX ? size : STUB_BYTES_MAX);
    }
    ++call_count;
}

void stub_log_clear(void)
{
    /* Old entries stay in place until record overwrites them, so pointers from stub_log_at should
       not be kept across a clear. */
    call_count = 0;
}

unsigned stub_log_count(void)
{
    return call_count;
}

const STUB_CALL *stub_log_at(unsigned n)
{
    return n < call_count && n < STUB_LOG_MAX ? &calls[n] : 0;
}

void stub_run_main(unsigned delays)
{
    /* 0 would mean that main is never left, so it is raised to 1. */
    delays_left = delays > 0 ? delays : 1;
    /* setjmp gives 0 on the first pass and 1 when delay_ms jumps back, which skips the call. */
    if (setjmp(main_exit) == 0)
        mcu_sample_main(); /* never returns by itself */
    delays_left = 0;
}

void SystemInit(void)
{
    record(STUB_SystemInit, 0, 0, 0, 0);
}

void RCC_APB2PeriphClockCmd(U32 RCC_APB2Periph, FunctionalState NewState)
{
    record(STUB_RCC_APB2PeriphClockCmd, RCC_APB2Periph, (U32)NewState, 0, 0);
}

void delay_init(U8 SYSCLK)
{
    record(STUB_delay_init, SYSCLK, 0, 0, 0);
}

void delay_ms(U16 nms)
{
    record(STUB_delay_ms, nms, 0, 0, 0);
    /* The call is recorded before the jump, so the last delay is in the log too. With delays_left
       at 0, a delay outside stub_run_main just returns. */
    if (delays_left > 0 && --delays_left == 0)
        longjmp(main_exit, 1);
}

void NVIC_Configuration(void)
{
    record(STUB_NVIC_Configuration, 0, 0, 0, 0);
}

void USART_Configuration(void)
{
    record(STUB_USART_Configuration, 0, 0, 0, 0);
}

void write_reg_u8(U16 addr, U8 value)
{
    record(STUB_write_reg_u8, addr, value, 0, 0);
}

void write_reg_text(U16 addr, const char *text, U16 len)
{
    record(STUB_write_reg_text, addr, 0, (const U8 *)text, len);
}

void update_trendchart_dataU8(U8 channel, const U8 *data, U16 count)
{
    record(STUB_update_trendchart_dataU8, channel, 0, data, count);
}

/* LEN is read high byte first and leaves out the four bytes before the command: 00 04 gives a size
   of 8. */
void cmd_process(U8 *buffer)
{
    /* the frame's own LEN says how long it is */
    record(STUB_cmd_process, 0, 0, buffer, (((U32)buffer[2] << 8) | buffer[3]) + 4);
}
