// Wide text to the bytes of a font's code page, into a caller's fixed buffer.
#pragma once

#include <QStringView>

#include "platform/wintypes.h"

// Converts as the system's wide-to-multibyte conversion without flags does: a
// character the code page cannot represent becomes '?'. Returns the number of
// bytes written, or 0 when the code page is unknown, the text is empty or the
// result does not fit in `size` bytes.
int ConvertToCodePage(UINT codePage, QStringView text, char* buf, int size);
