#include "widgets/widgetkinds.h"

#include <QDir>
#include <QFileInfo>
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
#include "widgets/drawpointer.h"
#include "widgets/drawpointerprop.h"
#include "widgets/drawprogress.h"
#include "widgets/drawprogressprop.h"
#include "widgets/drawslider.h"
#include "widgets/drawsliderprop.h"
#include "widgets/drawtextstc.h"
#include "widgets/drawtextstcprop.h"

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
  RegisterDrawObjCreator(DRAWOBJ_POINTER, &Create<CDrawPointer>);
  RegisterDrawObjCreator(DRAWOBJ_PROGRESS, &Create<CDrawProgress>);
  RegisterDrawObjCreator(DRAWOBJ_SLIDER, &Create<CDrawSlider>);
  CPropWnd::RegisterPageClass<CDrawPointerProp>();
  CPropWnd::RegisterPageClass<CDrawProgressProp>();
  CPropWnd::RegisterPageClass<CDrawSliderProp>();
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

QString ImagePathOf(IProjImage* image) { return image ? image->GetFilePath() : QString(); }

namespace {

QString CanonicalPath(const QString& path) {
  if (path.isEmpty()) return path;
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

bool SameImagePath(const QString& a, const QString& b) { return CanonicalPath(a) == CanonicalPath(b); }

CVelObjPtr<IProjFont> FindWidgetFont(const CDrawObj& obj, int id) {
  CProject* project = obj.GetProject() ? obj.GetProject() : TheProject();
  IProjFontLib* fonts = project ? project->GetFontLib() : nullptr;
  CVelObjPtr<IProjFont> font;
  if (fonts && id >= 0) fonts->GetFont(id, &font, TRUE);
  return font;
}
