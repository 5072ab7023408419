// The simulator's string table (texts by id), shared by its core and its program.
#pragma once

#include "platform/strtable.h"

const CStringTable& SimStringTable();

enum SimStringId : UINT {
  // The core.
  IDS_READ_IMAGE_FAILED = 5102,     // "%s": the reader's result
  IDS_CREATE_READER_FAILED = 5103,  // "%s": the result
  IDS_LOAD_GRAPH_FAILED = 5104,     // "%s": the result, and the system's reason when there is one
  IDS_NO_DEVICE_MODEL = 5106,       // "%s": the image's model ID
  IDS_BAD_REG_ADDRESS = 5107,       // "%d": the address a keyboard was opened for
  IDS_KEYBOARD_NO_INPUT = 5108,     // "%d": the keyboard's page id
  IDS_OPEN_PORT_FAILED = 5202,      // "%s" takes the system's text for the error

  // The program: titles, toolbar and pane captions, the File Open dialog and the
  // port messages.
  IDS_APP_TITLE = 128,
  IDS_APP_NAME = 57344,  // names the settings key
  IDS_LABEL_PORT = 3801,
  IDS_LABEL_BAUD = 3802,
  IDS_REFRESH_PORTS = 3804,
  IDS_BAR_STD = 3900,
  IDS_PANE_RES = 4001,
  IDS_PANE_LOG = 4002,
  IDS_TAB_PAGES = 4003,
  IDS_TAB_KEYBOARDS = 4004,
  IDS_TAB_IMAGES = 4005,
  IDS_TAB_MENUS = 4007,
  IDS_COL_PAGE_ID = 4200,
  IDS_COL_PAGE_CTRLS = 4201,
  IDS_COL_KEYBOARD_NO = 4202,
  IDS_COL_KEYBOARD_CTRLS = 4203,
  IDS_COL_MENU_ID = 4204,
  IDS_COL_MENU_CTRLS = 4205,
  IDS_COL_IMAGE_ID = 4212,
  IDS_COL_IMAGE_WIDTH = 4213,
  IDS_COL_IMAGE_HEIGHT = 4214,
  IDS_OPEN_FILTER = 5000,  // the dialog's filter, "text|pattern|...||"
  IDS_OPEN_EXT = 5001,
  IDS_NO_PORT_NAME = 5200,
  IDS_NO_BAUD = 5201,
};

// Commands of the simulator's window; each one's text is the status prompt and,
// after a line break, the tooltip.
enum SimCommandId : UINT {
  ID_FILE_OPEN = 57601,
  ID_VIEW_RES = 32797,
  ID_VIEW_LOG = 32790,
  ID_COMM_OPEN = 32800,
  ID_COMM_PORT = 32801,  // also the data of the port list's refresh item
  ID_COMM_BAUD = 32802,
  ID_LOG_CLEAR = 32808,
};
