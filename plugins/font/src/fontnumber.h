// Numbers in fonts.xml and the font dialog: unsigned decimal, blanks around
// them allowed, at most INT_MAX.
#pragma once

#include <QString>

bool ParseFontNumber(const QString& text, int& value);
