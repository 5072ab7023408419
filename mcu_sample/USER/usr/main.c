/*
 * Drives a display demonstration from an endless loop. While run_segment is set, each turn sends
 * one step of chart, register and text writes; it then passes at most one received frame to
 * cmd_process. DEMO_STATE carries the position from turn to turn.
 */
#include "stm32f10x.h"
#include "delay.h"
#include "usart.h"
#include "hmi_driver.h"
#include "cmd_process.h"
#include "cmd_queue.h"
#include "ware_line.h"
#include "main.h"

static const char *const show_time[6] = {
    "02:42:00", "02:42:01", "02:42:02", "02:42:03", "02:42:04", "02:42:05",
};

static U8 cmd_rxd_buf[MAX_RXD_BUFFER]; /* the frame being assembled */

static void RCC_Configuration(void)
{
    SystemInit();
    RCC_APB2PeriphClockCmd(RCC_APB2Periph_AFIO, ENABLE);
    RCC_APB2PeriphClockCmd(RCC_APB2Periph_GPIOA | RCC_APB2Periph_USART1, ENABLE);
}

void main_loop_step(DEMO_STATE *st)
{
    U8 m;
    qsize size;

    if (run_segment)
    {
        /* one sample of the sine wave to channel 0 */
        update_trendchart_dataU8(0, &Sinle[st->Index], 1);
        if (++st->Index >= 128)
            st->Index = 0;

        /* a rising value in registers i and i + 10 */
        write_reg_u8(st->i, st->j);
        write_reg_u8((U16)(st->i + 10), (U8)(st->j + 1));
        st->j = (U8)(st->j + 2);
        if (st->j >= 100)
        {
            /* Each register pair takes 50 turns: j runs from 0 to 98, so register i ends at 98 and
               i + 10 at 99. */
            st->j = 0;
            if (st->i >= 100 && st->i < 110)
            {
                ++st->i;
            }
            else
            {
                st->i = 100;
                for (m = 0; m < 10; ++m)
                {
                    write_reg_u8((U16)(100 + m), 0);
                    write_reg_u8((U16)(110 + m), 0);
                }
            }
        }

        /* a new time text every 20 samples */
        if (st->Index % 20 == 0)
        {
            /* Index wraps at 128, so texts go out at 20, 40 and so on to 120, then at 0 after only
               8 samples. */
            write_reg_text(702, show_time[st->k % 6], 8);
            st->k = (U8)((st->k + 1) % 6);
        }

        delay_ms(10);
    }

    /* A partial frame stays in the buffer between turns, so nothing else may write there. */
    size = queue_find_cmd(cmd_rxd_buf, MAX_RXD_BUFFER);
    if (size > 0)
        cmd_process(cmd_rxd_buf);
}

int main(void)
{
    DEMO_STATE st = DEMO_STATE_INIT;

    RCC_Configuration();
    delay_init(72);
    NVIC_Configuration();
    USART_Configuration();
    queue_reset();

    for (;;)
        main_loop_step(&st);
}
