/*
 * Implements the counterpart for keyboard limits: a label-like object with its own persist type
 * and hint, drawn as a sample box and stored through the shared label code.
 */
#include "widgets/drawkeyboardlimits.h"

#include "document/drawobjkinds.h"
#include "modelcore/project/textpersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawkeyboardlimitsprop.h"
#include "widgets/widgetkinds.h"

CDrawKeyboardLimits::CDrawKeyboardLimits(int x, int y) {
  m_nType = DRAWOBJ_KEYBOARD_LIMITS;
  m_pPageClass = &CDrawKeyboardLimitsProp::staticMetaObject;
  m_nBkMode = kBkColor;
  m_crText = GetLastColor();
  m_crBk = 0xFF87CEEB;
  InitRectAt(x, y);
}

void CDrawKeyboardLimits::Load(const CVelXmlNode& item) {
  // The node has to be read into the persist object before LoadLabel can copy from it.
  CDrawKeyboardLimitsPersist persist;
  persist.Load(item);
  LoadLabel(persist);
}

void CDrawKeyboardLimits::Save(CVelXmlNode& item) {
  CDrawKeyboardLimitsPersist persist;
  SaveLabel(persist);
  persist.Save(item);
}

void CDrawKeyboardLimits::Draw(CDrawCtx& ctx) { DrawSampleBox(ctx, kStrKbLimitsHint); }
