/*
 * Sets the title of the keyboard input page, adding no rows.
 */
#include "widgets/drawkeyboardinputprop.h"

#include "document/drawobjkinds.h"

CDrawKeyboardInputProp::CDrawKeyboardInputProp() { SetTitleOf(DRAWOBJ_KEYBOARD_INPUT); }
