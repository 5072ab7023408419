// The system colours by their Windows indices, taken from the application's
// palette: one table maps each index to a palette role, so every window and
// widget drawing asks here and tests that fix the palette fix the colours.
#pragma once

#include <QColor>

#include "platform/wintypes.h"

inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;

// The colour of the index, opaque; black for an index without a row.
QColor GetSysColor(int index);
// The same as 32-bit ARGB with alpha 0xFF.
DWORD GetSysColorArgb(int index);

// The flat look of edits and combo boxes: a border of this many pixels on every
// side, filled with the shadow colour.
inline constexpr int kStaticBorderSize = 1;
inline QColor GetStaticBorderColor() { return GetSysColor(COLOR_BTNSHADOW); }
