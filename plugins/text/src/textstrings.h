// The plug-in's string table: effect class names and alignment display strings.
#pragma once

#include "platform/strtable.h"

const CStringTable& TextStrings();
// The text of `id` from the plug-in's table.
QString TextStr(UINT id);
