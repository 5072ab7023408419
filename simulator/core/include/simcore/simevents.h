// The numbers of the simulator's events on its event bus (CProjEventLib).
#pragma once

#include "platform/wintypes.h"

enum SimEvent : UINT {
  EVT_IMAGE_LOADED = 0,    // after an image has been loaded
  EVT_IMAGE_UNLOADED = 1,  // before an image is dropped
  EVT_SHOW_PAGE = 2,       // wParam: the CPageObj* to show
  EVT_QUERY_PAGE = 3,      // wParam: CPageObj** that receives the shown normal page, else null
  EVT_SHOW_IMAGE = 4,      // wParam: the CImageObj* to show
  EVT_REPAINT = 6,         // the screen brightness changed
};
