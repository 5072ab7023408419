#include "widgets/widgetkinds.h"

#include <QLineEdit>
#include <QWidget>

#include "document/drawobjkinds.h"
#include "document/project.h"
#include "document/propctrllink.h"
#include "document/propwnd.h"
#include "document/regref.h"
#include "modelcore/interfaces/reglib.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "widgets/drawbar.h"
#include "widgets/drawbarprop.h"
#include "widgets/drawcanvas.h"
#include "widgets/drawcanvasprop.h"
#include "widgets/drawkeyboardinput.h"
#include "widgets/drawkeyboardinputprop.h"
#include "widgets/drawkeyboardlimits.h"
#include "widgets/drawkeyboardlimitsprop.h"
#include "widgets/drawqrcode.h"
#include "widgets/drawqrcodeprop.h"
#include "widgets/drawtextstc.h"
#include "widgets/drawtextstcprop.h"
#include "widgets/drawtrendchart.h"
#include "widgets/drawtrendchartprop.h"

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
  CPropWnd::RegisterPageClass<CDrawKeyboardInputProp>();
  CPropWnd::RegisterPageClass<CDrawKeyboardLimitsProp>();
  CPropWnd::RegisterPageClass<CDrawTextStcProp>();
  RegisterDrawObjCreator(DRAWOBJ_BAR, &Create<CDrawBar>);
  RegisterDrawObjCreator(DRAWOBJ_TREND_CHART, &Create<CDrawTrendChart>);
  RegisterDrawObjCreator(DRAWOBJ_CANVAS, &Create<CDrawCanvas>);
  RegisterDrawObjCreator(DRAWOBJ_QR_CODE, &Create<CDrawQRCode>);
  CPropWnd::RegisterPageClass<CDrawBarProp>();
  CPropWnd::RegisterPageClass<CDrawTrendChartProp>();
  CPropWnd::RegisterPageClass<CDrawCanvasProp>();
  CPropWnd::RegisterPageClass<CDrawQRCodeProp>();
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

void SetKindPageTitle(QWidget* page, int type) {
  if (const DrawObjKind* kind = FindDrawObjKind(type)) page->setWindowTitle(QString::fromUtf8(kind->pageTitle));
}

BOOL RunRegLink(CRegRef& ref, const QString& linkId) {
  const int before = RegAddressOf(ref);
  if (CPropCtrlLink::GetAction(linkId) == CPropCtrlLink::kActionClear) {
    ref.Clear();
  } else {
    ref.Choose();
  }
  return RegAddressOf(ref) != before;
}
