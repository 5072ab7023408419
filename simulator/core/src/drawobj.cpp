/*
 * Provides what the drawn controls have in common and creates the right class for a project
 * record. Focus, capture, timers and repaints are passed to the page in m_page, and registers,
 * images and fonts are looked up in that page's runtime. Without a page the requests do nothing
 * and the lookups return null, so a control needs its page before LoadRecord resolves resources.
 * CreateDrawObj only constructs the object; LoadRecord then fills it, with LoadCommon setting the
 * shared fields.
 */
#include "simcore/drawobj.h"

#include "modelcore/graphics/dib.h"
#include "simcore/drawbuttons.h"
#include "simcore/drawcharts.h"
#include "simcore/drawgauges.h"
#include "simcore/drawkeyboard.h"
#include "simcore/drawshapes.h"
#include "simcore/drawtexts.h"
#include "simcore/pagemgr.h"
#include "simcore/pageobj.h"
#include "simcore/pagescreen.h"
#include "simcore/projruntime.h"

// PtInRect leaves out the right and bottom edges, so a rectangle from 10 to 20 is hit at 10 but
// not at 20.
bool CDrawObj::HitTest(POINT point) { return PtInRect(m_rect, point); }

// Takes the focus from whichever control holds it, so an override that wants this effect must call
// the base method.
void CDrawObj::OnTouchDown(int, int) {
  if (m_page && GetFocus()) m_page->SetFocus(nullptr);
}

// Bit 0 of flags enables the control and bit 1 refuses focus, so 3 means enabled without focus. It
// returns true in all cases, which lets a LoadRecord end with this call.
bool CDrawObj::LoadCommon(const PRJ_CTRL& record) {
  m_id = record.id;
  m_enabled = (record.flags & 1) != 0;
  m_noFocus = (record.flags & 2) != 0;
  m_rect = CProjSpecific::ToSYS_RECT(record.rect);
  return true;
}

void CDrawObj::Invalidate(bool now) {
  if (m_page && m_page->GetView()) m_page->GetView()->InvalidateScreen(m_rect, false, now);
}

// The page is given both the control and the id, so StopTimer has to be called on the same control
// with the same id.
void CDrawObj::StartTimer(int id, unsigned ms) {
  if (m_page) m_page->StartTimer(this, id, ms);
}

void CDrawObj::StopTimer(int id) {
  if (m_page) m_page->StopTimer(this, id);
}

bool CDrawObj::TakeFocus() { return m_page && m_page->SetFocus(this); }

// The owner test keeps a control from taking away focus that has since moved to another one;
// DropCapture does the same for the capture.
void CDrawObj::DropFocus() {
  if (m_page && GetFocus() == this) m_page->SetFocus(nullptr);
}

bool CDrawObj::TakeCapture() { return m_page && m_page->SetCapture(this); }

void CDrawObj::DropCapture() {
  if (m_page && GetCapture() == this) m_page->SetCapture(nullptr);
}

CDrawObj* CDrawObj::GetFocus() const { return m_page ? m_page->GetFocus() : nullptr; }

CDrawObj* CDrawObj::GetCapture() const { return m_page ? m_page->GetCapture() : nullptr; }

void CDrawObj::DrawImage(IProjGraph* graph, const RECT& rect, int id, int sourceX, int sourceY) const {
  if (const CImageObj* image = ImageById(id)) image->Draw(graph, rect, sourceX, sourceY, 0);
}

// An odd mode means ref.image is the image id itself. An even mode makes it a register index, with
// the upper bits of mode as a base added to the register's value: mode 20 and a value of 3 give 10
// + 3 = 13. A missing or unreadable register gives -1.
int CDrawObj::ImageIdOf(const PRJ_IMAGE_REF& ref) const {
  if (ref.mode & 1) return ref.image;
  CRegObj* reg = RegByIndex(ref.image);
  int value = 0;
  if (!reg || reg->GetInt(&value) < 0) return -1;
  return (ref.mode >> 1) + value;
}

void CDrawObj::DrawImageRef(IProjGraph* graph, const RECT& rect, const PRJ_IMAGE_REF& ref) const {
  const int id = ImageIdOf(ref);
  // Covers the -1 above and also a register value negative enough to bring the sum below zero.
  if (id >= 0) DrawImage(graph, rect, id, ref.x, ref.y);
}

CRegObj* CDrawObj::RegByIndex(int index) const {
  return m_page ? m_page->GetRuntime().GetRegisters().GetAt(index) : nullptr;
}

CImageObj* CDrawObj::ImageById(int id) const {
  return m_page ? m_page->GetRuntime().GetImages().GetImages().Find(id) : nullptr;
}

CFontObj* CDrawObj::FontById(int id) const { return m_page ? m_page->GetRuntime().GetFonts().Find(id) : nullptr; }

CPrjBytes CDrawObj::MainData(CProjRuntime& runtime) { return runtime.GetMainData().View(); }

// The caller must check for null, which is returned for an unknown type as well as for a keyboard
// box that cannot be identified.
std::unique_ptr<CDrawObj> CreateDrawObj(const CPrjBytes& main, const PRJ_CTRL& record) {
  switch (record.type) {
    case PRJ_CTRL_LINE: return std::make_unique<CDrawLine>();
    case PRJ_CTRL_RECT: return std::make_unique<CDrawRect>();
    case PRJ_CTRL_ROUNDRECT: return std::make_unique<CDrawRoundRect>();
    case PRJ_CTRL_ELLIPSE: return std::make_unique<CDrawEllipse>();
    case PRJ_CTRL_IMAGE: return std::make_unique<CDrawBitmap>();
    case PRJ_CTRL_CANVAS: return std::make_unique<CDrawCanvas>();
    case PRJ_CTRL_TEXT: return std::make_unique<CDrawTextStc>();
    case PRJ_CTRL_CLOCK: return std::make_unique<CDrawClock>();
    case PRJ_CTRL_TIMER: return std::make_unique<CDrawTimer1>();
    case PRJ_CTRL_TEXTSCROLLING: return std::make_unique<CDrawTextScrolling>();
    case PRJ_CTRL_INPUT: return std::make_unique<CDrawTextDyn>();
    // One record type stands for two classes, so the detail has to be read here already to see its
    // role. kPrjNone32 is tested first, as it marks a record without detail.
    case PRJ_CTRL_KBINPUT: {
      PRJ_KB_TEXT box;
      if (record.detail == kPrjNone32 || !main.Read(record.detail, box)) return nullptr;
      if (box.role == PRJ_KB_TEXT_INPUT) return std::make_unique<CDrawKeyboardInput>();
      if (box.role == PRJ_KB_TEXT_LIMITS) return std::make_unique<CDrawKeyboardLimits>();
      return nullptr;
    }
    case PRJ_CTRL_KEYBTN: return std::make_unique<CDrawKeyButton>();
    case PRJ_CTRL_LINKBTN: return std::make_unique<CDrawLinkButton>();
    case PRJ_CTRL_CHECKBTN: return std::make_unique<CDrawCheckButton>();
    case PRJ_CTRL_SPINBTN: return std::make_unique<CDrawSpinButton>();
    case PRJ_CTRL_ASSIGNBTN: return std::make_unique<CDrawAssignButton>();
    case PRJ_CTRL_INCHINGBTN: return std::make_unique<CDrawInchingButton>();
    case PRJ_CTRL_BITBTN: return std::make_unique<CDrawBitButton>();
    case PRJ_CTRL_PROGRESS: return std::make_unique<CDrawProgress>();
    case PRJ_CTRL_POINTER: return std::make_unique<CDrawPointer>();
    case PRJ_CTRL_BAR: return std::make_unique<CDrawBar>();
    case PRJ_CTRL_BITLAMP: return std::make_unique<CDrawBitLamp>();
    case PRJ_CTRL_SLIDER: return std::make_unique<CDrawSlider>();
    case PRJ_CTRL_TRENDCHART: return std::make_unique<CDrawTrendChart>();
    case PRJ_CTRL_IMAGESWIPE: return std::make_unique<CDrawBitmapSwipe>();
    case PRJ_CTRL_QRCODE: return std::make_unique<CDrawQRCode>();
    default: return nullptr;
  }
}
