#include "widgets/widgetkinds.h"

#include <QLineEdit>

#include "document/drawobjkinds.h"
#include "document/project.h"
#include "document/propwnd.h"
#include "document/regref.h"
#include "modelcore/interfaces/reglib.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "widgets/drawclock.h"
#include "widgets/drawclockprop.h"
#include "widgets/drawkeyboardinput.h"
#include "widgets/drawkeyboardinputprop.h"
#include "widgets/drawkeyboardlimits.h"
#include "widgets/drawkeyboardlimitsprop.h"
#include "widgets/drawtextdyn.h"
#include "widgets/drawtextdynprop.h"
#include "widgets/drawtextscrolling.h"
#include "widgets/drawtextscrollingprop.h"
#include "widgets/drawtextstc.h"
#include "widgets/drawtextstcprop.h"
#include "widgets/drawtimer1.h"
#include "widgets/drawtimer1prop.h"

namespace {

DWORD g_lastColor = 0xFF000000;

template <class Kind>
CDrawObj* Create(int x, int y) {
  return new Kind(x, y);
}

}  // namespace

void RegisterWidgetKinds() {
  RegisterDrawObjCreator(DRAWOBJ_KEYBOARD_INPUT, &Create<CDrawKeyboardInput>);
  RegisterDrawObjCreator(DRAWOBJ_KEYBOARD_LIMITS, &Create<CDrawKeyboardLimits>);
  RegisterDrawObjCreator(DRAWOBJ_TEXT_STC, &Create<CDrawTextStc>);
  RegisterDrawObjCreator(DRAWOBJ_TEXT_DYN, &Create<CDrawTextDyn>);
  RegisterDrawObjCreator(DRAWOBJ_TEXT_SCROLLING, &Create<CDrawTextScrolling>);
  RegisterDrawObjCreator(DRAWOBJ_CLOCK, &Create<CDrawClock>);
  RegisterDrawObjCreator(DRAWOBJ_TIMER1, &Create<CDrawTimer1>);
  CPropWnd::RegisterPageClass<CDrawKeyboardInputProp>();
  CPropWnd::RegisterPageClass<CDrawKeyboardLimitsProp>();
  CPropWnd::RegisterPageClass<CDrawTextStcProp>();
  CPropWnd::RegisterPageClass<CDrawTextDynProp>();
  CPropWnd::RegisterPageClass<CDrawTextScrollingProp>();
  CPropWnd::RegisterPageClass<CDrawClockProp>();
  CPropWnd::RegisterPageClass<CDrawTimer1Prop>();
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
