// chipquery's messages.
#pragma once

#include "platform/strtable.h"

// Keys into kChipStrings; a new id also needs an entry there.
inline constexpr UINT kMsgNoUsb = 150;
inline constexpr UINT kMsgNoModule = 151;
inline constexpr UINT kMsgReadFailed = 152;

extern const CStringTable kChipStrings;
