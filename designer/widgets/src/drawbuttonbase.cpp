/*
 * Supplies the behaviour that button widgets share: loading, drawing the normal look, editing the
 * look and rebinding registers. Draw first checks whether a widget that the module redraws lies
 * underneath and, if so, draws the look blended. EditLook passes the dialog's result to
 * SetLookAndFeel, which records the old and new looks; DrawButtonBaseRd replays its stored look
 * through that same method.
 */
#include "widgets/drawbuttonbase.h"

#include <algorithm>

#include "document/drawctx.h"
#include "document/drawobjkinds.h"
#include "document/pageobj.h"
#include "document/shellservices.h"
#include "document/sudopagerd.h"
#include "widgets/widgetkinds.h"

namespace {

// Kinds that the module redraws on its own (from registers, clocks, touches).
bool RedrawnByModule(CDrawObj& obj) {
  switch (obj.GetType()) {
    case DRAWOBJ_KEYBOARD_INPUT:
    case DRAWOBJ_KEYBOARD_LIMITS:
    case DRAWOBJ_IMAGE_DYN:
    case DRAWOBJ_TEXT_DYN:
    case DRAWOBJ_CLOCK:
    case DRAWOBJ_POINTER:
    case DRAWOBJ_PROGRESS:
    case DRAWOBJ_TREND_CHART:
    case DRAWOBJ_BIT_LAMP:
    case DRAWOBJ_BAR:
    case DRAWOBJ_IMAGE_SWIPE:
    case DRAWOBJ_TEXT_SCROLLING:
    case DRAWOBJ_SLIDER:
    case DRAWOBJ_QR_CODE: return true;
    default: {
      // Other kinds count if they are buttons whose pressed state has a background image; the cast
      // gives null for widgets that aren't buttons.
      auto* button = dynamic_cast<CDrawButtonBase*>(&obj);
      return button && button->GetLook().GetPressed().GetBkImage();
    }
  }
}

// Whether a widget that the module redraws lies below the button: the compiler
// then stores the look alone, and the module blends it in when it shows it.
bool OverRedrawn(CDrawObj& obj) {
  CPageObj* page = obj.GetOwner();
  if (!page) return false;
  const RECT& r = obj.GetRect();
  const int at = page->IndexOfObj(&obj);
  if (at < 0) return false;
  // Starting at + 1 skips the button itself and whatever lies in front of it.
  for (int i = at + 1; i < page->GetObjCount(); ++i) {  // the front widget comes first
    CDrawObj* other = page->GetObjAt(i);
    RECT o = other->GetRect();
    // The rectangle is a copy, so widening it doesn't touch the widget. A vertical line at x = 10
    // becomes 10 to 11; with zero width the strict comparison below could not succeed.
    if (o.right == o.left) ++o.right;  // lines count with a width of one pixel
    if (o.bottom == o.top) ++o.bottom;
    // Both comparisons are strict, so rectangles that share just an edge don't meet: for 0 to 50
    // and 50 to 80, 50 < 50 is false.
    const bool meets =
        std::max(o.left, r.left) < std::min(o.right, r.right) && std::max(o.top, r.top) < std::min(o.bottom, r.bottom);
    if (meets && RedrawnByModule(*other)) return true;
  }
  return false;
}

}  // namespace

CDrawButtonBase::CDrawButtonBase() = default;

CDrawButtonBase::~CDrawButtonBase() = default;

void CDrawButtonBase::LoadButton(const CDrawObjPersist& persist) {
  LoadCommon(persist);
  // The derived Load builds its persist object on m_look and loads it before this call, so the
  // labels are in place and can be cut to the limit.
  for (CProjBtnEffect* state : {&m_look.GetNormal(), &m_look.GetPressed()}) {
    if (state->GetText().size() > kMaxLabelLength) state->SetText(state->GetText().left(kMaxLabelLength));
  }
}

void CDrawButtonBase::Draw(CDrawCtx& ctx) {
  const RECT& rect = GetRect();
  const CProjBtnEffect& look = m_look.GetNormal();
  const auto drawLook = [&look](CProjGraphics& g, const RECT& r) { return look.Draw(g, r); };
  const BOOL drawn = OverRedrawn(*this) ? ctx.DrawBlended(rect, drawLook) : drawLook(ctx.Graphics(), rect);
  if (!drawn) DrawPlaceholder(ctx, rect, m_nPlaceholder);
}

BOOL CDrawButtonBase::Activate(BOOL start) {
  if (start) EditLook();
  return 1;
}

void CDrawButtonBase::DetachView() {
  CDrawObj::DetachView();
  m_look.FreeResource();
}

void CDrawButtonBase::EditLook() {
  std::unique_ptr<CProjButton> edited;
  SIZE size{0, 0};
  // An accepted dialog that returns no look is treated like a cancel, which also protects the
  // dereference below.
  if (ShellServicesOrDefault().RunButtonLookDialog(m_look, this, edited, size) != IDOK || !edited) return;
  SetLookAndFeel(*edited);
  SetSize(size.cx, size.cy);
}

void CDrawButtonBase::SetLookAndFeel(const CProjButton& look) {
  // Applying the look to itself would record a pair without a difference and clone an object onto
  // itself.
  if (&look == &m_look) return;
  // Both records must be built before Clone overwrites m_look. Each clones the look it is given,
  // so the old one survives the change.
  if (IsRecording()) sudo::PushPair(new sudo::DrawButtonBaseRd(this, m_look), new sudo::DrawButtonBaseRd(this, look));
  look.Clone(m_look);
  Invalidate();
  MarkChanged(BUTTON_CHANGED_LOOK);
}

void CDrawButtonBase::RebindReg(CRegRef& ref, int address, UINT mask) {
  if (RegAddressOf(ref) == address) return;
  BindRegAddress(ref, address);
  Invalidate();
  MarkChanged(mask);
}

void CDrawButtonBase::FollowContainerId(int& field, int what, int newId, int oldId) {
  // Keeps a stored page id valid when that page is renumbered: with oldId 3 and newId 7, a field
  // holding 3 becomes 7 and other values stay.
  if (what == PAGE_CHANGED_ID && field == oldId) field = newId;
}

int CDrawButtonBase::RegisterTextOf(const CRegRef& ref, QString& text) {
  const int address = RegAddressOf(ref);
  return FormatRegAddrs(text, &address, 1);
}

namespace sudo {

DrawButtonBaseRd::DrawButtonBaseRd(CDrawButtonBase* obj, const CProjButton& look) : m_obj(obj) { look.Clone(m_look); }

void DrawButtonBaseRd::apply() { m_obj->SetLookAndFeel(m_look); }

}  // namespace sudo
