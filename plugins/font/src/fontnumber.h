// Numbers in fonts.xml and the font dialog, read the way scanf's "%u" reads
// them: leading blanks, an optional sign, decimal digits, and whatever follows
// ignored ("16px" is 16). A value below 0 or above INT_MAX is refused.
#pragma once

#include <QString>

bool ParseFontNumber(const QString& text, int& value);
