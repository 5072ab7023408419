/*
 * Compiles the text widgets of a page into detail records that all begin with a common text head.
 * Load copies the item and resolves the font, Check validates and in one case completes the
 * values, Emit writes the records, and Link then patches references inside them. The base class
 * does the shared part of each step, and the derived classes add their strings, registers,
 * keyboard page or timing. Emit narrows values on the strength of Check, so the order must be
 * kept. While the head is filled, background pictures are rendered from this same object, with
 * m_nState choosing the picture.
 */
#include "widgets/texts.h"

#include <algorithm>

#include "build/builderext.h"
#include "build/imagemgr.h"
#include "build/projmgr.h"
#include "modelcore/core/projexception.h"
#include "modelcore/graphics/dib.h"
#include "modelcore/project/textpersist.h"
#include "pages/pagemgr.h"

namespace ProjBuild {

namespace {

// Designer type codes.
constexpr int kTextTypeKeyboardInput = 2;
constexpr int kTypeKeyboardLimits = 3;
constexpr int kTypeTextStc = 10;
constexpr int kTypeTextDyn = 11;
constexpr int kTypeTextScrolling = 29;

constexpr UINT kMsgNoFont = 5140;      // "没有指定字体或字体无效。"
constexpr UINT kMsgAlign = 5141;       // "对齐设置无效。"
constexpr UINT kMsgMargin = 5143;      // "边框数值太大导致文本内容不能显示。"
constexpr UINT kMsgFontData = 5144;    // "加载字体文件失败。"
constexpr UINT kMsgLineGap = 5145;     // "行距不正确。"
constexpr UINT kMsgCharGap = 5146;     // "字符间距不正确。"
constexpr UINT kMsgNoColor = 5147;     // "没有文本颜色。"
constexpr UINT kMsgNoBkColor = 5148;   // "没有背景颜色。"
constexpr UINT kMsgNoBkImage = 5149;   // "没有背景图像。"
constexpr UINT kMsgNoText = 5150;      // "没有文本内容。"
constexpr UINT kMsgNoReg = 5200;       // "没有指定寄存器。"
constexpr UINT kMsgRegType = 5201;     // "寄存器类型错误。"
constexpr UINT kMsgPrecision = 5202;   // "输出精度错误。"
constexpr UINT kMsgKeyboard = 5203;    // "键盘不正确。"
constexpr UINT kMsgNoTextReg = 5513;   // "没有指定文本内容寄存器。"
constexpr UINT kMsgNoDistance = 5515;  // "没有指定滚动距离寄存器。"
constexpr UINT kMsgInterval = 5518;    // "滚动跟新时间间隔数值错误。"

constexpr LONG kMaxAlign = 15;
constexpr LONG kAlignTopCenter = 10;
constexpr LONG kAlignTopRight = 12;
constexpr LONG kMaxPrecision = 24;
constexpr LONG kNoPrecision = -1;  // a text register's, kept as 0xFF
constexpr LONG kMinInterval = 50;
constexpr LONG kMaxInterval = 5000;
// The graph plug-in draws nothing of a text whose conversion passes its 8192
// bytes; no code page makes fewer bytes than half the UTF-16 units.
constexpr qsizetype kMaxDrawnUnits = 2 * 8192;

// Registration happens as a side effect of initialising this constant, before any item can be
// looked up by its tag.
[[maybe_unused]] const bool g_textsRegistered = [] {
  bool ok = RegisterCompileKind<CDrawTextStc>(CDrawObjPersist::TagTypeTextStc());
  ok &= RegisterCompileKind<CDrawTextDyn>(CDrawObjPersist::TagTypeTextDyn());
  ok &= RegisterCompileKind<CDrawKeyboardInput>(CDrawObjPersist::TagTypeKeyboardInput());
  ok &= RegisterCompileKind<CDrawKeyboardLimits>(CDrawObjPersist::TagTypeKeyboardLimits());
  ok &= RegisterCompileKind<CDrawTextScrolling>(CDrawObjPersist::TagTypeTextScrolling());
  return ok;
}();

// Margins and gaps are stored in one byte each.
bool InByte(LONG v) { return v >= 0 && static_cast<ULONG>(v) <= kPrjMaxTextGap; }

}  // namespace

// ---- Common part ---------------------------------------------------------------

void CDrawTextBase::LoadBase(const CDrawTextBasePersist& persist) {
  // Every Load of a text widget passes a local persist object, so whatever is needed later has to
  // be copied or held by this widget here.
  LoadCommon(persist);
  m_nFont = persist.m_nFont;
  m_nAlign = persist.m_nAlign;
  m_nBkMode = persist.m_nBkMode;
  m_nMarginH = persist.m_nMarginH;
  m_nMarginV = persist.m_nMarginV;
  m_nLineGap = persist.m_nLineGap;
  m_nCharGap = persist.m_nCharGap;
  m_crText = persist.m_crText;
  m_crTextActive = persist.m_crTextActive;
  m_crBk = persist.m_crBk;
  m_crBkActive = persist.m_crBkActive;
  m_bkImage.Reset(persist.m_bkImage.GetImage());
  m_bkImageActive.Reset(persist.m_bkImageActive.GetImage());
  // The font is cleared before the lookup. A missing library or an unknown index therefore leaves
  // m_font empty rather than stale, and CheckBase reports that as 5140.
  m_font.Reset(nullptr);
  IProjFontLib* fonts = g_build.projMgr ? g_build.projMgr->Fonts().GetInterface() : nullptr;
  IProjFont* font = nullptr;
  // Adopt takes over the pointer that GetFont handed out through its out parameter.
  if (fonts && SUCCEEDED(fonts->GetFont(m_nFont, &font, TRUE)) && font) m_font = CVelObjPtr<IProjFont>::Adopt(font);
}

// Faults are collected rather than stopping at the first, so one run can report several. The
// exception is `ended`: callers return FALSE at once when it is set and skip their own checks. It
// is cleared first, because callers pass it uninitialised.
BOOL CDrawTextBase::CheckBase(bool& ended) {
  ended = false;
  BOOL ok = CheckCommon();
  const auto fail = [&ok, this](UINT id) {
    ReportId(kLevelError, id);
    ok = FALSE;
  };
  if (!m_font) fail(kMsgNoFont);
  if (!InByte(m_nLineGap)) fail(kMsgLineGap);
  if (!InByte(m_nCharGap)) fail(kMsgCharGap);
  // Taken in 64 bits, since the difference of two extreme LONG coordinates would overflow.
  const LONGLONG width = LONGLONG{m_rect.right} - m_rect.left;
  const LONGLONG height = LONGLONG{m_rect.bottom} - m_rect.top;
  // Both margins together must leave at least one pixel. In a width of 40, a margin of 19 passes
  // and leaves 2, while 20 gives 40 >= 40 and fails.
  if (!InByte(m_nMarginH) || !InByte(m_nMarginV) || 2LL * m_nMarginH >= width || 2LL * m_nMarginV >= height)
    fail(kMsgMargin);
  if (m_nAlign > kMaxAlign) fail(kMsgAlign);
  // A colour of zero means that none was given. FillTextHead reads the active colours the same way
  // and falls back to the normal ones.
  if (m_crText == 0) fail(kMsgNoColor);
  if (m_nBkMode == CDrawTextBasePersist::kBkColor && m_crBk == 0) {
    fail(kMsgNoBkColor);
    ended = true;
  } else if (m_nBkMode == CDrawTextBasePersist::kBkImage && !m_bkImage) {
    fail(kMsgNoBkImage);
    ended = true;
  }
  return ok;
}

void CDrawTextBase::FillTextHead(PRJ_TEXT_HEAD& head) {
  head = PRJ_TEXT_HEAD{};
  // A mode of the persisted table; margins and gaps held to a byte by
  // CheckBase; the font one the build's library holds, 0..31.
  head.background = Narrow<uint8_t>(m_nBkMode);
  // The record tells three alignments apart: 10 becomes 1, 12 becomes 2, and any other value, such
  // as the default 9, becomes 0.
  head.align = m_nAlign == kAlignTopCenter ? 1 : m_nAlign == kAlignTopRight ? 2 : 0;
  head.marginH = Narrow<uint8_t>(m_nMarginH);
  head.marginV = Narrow<uint8_t>(m_nMarginV);
  head.lineGap = Narrow<uint8_t>(m_nLineGap);
  head.charGap = Narrow<uint8_t>(m_nCharGap);
  head.font = Narrow<uint8_t>(m_nFont);
  head.color = CProjSpecific::ToPRJ_COLOR(m_crText);
  // The active colour falls back to the normal one when the widget has no active state or names no
  // colour, so the field is filled in either case.
  head.activeColor = m_bActive && m_crTextActive != 0 ? CProjSpecific::ToPRJ_COLOR(m_crTextActive) : head.color;
  if (m_nBkMode == CDrawTextBasePersist::kBkColor) {
    const uint16_t bk = CProjSpecific::ToPRJ_COLOR(m_crBk);
    PrjSetTextBkColors(head, bk, m_bActive && m_crBkActive != 0 ? CProjSpecific::ToPRJ_COLOR(m_crBkActive) : bk);
  } else if (m_nBkMode == CDrawTextBasePersist::kBkImage) {
    // OutputImage receives this widget, and DrawBkImage looks at m_nState to choose the picture.
    // The state must therefore be set before each call.
    m_nState = 0;
    CImageMgr::OutputImage(m_bkImage.get(), *this);
    head.bk = CImageMgr::FixedRef(m_bkImage->GetId());
    // Both states share the normal picture until an active one is found below.
    head.bkActive = head.bk;
    if (m_bActive && m_bkImageActive) {
      m_nState = 1;
      CImageMgr::OutputImage(m_bkImageActive.get(), *this);
      // Back to the normal state, so that later drawing does not pick up the active picture.
      m_nState = 0;
      head.bkActive = CImageMgr::FixedRef(m_bkImageActive->GetId());
    }
  }
}

void CDrawTextBase::DrawText(CRenderGraphics& g, const RECT& rect, DWORD color, const QString& text, int length) {
  // A length of zero draws nothing, while a negative one stands for the whole text, as the limit
  // below shows.
  if (text.isEmpty() || length == 0 || !m_font) return;
  // Loading comes before the length limit and the graph test, so a font that fails to load ends
  // the build even if this text would not have been drawn.
  if (FAILED(m_font->LoadData())) {
    ReportId(kLevelError, kMsgFontData);
    CProjException::ThrowUser();
  }
  // Such a text would be converted in full for nothing, under every widget
  // above it.
  if (std::min<qsizetype>(length < 0 ? text.size() : length, text.size()) > kMaxDrawnUnits) return;
  IProjGraph* graph = g.Graph();
  if (!graph) return;
  // CheckBase keeps this rectangle from being empty when `rect` is the widget's own: a width of
  // 100 with a margin of 8 leaves 84.
  const RECT inner{rect.left + m_nMarginH, rect.top + m_nMarginV, rect.right - m_nMarginH, rect.bottom - m_nMarginV};
  // The gaps are settings of the graph and not arguments of DrawTextW, so they have to be set
  // before each text.
  graph->SetLineSpacing(m_nLineGap);
  graph->SetCharSpacing(m_nCharGap);
  graph->DrawTextW(m_font.get(), static_cast<UINT>(m_nAlign), color, &inner, text, length, TRUE);
}

// Shows the normal state whatever m_nState says; DrawBkImage is the one that follows the state.
void CDrawTextBase::DrawBackground(CRenderGraphics& g) {
  if (m_nBkMode == CDrawTextBasePersist::kBkColor) {
    if (IProjGraph* graph = g.Graph()) graph->FillRect(m_crBk, &m_rect);
  } else if (m_nBkMode == CDrawTextBasePersist::kBkImage && m_bkImage) {
    m_bkImage->Draw(g.Paint(), &m_rect);
  }
}

void CDrawTextBase::DrawBkImage(CRenderGraphics& g) {
  // Without an active picture, state 1 falls back to the normal one.
  IProjImage* image = m_nState == 1 && m_bkImageActive ? m_bkImageActive.get() : m_bkImage.get();
  if (m_nBkMode == CDrawTextBasePersist::kBkImage && image) image->Draw(g.Paint(), &m_rect);
}

// Unloads the pictures but keeps the pointers, so the widget still knows its images afterwards.
void CDrawTextBase::FreeLook() {
  if (m_bkImage) m_bkImage->Unload();
  if (m_bkImageActive) m_bkImageActive->Unload();
}

UINT CDrawTextBase::LinkText(CMainPack& pack) {
  LinkDetail(pack);
  // Read after LinkDetail and not before, because callers use this offset to read and write the
  // detail record in its linked place.
  const UINT detail = pack.ReadRecord<PRJ_CTRL>(CtrlRecordOffset()).detail;
  pack.RelinkTextRefs(detail);
  return detail;
}

// ---- Static text ---------------------------------------------------------------

CDrawTextStc::CDrawTextStc() : CDrawTextBase(kTypeTextStc) {}

void CDrawTextStc::Load(const CVelXmlNode& item) {
  CDrawTextStcPersist persist;
  persist.Load(item);
  LoadBase(persist);
  m_strText = persist.m_strText;
}

BOOL CDrawTextStc::Check() {
  bool ended;
  BOOL ok = CheckBase(ended);
  // A background fault ends the check here, so a missing text is not reported in the same run.
  if (ended) return FALSE;
  if (m_strText.isEmpty()) {
    ReportId(kLevelError, kMsgNoText);
    ok = FALSE;
  }
  return ok;
}

void CDrawTextStc::Emit(CMainPack& pack) {
  // The font is needed for more than drawing: its code page decides how the string is encoded.
  // Check has already refused a widget without one, so an empty pointer here is an internal error.
  if (!m_font) BuildFailInternal();
  PRJ_TEXT_STC detail{};
  // The result is a position in the string area, with negative values meaning failure. It is
  // provisional until Link replaces it.
  const int text = pack.AddString(static_cast<UINT>(m_font->GetCodePage()), m_strText);
  if (text < 0) FailWithPackerText();
  detail.text = static_cast<uint32_t>(text);
  FillTextHead(detail.head);
  EmitCtrl(pack, PRJ_CTRL_TEXT, EmitDetail(pack, detail));
}

void CDrawTextStc::Link(CMainPack& pack) {
  const UINT at = LinkText(pack);
  PRJ_TEXT_STC detail = pack.ReadRecord<PRJ_TEXT_STC>(at);
  // Link must run once per record: the value read is the one Emit stored, and a second pass would
  // relink an already linked position.
  detail.text = pack.Relink(CMainPack::kStringArea, detail.text);
  pack.WriteRecord(at, detail);
}

void CDrawTextStc::DrawLook(CRenderGraphics& g, int, BOOL isSubject) {
  DrawBackground(g);
  // As the subject of its own picture, the widget leaves the text out, because the text travels in
  // the record as a string. Beneath another widget the text is painted too, so that the upper
  // picture shows it.
  if (!isSubject) DrawText(g, m_rect, m_crText, m_strText, static_cast<int>(m_strText.size()));
}

// ---- Register text ----------------------------------------------------------------

CDrawTextDyn::CDrawTextDyn() : CDrawTextBase(kTypeTextDyn) { m_bActive = TRUE; }

void CDrawTextDyn::Load(const CVelXmlNode& item) {
  CDrawTextDynPersist persist;
  // Set before Load, so that the flag is already in place while the item is read.
  persist.m_bActive = TRUE;
  persist.Load(item);
  LoadBase(persist);
  // A negative number means no register. The reference then stays unbound and Check reports 5200.
  if (persist.m_nReg >= 0) m_reg.Bind(static_cast<UINT>(persist.m_nReg));
  m_nPrecision = persist.m_nPrecision;
  m_nKeyboard = persist.m_nKeyboard;
  m_bPassword = persist.m_bShowAsPassword;
  m_bAppend = persist.m_bKeyboardAppendMode;
}

// Needs a bound register, which Check tests first. This is more than a test: for a number it
// replaces -1 by a default, and Emit depends on that. An S16 register with -1 gets 1, an R32
// register gets 6, and 25 is refused for either.
BOOL CDrawTextDyn::CheckPrecision() {
  switch (m_reg.Get()->GetType()) {
    case PROJ_REG_S8:
    case PROJ_REG_U8:
    case PROJ_REG_S16:
    case PROJ_REG_U16:
    case PROJ_REG_S32:
    case PROJ_REG_U32:
      if (m_nPrecision == -1) m_nPrecision = 1;
      break;
    case PROJ_REG_R32:
      if (m_nPrecision == -1) m_nPrecision = 6;
      break;
    case PROJ_REG_STR:
      // Not used for a text, but kept in the record's byte: none (-1) or one
      // the designer takes.
      if (m_nPrecision >= kNoPrecision && m_nPrecision <= kMaxPrecision) return TRUE;
      ReportId(kLevelError, kMsgPrecision);
      return FALSE;
    default: ReportId(kLevelError, kMsgRegType); return FALSE;
  }
  if (m_nPrecision < 0 || m_nPrecision > kMaxPrecision) {
    ReportId(kLevelError, kMsgPrecision);
    return FALSE;
  }
  return TRUE;
}

BOOL CDrawTextDyn::Check() {
  bool ended;
  BOOL ok = CheckBase(ended);
  if (ended) return FALSE;
  if (!m_reg.Get()) {
    ReportId(kLevelError, kMsgNoReg);
    ok = FALSE;
  } else if (!CheckPrecision()) {
    ok = FALSE;
  }
  // The keyboard is either one of two fixed input modes or the id of a page, and that page must be
  // a keyboard page.
  if (m_nKeyboard != kPrjInputHostOnly && m_nKeyboard != kPrjInputHostAndKeys &&
      CPageMgr::PageKindOf(m_nKeyboard) != PRJ_PAGE_KEYBOARD) {
    ReportId(kLevelError, kMsgKeyboard);
    ok = FALSE;
  }
  return ok;
}

void CDrawTextDyn::Emit(CMainPack& pack) {
  PRJ_TEXT_DYN detail{};
  FillTextHead(detail.head);
  // Register and input are placeholders here; Link overwrites both.
  detail.reg = kPrjNone16;
  detail.input = kPrjInputHostOnly;
  // After the check, -1 can remain only for a string register, and it is stored as 0xFF. Narrowing
  // it directly would not fit an unsigned byte.
  detail.precision = m_nPrecision == kNoPrecision ? 0xFF : Narrow<uint8_t>(m_nPrecision);
  detail.password = m_bPassword ? 1 : 0;
  detail.flags = m_bAppend ? kPrjTextAppendMode : 0;
  EmitCtrl(pack, PRJ_CTRL_INPUT, EmitDetail(pack, detail));
}

void CDrawTextDyn::Link(CMainPack& pack) {
  const UINT at = LinkText(pack);
  PRJ_TEXT_DYN detail = pack.ReadRecord<PRJ_TEXT_DYN>(at);
  if (m_nKeyboard == kPrjInputHostOnly || m_nKeyboard == kPrjInputHostAndKeys) {
    detail.input = Narrow<uint16_t>(m_nKeyboard);
  } else {
    // The record holds the page's index, not its id. Check has accepted the page, so finding no
    // index for it is an internal error.
    detail.input = Narrow<uint16_t>(pack.FindPageIndex(m_nKeyboard));
    if (detail.input == kPrjNone16) BuildFailInternal();
  }
  detail.reg = RegIndexOf(pack, m_reg);
  pack.WriteRecord(at, detail);
}

void CDrawTextDyn::DrawLook(CRenderGraphics& g, int, BOOL isSubject) {
  // Nothing is painted beneath other widgets, because the register's text is not known while
  // building. As the subject, the background picture of the current state is drawn.
  if (isSubject) DrawBkImage(g);
}

// ---- Keyboard texts ------------------------------------------------------------------

BOOL CDrawKeyboardText::Check() {
  bool ended;
  // `ended` can be ignored, since there are no further checks to skip and the result is already
  // FALSE in that case.
  return CheckBase(ended);
}

void CDrawKeyboardText::Emit(CMainPack& pack) {
  PRJ_KB_TEXT detail{};
  FillTextHead(detail.head);
  // The role is fixed by the derived constructor and is what distinguishes the two keyboard texts,
  // which share this record and control type.
  detail.role = m_role;
  EmitCtrl(pack, PRJ_CTRL_KBINPUT, EmitDetail(pack, detail));
}

void CDrawKeyboardText::DrawLook(CRenderGraphics& g, int, BOOL isSubject) {
  if (isSubject) DrawBkImage(g);
}

CDrawKeyboardInput::CDrawKeyboardInput() : CDrawKeyboardText(kTextTypeKeyboardInput, PRJ_KB_TEXT_INPUT) {}

void CDrawKeyboardInput::Load(const CVelXmlNode& item) {
  CDrawKeyboardInputPersist persist;
  persist.Load(item);
  LoadBase(persist);
}

CDrawKeyboardLimits::CDrawKeyboardLimits() : CDrawKeyboardText(kTypeKeyboardLimits, PRJ_KB_TEXT_LIMITS) {}

void CDrawKeyboardLimits::Load(const CVelXmlNode& item) {
  CDrawKeyboardLimitsPersist persist;
  persist.Load(item);
  LoadBase(persist);
}

// ---- Scrolling text ---------------------------------------------------------------------

CDrawTextScrolling::CDrawTextScrolling() : CDrawTextBase(kTypeTextScrolling) {}

void CDrawTextScrolling::Load(const CVelXmlNode& item) {
  CDrawTextScrollingPersist persist;
  persist.Load(item);
  LoadBase(persist);
  // Each register is bound on its own, so that Check can report a missing text register and a
  // missing distance register separately.
  if (persist.m_nRegText >= 0) m_text.Bind(static_cast<UINT>(persist.m_nRegText));
  if (persist.m_nRegDistance >= 0) m_distance.Bind(static_cast<UINT>(persist.m_nRegDistance));
  m_nInterval = persist.m_nInterval;
  m_nDirection = persist.m_nDirection;
}

BOOL CDrawTextScrolling::Check() {
  bool ended;
  BOOL ok = CheckBase(ended);
  if (ended) return FALSE;
  const auto fail = [&ok, this](UINT id) {
    ReportId(kLevelError, id);
    ok = FALSE;
  };
  if (!m_text.Get()) fail(kMsgNoTextReg);
  if (!m_distance.Get()) fail(kMsgNoDistance);
  // Both limits are allowed: 50 and 5000 pass, 49 and 5001 fail. The upper limit also lets Emit
  // narrow the interval to 16 bits.
  if (m_nInterval < kMinInterval || m_nInterval > kMaxInterval) fail(kMsgInterval);
  return ok;
}

void CDrawTextScrolling::Emit(CMainPack& pack) {
  PRJ_TEXT_SCROLL detail{};
  FillTextHead(detail.head);
  // Both stay at the none value until Link, which runs after the records are written, puts in the
  // register indexes.
  detail.textReg = kPrjNone16;
  detail.distanceReg = kPrjNone16;
  detail.interval = Narrow<uint16_t>(m_nInterval);   // 50..5000 by the check
  detail.direction = Narrow<uint8_t>(m_nDirection);  // a direction of the persisted table
  EmitCtrl(pack, PRJ_CTRL_TEXTSCROLLING, EmitDetail(pack, detail));
}

void CDrawTextScrolling::Link(CMainPack& pack) {
  const UINT at = LinkText(pack);
  // The whole record is read back and written again, so the head and timing from Emit survive
  // while the two indexes change.
  PRJ_TEXT_SCROLL detail = pack.ReadRecord<PRJ_TEXT_SCROLL>(at);
  detail.textReg = RegIndexOf(pack, m_text);
  detail.distanceReg = RegIndexOf(pack, m_distance);
  pack.WriteRecord(at, detail);
}

void CDrawTextScrolling::DrawLook(CRenderGraphics& g, int, BOOL isSubject) {
  if (isSubject) DrawBkImage(g);
}

}  // namespace ProjBuild
