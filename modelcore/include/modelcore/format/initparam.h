// The start-up parameters of a module as they travel in the compiled image: the
// record that the model extension edits and the compiler copies into the main data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/wintypes.h"

// The start-up record of a module, 44 bytes little-endian, as it travels in the
// compiled image. Every field sits at its natural alignment, so there is no padding.
struct PRJ_INIT_PARAM {
  uint32_t size;             // always 44
  uint16_t StandbyTime;      // seconds without touch before standby; 0 = never
  uint8_t Rotation;          // 0 none, 1 90, 2 180, 3 270 degrees
  uint8_t UpdateInterval;    // refresh interval in ms
  uint8_t NormalBrightness;  // 0..255
  uint8_t StandbyBrightness;
  uint8_t TouchEnable;  // 0 / 1
  uint8_t TouchNotify;  // 0 Disabled, 1 OnPress, 2 OnRelease, 3 OnBoth, 4 Repeat100msHoldDown
  uint8_t SoundEnable;  // 0 / 1
  uint8_t SoundAlert;   // 0 Disabled, 1 HitScreen, 2 HitControl
  uint16_t reserved;
  uint32_t Baudrate;
  uint8_t CmdCRC;        // 0 / 1
  uint8_t CmdACK;        // 0 / 1
  uint8_t CmdHdr[4];     // frame header bytes
  uint8_t CmdHdrLen;     // valid bytes of CmdHdr, 0..4
  uint8_t CmdVarLE;      // 1 little-endian register values, 0 big-endian
  uint16_t CurveBuf[8];  // bytes of trend-curve buffers 0..7
};
static_assert(sizeof(PRJ_INIT_PARAM) == 44);
static_assert(offsetof(PRJ_INIT_PARAM, StandbyTime) == 4);
static_assert(offsetof(PRJ_INIT_PARAM, Rotation) == 6);
static_assert(offsetof(PRJ_INIT_PARAM, UpdateInterval) == 7);
static_assert(offsetof(PRJ_INIT_PARAM, NormalBrightness) == 8);
static_assert(offsetof(PRJ_INIT_PARAM, StandbyBrightness) == 9);
static_assert(offsetof(PRJ_INIT_PARAM, TouchEnable) == 10);
static_assert(offsetof(PRJ_INIT_PARAM, TouchNotify) == 11);
static_assert(offsetof(PRJ_INIT_PARAM, SoundEnable) == 12);
static_assert(offsetof(PRJ_INIT_PARAM, SoundAlert) == 13);
static_assert(offsetof(PRJ_INIT_PARAM, reserved) == 14);
static_assert(offsetof(PRJ_INIT_PARAM, Baudrate) == 16);
static_assert(offsetof(PRJ_INIT_PARAM, CmdCRC) == 20);
static_assert(offsetof(PRJ_INIT_PARAM, CmdACK) == 21);
static_assert(offsetof(PRJ_INIT_PARAM, CmdHdr) == 22);
static_assert(offsetof(PRJ_INIT_PARAM, CmdHdrLen) == 26);
static_assert(offsetof(PRJ_INIT_PARAM, CmdVarLE) == 27);
static_assert(offsetof(PRJ_INIT_PARAM, CurveBuf) == 28);

inline constexpr UINT PROJ_INIT_PARAM_SIZE = 44;
