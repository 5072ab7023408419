// The simulator's string table (texts by id).
#pragma once

#include "platform/strtable.h"

const CStringTable& SimStringTable();

// Ids of the texts that the simulator core uses.
enum SimStringId : UINT {
  IDS_OPEN_PORT_FAILED = 5202,  // "%s" takes the system's text for the error
};
