// builder's own messages; the extension's come from its own table.
#pragma once

#include "platform/strtable.h"

inline constexpr UINT kMsgBuilderBanner = 104;
inline constexpr UINT kMsgLoadModule = 105;  // "%s": the load's result
inline constexpr UINT kMsgBadParams = 106;

extern const CStringTable kBuilderStrings;
