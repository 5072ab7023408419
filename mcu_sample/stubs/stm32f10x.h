#ifndef STM32F10X_H
#define STM32F10X_H

/* PC stand-in for the few calls and constants of the STM32F10x peripheral library
 * that the sample uses: the tests' build records each call (stub_log.h), the PC
 * port (pc/) carries it out. */
#include "typedef.h"

typedef enum
{
    DISABLE = 0,
    ENABLE = 1
} FunctionalState;

/* Clock-enable bits of the APB2 peripherals. */
#define RCC_APB2Periph_AFIO ((U32)0x0001)
#define RCC_APB2Periph_GPIOA ((U32)0x0004)
#define RCC_APB2Periph_USART1 ((U32)0x4000)

void SystemInit(void);
void RCC_APB2PeriphClockCmd(U32 RCC_APB2Periph, FunctionalState NewState);

#endif
