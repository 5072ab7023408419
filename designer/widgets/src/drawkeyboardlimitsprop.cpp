/*
 * Sets the title of the keyboard limits page, adding no rows.
 */
#include "widgets/drawkeyboardlimitsprop.h"

#include "document/drawobjkinds.h"

CDrawKeyboardLimitsProp::CDrawKeyboardLimitsProp() { SetTitleOf(DRAWOBJ_KEYBOARD_LIMITS); }
