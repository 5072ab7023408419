// The designer's event codes. Senders broadcast them with BroadcastEvent (two
// pointer-sized parameters); panes, views and property pages register for the
// codes they follow. The numbers are what senders and listeners exchange; gaps
// (7, 12, 17, 22, 29..32) are never sent.
#pragma once

#include "platform/wintypes.h"

enum DesignerEvent : UINT {
  EVT_PROJECT_OPENED = 0,   // (0, 0)
  EVT_PROJECT_CLOSED = 1,   // (0, 0), sent before anything is freed
  EVT_PROJECT_CHANGED = 2,  // (0, what: EVT_CHANGED_NAME, _STARTUP_PAGE or _ROTATION)
  EVT_PAGE_OPEN = 3,        // (page, 0)
  EVT_PAGE_ADDED = 4,
  EVT_PAGE_REMOVING = 5,  // before the page leaves its list
  EVT_PAGE_REMOVED = 6,
  EVT_KEYBOARD_OPEN = 8,  // (keyboard, 0)
  EVT_KEYBOARD_ADDED = 9,
  EVT_KEYBOARD_REMOVING = 10,
  EVT_KEYBOARD_REMOVED = 11,
  EVT_MENU_OPEN = 13,  // (menu, 0)
  EVT_MENU_ADDED = 14,
  EVT_MENU_REMOVING = 15,
  EVT_MENU_REMOVED = 16,
  EVT_OBJ_ADDED = 18,      // (widget, 0)
  EVT_OBJ_REMOVING = 19,   // (widget, 0)
  EVT_OBJ_REMOVED = 20,    // (widget, 0); (0, 0) after undo replaced a page's widgets
  EVT_OBJ_ORDER = 21,      // (widget, 0)
  EVT_FONTS_CHANGED = 23,  // (0, 0)
  EVT_IMAGE_OPEN = 24,     // (image, 0)
  EVT_IMAGE_ADDED = 25,
  EVT_IMAGE_REMOVING = 26,
  EVT_IMAGE_REMOVED = 27,
  EVT_IMAGE_CHANGED = 28,  // (image, 1 id / 2 file / 4 output size)
  EVT_PROP_SHOW = 33,      // (property page class, object)
  EVT_PROP_HIDE = 34,      // (property page class, object)
  EVT_VIEW_CHANGED = 35,   // (new view or 0, previous view)
};

// The second parameter of EVT_PROJECT_CHANGED: which setting changed.
enum : LONG_PTR {
  EVT_CHANGED_NAME = 1,
  EVT_CHANGED_STARTUP_PAGE = 2,
  EVT_CHANGED_ROTATION = 4,
};
