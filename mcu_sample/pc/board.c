/*
 * Lets the sample's endless loop run as a PC program. USART_Configuration opens the serial device,
 * delay_ms receives bytes and counts steps, and cmd_process prints frames. A reached step limit, a
 * stop request or a serial failure calls leave, which jumps back into board_run to close the port
 * and print the totals.
 */
#include "board.h"

#include <errno.h>
#include <setjmp.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>

#include "cmd_process.h"
#include "delay.h"
#include "serial_port.h"
#include "stm32f10x.h"
#include "usart.h"

int mcu_sample_main(void);

/* Must be nonzero here: the main loop calls delay_ms only then, and both reception and the stop
   check happen there. */
U8 run_segment = 1; /* the demonstration runs from the start */

static const BOARD_CONFIG *config;
static jmp_buf leave_main;
static unsigned steps_done;
static unsigned frames_received;
static volatile sig_atomic_t stop_requested;

static void leave(int status)
{
    /* The direct return of setjmp is 0, so status 0 travels as 1 and board_run subtracts it again.
       Valid only while board_run is active. */
    longjmp(leave_main, status + 1);
}

int board_run(const BOARD_CONFIG *cfg)
{
    int left;
    config = cfg;
    steps_done = 0;
    frames_received = 0;
    left = setjmp(leave_main);
    if (left == 0)
        mcu_sample_main(); /* never returns by itself */
    serial_close();
    printf("# steps %u frames %u\n", steps_done, frames_received);
    fflush(stdout);
    return left - 1;
}

void board_request_stop(void)
{
    stop_requested = 1;
}

int board_crc_on(void)
{
    return config->crc;
}

void board_send(const U8 *frame, U16 count)
{
    if (!serial_write(frame, count))
    {
        fprintf(stderr, "writing to %s failed: %s\n", config->device, strerror(errno));
        leave(1);
    }
}

void SystemInit(void)
{
}

void RCC_APB2PeriphClockCmd(U32 RCC_APB2Periph, FunctionalState NewState)
{
    (void)RCC_APB2Periph;
    (void)NewState;
}

void delay_init(U8 SYSCLK)
{
    (void)SYSCLK;
}

/* The received bytes reach the queue while the loop waits, as they would from the
 * receive interrupt. */
void delay_ms(U16 nms)
{
    serial_receive_for(nms);
    ++steps_done;
    if (stop_requested || (config->steps > 0 && steps_done >= config->steps))
        leave(0);
}

void NVIC_Configuration(void)
{
}

void USART_Configuration(void)
{
    if (!serial_open(config->device, config->baud))
    {
        fprintf(stderr, "the serial device %s cannot be used: %s\n", config->device, strerror(errno));
        leave(1);
    }
    printf("# port %s at %ld\n", config->device, config->baud);
    fflush(stdout);
}

/* Prints each frame the module sent, as the sample's finder cut it. */
void cmd_process(U8 *buffer)
{
    /* A LEN of 3 gives 7 bytes. The finder drops frames longer than its buffer, so the loop stays
       inside it. */
    const unsigned size = (((unsigned)buffer[2] << 8) | buffer[3]) + 4;
    unsigned n;
    ++frames_received;
    printf("frame");
    for (n = 0; n < size; ++n)
        printf(" %02X", buffer[n]);
    printf("\n");
    fflush(stdout);
}
