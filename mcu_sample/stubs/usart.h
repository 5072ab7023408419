#ifndef USART_H
#define USART_H

/* PC stand-in for the sample's interrupt and UART set-up: the tests' build records
 * each call (stub_log.h), the PC port (pc/) opens a serial device. On the board the
 * UART's receive interrupt hands every byte to queue_push. */
void NVIC_Configuration(void);
void USART_Configuration(void);

#endif
