/*
 * Makes the widget kinds known to the designer and supplies the small helpers the widgets share.
 * RegisterWidgetKinds() ties each type code to a function that creates the object, and registers
 * the property page classes beside it. The helpers cover register binding, image path comparison,
 * font lookup, refused input and the last used color. Registers are passed around as plain
 * addresses with -1 for none, and the undo records build on that.
 */
#include "widgets/widgetkinds.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QWidget>

#include "document/drawobjkinds.h"
#include "document/imageref.h"
#include "document/project.h"
#include "document/propctrllink.h"
#include "document/propwnd.h"
#include "document/regref.h"
#include "modelcore/interfaces/reglib.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "widgets/drawassignbutton.h"
#include "widgets/drawassignbuttonprop.h"
#include "widgets/drawbar.h"
#include "widgets/drawbarprop.h"
#include "widgets/drawbitbutton.h"
#include "widgets/drawbitbuttonprop.h"
#include "widgets/drawbitlamp.h"
#include "widgets/drawbitlampprop.h"
#include "widgets/drawcanvas.h"
#include "widgets/drawcanvasprop.h"
#include "widgets/drawcheckbutton.h"
#include "widgets/drawcheckbuttonprop.h"
#include "widgets/drawclock.h"
#include "widgets/drawclockprop.h"
#include "widgets/drawimagedyn.h"
#include "widgets/drawimageselprop.h"
#include "widgets/drawimagestc.h"
#include "widgets/drawimagestcprop.h"
#include "widgets/drawimageswipe.h"
#include "widgets/drawinchingbutton.h"
#include "widgets/drawinchingbuttonprop.h"
#include "widgets/drawkeyboardinput.h"
#include "widgets/drawkeyboardinputprop.h"
#include "widgets/drawkeyboardlimits.h"
#include "widgets/drawkeyboardlimitsprop.h"
#include "widgets/drawkeybutton.h"
#include "widgets/drawkeybuttonprop.h"
#include "widgets/drawline.h"
#include "widgets/drawlineprop.h"
#include "widgets/drawlinkbutton.h"
#include "widgets/drawlinkbuttonprop.h"
#include "widgets/drawmenubutton.h"
#include "widgets/drawmenubuttonprop.h"
#include "widgets/drawmenuitem.h"
#include "widgets/drawmenuitemprop.h"
#include "widgets/drawpointer.h"
#include "widgets/drawpointerprop.h"
#include "widgets/drawprogress.h"
#include "widgets/drawprogressprop.h"
#include "widgets/drawqrcode.h"
#include "widgets/drawqrcodeprop.h"
#include "widgets/drawshape.h"
#include "widgets/drawshapeprop.h"
#include "widgets/drawslider.h"
#include "widgets/drawsliderprop.h"
#include "widgets/drawspinbutton.h"
#include "widgets/drawspinbuttonprop.h"
#include "widgets/drawtextdyn.h"
#include "widgets/drawtextdynprop.h"
#include "widgets/drawtextscrolling.h"
#include "widgets/drawtextscrollingprop.h"
#include "widgets/drawtextstc.h"
#include "widgets/drawtextstcprop.h"
#include "widgets/drawtimer1.h"
#include "widgets/drawtimer1prop.h"
#include "widgets/drawtrendchart.h"
#include "widgets/drawtrendchartprop.h"

namespace {

// One value for the whole process, opaque black in ARGB until SetLastColor() is first called.
DWORD g_lastColor = 0xFF000000;

// Gives every kind the same plain function signature, so its address can go in the creator table.
// The object comes from new, and whoever calls the creator has to take ownership.
template <class Kind>
CDrawObj* Create(int x, int y) {
  return new Kind(x, y);
}

// Variant for shapes whose constructor takes a third argument, passed as TRUE to get the filled
// form.
template <class Kind>
CDrawObj* CreateFilled(int x, int y) {
  return new Kind(x, y, TRUE);
}

}  // namespace

// Each kind needs two entries, a creator and a page class, and they need not stand together. A new
// kind's class must have a constructor taking x and y, or Create will not compile for it.
void RegisterWidgetKinds() {
  RegisterDrawObjCreator(DRAWOBJ_KEYBOARD_INPUT, &Create<CDrawKeyboardInput>);
  RegisterDrawObjCreator(DRAWOBJ_KEYBOARD_LIMITS, &Create<CDrawKeyboardLimits>);
  RegisterDrawObjCreator(DRAWOBJ_TEXT_STC, &Create<CDrawTextStc>);
  RegisterDrawObjCreator(DRAWOBJ_KEY_BUTTON, &Create<CDrawKeyButton>);
  RegisterDrawObjCreator(DRAWOBJ_MENU_ITEM, &Create<CDrawMenuItem>);
  RegisterDrawObjCreator(DRAWOBJ_ASSIGN_BUTTON, &Create<CDrawAssignButton>);
  RegisterDrawObjCreator(DRAWOBJ_BIT_LAMP, &Create<CDrawBitLamp>);
  RegisterDrawObjCreator(DRAWOBJ_INCHING_BUTTON, &Create<CDrawInchingButton>);
  RegisterDrawObjCreator(DRAWOBJ_MENU_BUTTON, &Create<CDrawMenuButton>);
  RegisterDrawObjCreator(DRAWOBJ_LINK_BUTTON, &Create<CDrawLinkButton>);
  RegisterDrawObjCreator(DRAWOBJ_BIT_BUTTON, &Create<CDrawBitButton>);
  RegisterDrawObjCreator(DRAWOBJ_SPIN_BUTTON, &Create<CDrawSpinButton>);
  RegisterDrawObjCreator(DRAWOBJ_CHECK_BUTTON, &Create<CDrawCheckButton>);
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
  CPropWnd::RegisterPageClass<CDrawKeyButtonProp>();
  CPropWnd::RegisterPageClass<CDrawMenuItemProp>();
  CPropWnd::RegisterPageClass<CDrawAssignButtonProp>();
  CPropWnd::RegisterPageClass<CDrawBitLampProp>();
  CPropWnd::RegisterPageClass<CDrawInchingButtonProp>();
  CPropWnd::RegisterPageClass<CDrawMenuButtonProp>();
  CPropWnd::RegisterPageClass<CDrawLinkButtonProp>();
  CPropWnd::RegisterPageClass<CDrawBitButtonProp>();
  CPropWnd::RegisterPageClass<CDrawSpinButtonProp>();
  CPropWnd::RegisterPageClass<CDrawCheckButtonProp>();
  RegisterDrawObjCreator(DRAWOBJ_LINE, &Create<CDrawLine>);
  // Rectangle, round rectangle and ellipse pass a second creator for their filled form; the other
  // kinds have just the plain one.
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
  RegisterDrawObjCreator(DRAWOBJ_POINTER, &Create<CDrawPointer>);
  RegisterDrawObjCreator(DRAWOBJ_PROGRESS, &Create<CDrawProgress>);
  RegisterDrawObjCreator(DRAWOBJ_SLIDER, &Create<CDrawSlider>);
  CPropWnd::RegisterPageClass<CDrawPointerProp>();
  CPropWnd::RegisterPageClass<CDrawProgressProp>();
  CPropWnd::RegisterPageClass<CDrawSliderProp>();
  RegisterDrawObjCreator(DRAWOBJ_TEXT_DYN, &Create<CDrawTextDyn>);
  RegisterDrawObjCreator(DRAWOBJ_TEXT_SCROLLING, &Create<CDrawTextScrolling>);
  RegisterDrawObjCreator(DRAWOBJ_CLOCK, &Create<CDrawClock>);
  RegisterDrawObjCreator(DRAWOBJ_TIMER1, &Create<CDrawTimer1>);
  CPropWnd::RegisterPageClass<CDrawTextDynProp>();
  CPropWnd::RegisterPageClass<CDrawTextScrollingProp>();
  CPropWnd::RegisterPageClass<CDrawClockProp>();
  CPropWnd::RegisterPageClass<CDrawTimer1Prop>();
}

DWORD GetLastColor() { return g_lastColor; }

void SetLastColor(DWORD argb) { g_lastColor = argb; }

// With no project open there is no undo manager to ask, and the answer is false.
bool IsRecording() {
  CProject* project = TheProject();
  return project && project->GetSudoMgr().is_recording();
}

// An empty reference counts as not cropped.
BOOL CropOn(const CImageRef& image) { return image && image.get()->GetCropEnabled() ? TRUE : FALSE; }

// The -1 lets an unbound reference be stored and compared like any address. BindRegAddress()
// accepts it back.
int RegAddressOf(const CRegRef& ref) { return ref.GetReg() ? ref.GetReg()->GetAddr() : -1; }

// Binds a reference to an address, or unbinds it for a negative one. The result tells whether the
// reference was already at that address or SetAddress() accepted it, so clearing a bound reference
// returns FALSE.
BOOL BindRegAddress(CRegRef& ref, int address) {
  // Nothing is touched when the address already matches, which includes -1 on an unbound
  // reference.
  if (RegAddressOf(ref) == address) return TRUE;
  // The old register is dropped before the new address is tried. Going from 100 to 200, a refusal
  // of 200 does not bring 100 back.
  ref.Clear();
  return address >= 0 && ref.SetAddress(static_cast<UINT>(address));
}

// Puts the last good value back in the field and reports the bad entry in the status line. The
// message appears even when there is no field to reset.
void RefuseEntry(QLineEdit* edit, const QString& current) {
  if (edit) edit->setText(current);
  ShowStatusMessageId(3, kStrBadValue);
}

// An unknown type leaves the title as it is. The page itself must not be null.
void SetKindPageTitle(QWidget* page, int type) {
  if (const DrawObjKind* kind = FindDrawObjKind(type)) page->setWindowTitle(QString::fromUtf8(kind->pageTitle));
}

// Handles a click on a register link: the clear action unbinds, and any other link opens the
// choice.
BOOL RunRegLink(CRegRef& ref, const QString& linkId) {
  const int before = RegAddressOf(ref);
  if (CPropCtrlLink::GetAction(linkId) == CPropCtrlLink::kActionClear) {
    ref.Clear();
  } else {
    ref.Choose();
  }
  // Compares addresses, not the action taken, so choosing the same register again or clearing an
  // unbound one reports no change.
  return RegAddressOf(ref) != before;
}

// A missing image and an image with an empty path look the same to callers, both giving an empty
// string.
QString ImagePathOf(IProjImage* image) { return image ? image->GetFilePath() : QString(); }

namespace {

// Brings different spellings of one file to a single form. An empty path stays empty, so "no
// image" equals only "no image".
QString CanonicalPath(const QString& path) {
  if (path.isEmpty()) return path;
  const QFileInfo info(path);
  const QString canonical = info.canonicalFilePath();
  // canonicalFilePath() resolves links and dots but returns an empty string for a file that does
  // not exist. Without the fallback all missing files would compare equal. With it, img/../a.png
  // and a.png still match when a.png is gone.
  return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

}  // namespace

// Looks at the disk on each call, so the answer can change as files appear, vanish or are
// relinked.
bool SameImagePath(const QString& a, const QString& b) { return CanonicalPath(a) == CanonicalPath(b); }

// Prefers the object's own project and falls back to the current one, for an object that has no
// project set.
CVelObjPtr<IProjFont> FindWidgetFont(const CDrawObj& obj, int id) {
  CProject* project = obj.GetProject() ? obj.GetProject() : TheProject();
  IProjFontLib* fonts = project ? project->GetFontLib() : nullptr;
  CVelObjPtr<IProjFont> font;
  // The returned pointer stays empty when there is no project or font library, or when the id is
  // negative, so callers must check it before use.
  if (fonts && id >= 0) fonts->GetFont(id, &font, TRUE);
  return font;
}
