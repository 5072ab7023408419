#ifndef TYPEDEF_H
#define TYPEDEF_H

/* Integers of a fixed size, the same on the microcontroller and on a PC. */
#include <stdint.h>

typedef int8_t S8;
typedef int16_t S16;
typedef int32_t S32;
typedef uint8_t U8;
typedef uint16_t U16;
typedef uint32_t U32;

#endif
