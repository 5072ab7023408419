// The conversions that portwatch's pages, favourites and log share: register
// addresses and counts as the user types them, hexadecimal byte text ("01 1A FF")
// and text in the system's ANSI code page.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/wintypes.h"

namespace CmdConv {

// The most bytes one conversion yields.
inline constexpr int kMaxBytes = 16384;

// A register address read as scanf's "%X" (hex) or "%u" reads it: leading blanks,
// an optional sign and "0x" in hex, digits, anything after them ignored. Valid
// below 0xFFFF; a negative, overflowing or missing number is invalid.
std::optional<WORD> ParseAddress(const QString& text, bool hex);
// The field's text, written in the other base, shown again in the current one
// ("%04X" or "%u"); empty when it does not parse.
QString RefreshAddress(const QString& text, bool hexNow);
// A count read as "%i" reads it (0x10 and 020 are both 16): valid 0 to 255.
std::optional<BYTE> ParseCount(const QString& text);

// Hexadecimal byte text to bytes; false for text that is not such bytes or
// holds more than kMaxBytes. An empty text gives no bytes.
bool HexToBytes(const QString& text, std::vector<BYTE>& out);
// The text in the ANSI code page with its terminating NUL; false for an empty
// text, one the code page cannot hold, or more than kMaxBytes.
bool TextToBytes(const QString& text, std::vector<BYTE>& out);

}  // namespace CmdConv
