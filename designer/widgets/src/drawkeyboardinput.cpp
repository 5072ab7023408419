/*
 * Implements a label-like object for keyboard input, which draws a sample box with a fixed hint
 * and leaves its stored properties to the shared label code.
 */
#include "widgets/drawkeyboardinput.h"

#include "document/drawobjkinds.h"
#include "modelcore/project/textpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawkeyboardinputprop.h"
#include "widgets/widgetkinds.h"

CDrawKeyboardInput::CDrawKeyboardInput(int x, int y) {
  m_nType = DRAWOBJ_KEYBOARD_INPUT;
  m_pPageClass = &CDrawKeyboardInputProp::staticMetaObject;
  m_nBkMode = kBkColor;
  m_crText = GetLastColor();
  m_crBk = 0xFF87CEEB;
  InitRectAt(x, y);
}

void CDrawKeyboardInput::Load(const CVelXmlNode& item) {
  CDrawKeyboardInputPersist persist;
  persist.Load(item);
  LoadLabel(persist);
}

void CDrawKeyboardInput::Save(CVelXmlNode& item) {
  CDrawKeyboardInputPersist persist;
  // The label fields must be in the persist object before it writes the node; Load takes the
  // reverse order.
  SaveLabel(persist);
  persist.Save(item);
}

void CDrawKeyboardInput::Draw(CDrawCtx& ctx) { DrawSampleBox(ctx, kStrKbInputHint); }
