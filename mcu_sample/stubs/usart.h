#ifndef USART_H
#define USART_H

/* PC stand-in for the sample's interrupt and UART set-up; each call is recorded
 * (stub_log.h). On the board the UART's receive interrupt hands every byte to
 * queue_push. */
void NVIC_Configuration(void);
void USART_Configuration(void);

#endif
