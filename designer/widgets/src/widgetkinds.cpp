#include "widgets/widgetkinds.h"

#include <QLineEdit>

#include "document/drawobjkinds.h"
#include "document/project.h"
#include "document/propwnd.h"
#include "document/regref.h"
#include "modelcore/interfaces/reglib.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "widgets/drawkeyboardinput.h"
#include "widgets/drawkeyboardinputprop.h"
#include "widgets/drawkeyboardlimits.h"
#include "widgets/drawkeyboardlimitsprop.h"
#include "widgets/drawimagedyn.h"
#include "widgets/drawimageselprop.h"
#include "widgets/drawimagestc.h"
#include "widgets/drawimagestcprop.h"
#include "widgets/drawimageswipe.h"
#include "widgets/drawline.h"
#include "widgets/drawlineprop.h"
#include "widgets/drawshape.h"
#include "widgets/drawshapeprop.h"
#include "widgets/drawtextstc.h"
#include "widgets/drawtextstcprop.h"

namespace {

DWORD g_lastColor = 0xFF000000;

template <class Kind>
CDrawObj* Create(int x, int y) {
  return new Kind(x, y);
}

template <class Kind>
CDrawObj* CreateFilled(int x, int y) {
  return new Kind(x, y, TRUE);
}

}  // namespace

void RegisterWidgetKinds() {
  RegisterDrawObjCreator(DRAWOBJ_KEYBOARD_INPUT, &Create<CDrawKeyboardInput>);
  RegisterDrawObjCreator(DRAWOBJ_KEYBOARD_LIMITS, &Create<CDrawKeyboardLimits>);
  RegisterDrawObjCreator(DRAWOBJ_TEXT_STC, &Create<CDrawTextStc>);
  CPropWnd::RegisterPageClass<CDrawKeyboardInputProp>();
  CPropWnd::RegisterPageClass<CDrawKeyboardLimitsProp>();
  CPropWnd::RegisterPageClass<CDrawTextStcProp>();
  RegisterDrawObjCreator(DRAWOBJ_LINE, &Create<CDrawLine>);
  RegisterDrawObjCreator(DRAWOBJ_RECT, &Create<CDrawRect>, &CreateFilled<CDrawRect>);
  RegisterDrawObjCreator(DRAWOBJ_ROUND_RECT, &Create<CDrawRoundRect>, &CreateFilled<CDrawRoundRect>);
  RegisterDrawObjCreator(DRAWOBJ_ELLIPSE, &Create<CDrawEllipse>, &CreateFilled<CDrawEllipse>);
  RegisterDrawObjCreator(DRAWOBJ_IMAGE_STC, &Create<CDrawImageStc>);
  CPropWnd::RegisterPageClass<CDrawImageStcProp>();
  RegisterDrawObjCreator(DRAWOBJ_IMAGE_DYN, &Create<CDrawImageDyn>);
  RegisterDrawObjCreator(DRAWOBJ_IMAGE_SWIPE, &Create<CDrawImageSwipe>);
  CPropWnd::RegisterPageClass<CDrawImageDynProp>();
  CPropWnd::RegisterPageClass<CDrawImageSwipeProp>();
  CPropWnd::RegisterPageClass<CDrawLineProp>();
  CPropWnd::RegisterPageClass<CDrawRectProp>();
  CPropWnd::RegisterPageClass<CDrawRoundRectProp>();
  CPropWnd::RegisterPageClass<CDrawEllipseProp>();
}

DWORD GetLastColor() { return g_lastColor; }

void SetLastColor(DWORD argb) { g_lastColor = argb; }

bool IsRecording() {
  CProject* project = TheProject();
  return project && project->GetSudoMgr().is_recording();
}

int RegAddressOf(const CRegRef& ref) { return ref.GetReg() ? ref.GetReg()->GetAddr() : -1; }

BOOL BindRegAddress(CRegRef& ref, int address) {
  if (RegAddressOf(ref) == address) return TRUE;
  ref.Clear();
  return address >= 0 && ref.SetAddress(static_cast<UINT>(address));
}

void RefuseEntry(QLineEdit* edit, const QString& current) {
  if (edit) edit->setText(current);
  ShowStatusMessageId(3, kStrBadValue);
}
