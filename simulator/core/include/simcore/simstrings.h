// The simulator's string table (texts by id).
#pragma once

#include "platform/strtable.h"

const CStringTable& SimStringTable();

// Ids of the texts that the simulator core uses.
enum SimStringId : UINT {
  IDS_READ_IMAGE_FAILED = 5102,     // "%s": the reader's result
  IDS_CREATE_READER_FAILED = 5103,  // "%s": the result
  IDS_LOAD_GRAPH_FAILED = 5104,     // "%s": the result, and the system's reason when there is one
  IDS_NO_DEVICE_MODEL = 5106,       // "%s": the image's model ID
  IDS_OPEN_PORT_FAILED = 5202,      // "%s" takes the system's text for the error
};
