// forge's string table: every message and display text of the compiler and the
// model extension. Entry points make it current with CStringTableScope.
#pragma once

#include "platform/strtable.h"

extern const CStringTable kForgeStrings;
