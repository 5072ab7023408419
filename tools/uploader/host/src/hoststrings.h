// uploadhost's own messages.
#pragma once

#include "platform/strtable.h"

inline constexpr UINT kMsgOpenImage = 101;      // "%s": the result's text
inline constexpr UINT kMsgNoModel = 102;        // "%s": the image's model
inline constexpr UINT kMsgNoExtension = 103;    // "%s": the model
inline constexpr UINT kMsgLoadExtension = 104;  // "%s": the system's reason

extern const CStringTable kHostStrings;
