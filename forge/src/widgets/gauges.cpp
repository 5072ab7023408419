/*
 * Compiles five gauge widgets: needle, progress bar, bar graph, slider and bit lamp. Load copies
 * the persisted fields, Check reports faults and derives the slider's track, and Emit writes a
 * detail record whose register indexes are still empty, plus the pictures where a kind has them.
 * Link fills in the indexes once the record has its place. DrawLook paints from state that Check
 * and Emit leave in the object (widened angle, track, lamp selector), so those calls must come
 * first. FreeLook unloads the images but keeps the references to them.
 */
#include "widgets/gauges.h"

#include <QPainter>
#include <climits>
#include <cmath>
#include <utility>

#include "build/builderext.h"
#include "build/imagemgr.h"
#include "build/projmgr.h"
#include "modelcore/core/projexception.h"
#include "modelcore/graphics/dib.h"
#include "modelcore/project/gaugepersist.h"

namespace ProjBuild {

namespace {

// Designer type codes.
constexpr int kTypePointer = 19;
constexpr int kTypeProgress = 20;
constexpr int kTypeBitLamp = 22;
constexpr int kTypeBar = 25;
constexpr int kTypeSlider = 30;

constexpr UINT kMsgPointerNoReg = 5420;    // "没有指定寄存器。"
constexpr UINT kMsgMinAngle = 5422;        // "最小角度数值错误。"
constexpr UINT kMsgMaxAngle = 5423;        // "最大角度数值错误。"
constexpr UINT kMsgStep = 5424;            // "步进角度错误。"
constexpr UINT kMsgNoNeedle = 5425;        // "没有指针图像或图像加载失败。"
constexpr UINT kMsgNeedleSize = 5426;      // "指针图像尺寸错误。"
constexpr UINT kMsgProgressNoReg = 5440;   // "没有指定寄存器。"
constexpr UINT kMsgFgMode = 5442;          // "前景模式错误。"
constexpr UINT kMsgGaugeNoFont = 5444;     // "字体不存在。"
constexpr UINT kMsgGaugePrecision = 5445;  // "小数位数不正确。"
constexpr UINT kMsgLampNoReg = 5470;       // "没有指定寄存器。"
constexpr UINT kMsgLampNoImage = 5472;     // "没有指定任何（亮灯或熄灯）图像。"
constexpr UINT kMsgLampNoMask = 5473;      // "没有指定位掩码，控件永远不会进入亮灯状态。"
constexpr UINT kMsgNoFillStart = 5490;     // "没有填充起点坐标寄存器。"
constexpr UINT kMsgNoFillEnd = 5491;       // "没有填充终止坐标寄存器。"
constexpr UINT kMsgNoFillColor = 5492;     // "没有填充颜色寄存器。"
constexpr UINT kMsgSliderNoReg = 5527;     // "没有寄存器。"
constexpr UINT kMsgSteps = 5529;           // "步数设置错误。"
constexpr UINT kMsgBkColor = 5531;         // "背景颜色错误。"
constexpr UINT kMsgBkImage = 5532;         // "背景图像错误。"
constexpr UINT kMsgNoThumb = 5533;         // "没有滑块图标。"
constexpr UINT kMsgThumbWidth = 5534;      // "滑块图标宽度数值错误。"
constexpr UINT kMsgThumbHeight = 5535;     // "滑块图标高度数值错误。"
constexpr UINT kMsgTickColor = 5538;       // "请设置刻度颜色。"
constexpr UINT kMsgTickFont = 5539;        // "刻度字体错误。"
constexpr UINT kMsgRegRange = 5540;        // "寄存器数值错误。"
constexpr UINT kMsgTickSpacing = 5541;     // "刻度间隔太小了，……"
constexpr UINT kMsgGaugeFontData = 5144;   // "加载字体文件失败。"

constexpr float kAngleTolerance = 1.0f / 8388608.0f;  // 2^-23
// The lower limit also bounds the pictures made for a needle: a sweep from 0 to 360 in half
// degrees gives 721 frames in CountFrames.
constexpr float kMinStep = 0.5f;
constexpr float kFullTurn = 360.0f;
constexpr LONG kMaxGaugePrecision = 9;
constexpr int kTickLength = 5;
constexpr int kTickGap = 7;  // between the thumb's edge and the far end of a tick
// Near distance plus tick length equals kTickGap, so ticks on both sides leave the same 2 pixels
// to the thumb: one side spans edge - 7 to edge - 2, the other edge + 2 to edge + 7. Change the
// three together.
constexpr int kTickNear = 2;

// The flag is not read; its initialiser does the work during static initialisation. The &= does
// not short-circuit, so a kind that fails to register does not keep the later ones from being
// tried.
[[maybe_unused]] const bool g_gaugesRegistered = [] {
  bool ok = RegisterCompileKind<CDrawPointer>(CDrawObjPersist::TagTypePointer());
  ok &= RegisterCompileKind<CDrawProgress>(CDrawObjPersist::TagTypeProgress());
  ok &= RegisterCompileKind<CDrawBar>(CDrawObjPersist::TagTypeBar());
  ok &= RegisterCompileKind<CDrawSlider>(CDrawObjPersist::TagTypeSlider());
  ok &= RegisterCompileKind<CDrawBitLamp>(CDrawObjPersist::TagTypeBitLamp());
  return ok;
}();

// One of the build's checked fonts, or null.
CVelObjPtr<IProjFont> CheckedFont(LONG id) {
  // Without a project manager there is no library and the result is null, which callers treat like
  // a font that does not exist.
  IProjFontLib* fonts = g_build.projMgr ? g_build.projMgr->Fonts().GetInterface() : nullptr;
  IProjFont* font = nullptr;
  if (fonts && SUCCEEDED(fonts->GetFont(id, &font, TRUE)) && font) return CVelObjPtr<IProjFont>::Adopt(font);
  return {};
}

// Within lo..hi, allowing the float epsilon either side; never for nan or infinity.
bool AngleInRange(float v, float lo, float hi) {
  return std::isfinite(v) && v + kAngleTolerance >= lo && v - kAngleTolerance <= hi;
}

// The detail record of a linked widget, read, changed and written back.
template <class T, class Change>
void EditDetail(CMainPack& pack, UINT ctrlOffset, Change change) {
  // The control record holds the detail's offset, so the callers run LinkDetail before they come
  // here. The whole record is written back, and fields the change leaves alone keep what Emit gave
  // them.
  const UINT at = pack.ReadRecord<PRJ_CTRL>(ctrlOffset).detail;
  T detail = pack.ReadRecord<T>(at);
  change(detail);
  pack.WriteRecord(at, detail);
}

}  // namespace

// ---- Needle --------------------------------------------------------------------

CDrawPointer::CDrawPointer() : CDrawObj(kTypePointer) {}

void CDrawPointer::Load(const CVelXmlNode& item) {
  CDrawPointerPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  BindIfSet(m_reg, persist.m_nReg);
  m_image.Reset(persist.m_pointerImage.GetImage());
  m_nWidth = persist.m_nPointerWidth;
  m_nHeight = persist.m_nPointerHeight;
  m_nCenterX = persist.m_nPointerLocationX;
  m_nCenterY = persist.m_nPointerLocationY;
  m_nPivotX = persist.m_nPointerRotationX;
  m_nPivotY = persist.m_nPointerRotationY;
  m_fStep = persist.m_fStep;
  m_fMinAngle = persist.m_fMinAngle;
  m_fMaxAngle = persist.m_fMaxAngle;
}

// Runs through all its checks instead of stopping at the first fault, so one build reports
// everything wrong with the needle.
BOOL CDrawPointer::Check() {
  BOOL ok = CheckCommon();
  const auto fail = [&ok, this](UINT id) {
    ReportId(kLevelError, id);
    ok = FALSE;
  };
  if (!m_reg.Get()) fail(kMsgPointerNoReg);
  if (!m_image) {
    fail(kMsgNoNeedle);
  } else {
    // Widened to 64 bits before subtracting, because a faulty rectangle could overflow a 32-bit
    // difference.
    const LONGLONG width = LONGLONG{m_rect.right} - m_rect.left;
    const LONGLONG height = LONGLONG{m_rect.bottom} - m_rect.top;
    // The needle must be at least one pixel smaller than the widget each way: a widget 100 wide
    // takes a needle of 1 to 99.
    if (m_nWidth < 1 || m_nWidth > width - 1 || m_nHeight < 1 || m_nHeight > height - 1) fail(kMsgNeedleSize);
  }
  // They place the needle's picture in pixels: far beyond any page they could
  // only overflow. The format's page coordinates are far enough.
  const std::pair<const char*, LONG> places[] = {{"PointerLocationX", m_nCenterX},
                                                 {"PointerLocationY", m_nCenterY},
                                                 {"PointerRotationX", m_nPivotX},
                                                 {"PointerRotationY", m_nPivotY}};
  for (const auto& [name, value] : places)
    if (!CheckRange(QString::fromLatin1(name), value, kPrjMinCoord, kPrjMaxCoord)) ok = FALSE;
  // Not-a-number fails every comparison: it is refused here rather than
  // reaching the frame count.
  if (!(std::isfinite(m_fStep) && m_fStep >= kMinStep && m_fStep <= kFullTurn)) fail(kMsgStep);
  if (!AngleInRange(m_fMinAngle, 0.0f, kFullTurn)) fail(kMsgMinAngle);
  if (!AngleInRange(m_fMaxAngle, 0.0f, kFullTurn)) fail(kMsgMaxAngle);
  return ok;
}

// Counts the pictures of a sweep and may raise maxAngle above 360, so that it never lies below
// minAngle by more than the tolerance. Both the count and the changed angle are results: DrawLook
// clamps to the latter. The step must be one that Check accepted, as it is a divisor.
int CDrawPointer::CountFrames(float step, float minAngle, float& maxAngle) {
  // Ends less than half a degree apart mean a full turn. Using 359.9 rather than 360 leaves out
  // the last picture, which would repeat the first: a step of 90 gives 1 + trunc(3.99) = 4 frames,
  // at 0, 90, 180 and 270 from the start.
  if (std::fabs(minAngle - maxAngle) < 0.5f) {
    maxAngle = minAngle + kFullTurn;
    return 1 - static_cast<int>(std::trunc(-359.9f / step));
  }
  // A sweep through zero is unrolled: 270 to 90 becomes 270 to 450, and with a step of 45 the
  // count is trunc(202.5 / 45) + 1 = 5.
  if (maxAngle < minAngle - kAngleTolerance) maxAngle += kFullTurn;
  // The half step rounds to the nearest count. From 0 to 90, a step of 50 gives 3 frames, the
  // third clamped to 90 by DrawLook; a step of 40 also gives 3, ending at 80.
  return static_cast<int>(std::trunc((maxAngle - minAngle + step * 0.5f) / step)) + 1;
}

void CDrawPointer::Emit(CMainPack& pack) {
  // Must come before OutputFrames is handed this widget, since it settles the frame count and the
  // maximum angle that DrawLook uses.
  m_nFrames = CountFrames(m_fStep, m_fMinAngle, m_fMaxAngle);
  const PRJ_POINTER detail{CImageMgr::FixedRef(m_image->GetId()).image, kPrjNone16};
  CImageMgr::OutputFrames(m_image.get(), *this);
  EmitCtrl(pack, PRJ_CTRL_POINTER, EmitDetail(pack, detail));
}

void CDrawPointer::Link(CMainPack& pack) {
  LinkDetail(pack);
  // Emit left kPrjNone16 in the register field; the index is looked up in the pack only now.
  EditDetail<PRJ_POINTER>(pack, CtrlRecordOffset(), [&](PRJ_POINTER& d) { d.reg = RegIndexOf(pack, m_reg); });
}

void CDrawPointer::DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) {
  if (!isSubject || !m_image) return;
  float angle = static_cast<float>(frame) * m_fStep + m_fMinAngle;
  // The last frame can overshoot when the step does not divide the sweep: frame 2 of 0 to 90 in
  // steps of 50 would stand at 100 and is drawn at 90.
  if (m_fMaxAngle < angle - kAngleTolerance) angle = m_fMaxAngle;
  CProjGraphics& pg = g.Paint();
  if (!pg.painter) return;
  QPainter& painter = *pg.painter;
  // The painter belongs to the caller's graphics, so its transform is put back after the needle is
  // drawn.
  const QTransform saved = painter.worldTransform();
  const LONG cx = m_rect.left + m_nCenterX, cy = m_rect.top + m_nCenterY;
  // Qt applies the last call first to what is drawn: the centre moves to the origin, the picture
  // turns there and then moves back. In another order the needle would swing round the page's
  // origin.
  painter.translate(cx, cy);
  painter.rotate(angle);
  painter.translate(-cx, -cy);
  // Places the picture so that its pivot lies on the centre. With the centre at x = 60, a pivot of
  // 5 and a width of 11, the unrotated needle spans 55 to 66.
  const RECT needle{cx - m_nPivotX, cy - m_nPivotY, cx - m_nPivotX + m_nWidth, cy - m_nPivotY + m_nHeight};
  m_image->DrawStretched(pg, &needle);
  painter.setWorldTransform(saved);
}

void CDrawPointer::FreeLook() {
  // Only the picture's data goes; the reference stays, so the object can still give the image's
  // id.
  if (m_image) m_image->Unload();
}

// ---- Progress bar --------------------------------------------------------------

CDrawProgress::CDrawProgress() : CDrawObj(kTypeProgress) {}

void CDrawProgress::Load(const CVelXmlNode& item) {
  CDrawProgressPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  BindIfSet(m_reg, persist.m_nReg);
  m_nDirection = persist.m_nDirection;
  m_nFgMode = persist.m_nFgMode;
  m_crFg = persist.m_crFg;
  m_nBkMode = persist.m_nBkMode;
  m_crBk = persist.m_crBk;
  m_bShowText = persist.m_bShowText;
  m_bPercentMode = persist.m_bTextPercentMode;
  m_bShowPercent = persist.m_bTextShowPercent;
  m_nFont = persist.m_nTextFont;
  m_nPrecision = persist.m_nTextPrecision;
  m_crText = persist.m_crText;
  m_nTextPos = persist.m_nTextPos;
}

// Precision and font matter only when text is shown, so stale values in a bar without text do not
// fail it. Emit writes the text fields under the same condition.
BOOL CDrawProgress::CheckText() {
  if (!m_bShowText) return TRUE;
  if (m_nPrecision < 0 || m_nPrecision > kMaxGaugePrecision) {
    ReportId(kLevelError, kMsgGaugePrecision);
    return FALSE;
  }
  if (!CheckedFont(m_nFont)) {
    ReportId(kLevelError, kMsgGaugeNoFont);
    return FALSE;
  }
  return TRUE;
}

BOOL CDrawProgress::Check() {
  BOOL ok = CheckCommon();
  if (!m_reg.Get()) {
    ReportId(kLevelError, kMsgProgressNoReg);
    ok = FALSE;
  }
  // Mode 1 is the only one accepted, which is why Emit can write fgColor as a constant.
  if (m_nFgMode != 1) {
    ReportId(kLevelError, kMsgFgMode);
    ok = FALSE;
  }
  // CheckText stands first so that it runs, and reports, even when an earlier check has failed.
  return CheckText() && ok;
}

void CDrawProgress::Emit(CMainPack& pack) {
  PRJ_PROGRESS detail{};
  detail.direction = Narrow<uint8_t>(m_nDirection);  // a direction of the persisted table
  detail.fgColor = 1;
  // A background mode other than 1 clears both this flag and the colour below, so a leftover
  // colour from the file does not reach the record.
  detail.bkColor = m_nBkMode == 1 ? 1 : 0;
  if (m_bShowText) {
    detail.percentMode = m_bPercentMode ? 1 : 0;
    detail.showText = 1;
    detail.follow = m_nTextPos == 1 ? 1 : 0;
    detail.precision = Narrow<uint8_t>(m_nPrecision);  // 0..9 by CheckText
    detail.showPercent = m_bShowPercent ? 1 : 0;
    detail.textColor = CProjSpecific::ToPRJ_COLOR(m_crText);
    detail.font = Narrow<uint8_t>(m_nFont);  // one the build's library holds, 0..31
  }
  detail.reg = kPrjNone16;
  detail.fg = CProjSpecific::ToPRJ_COLOR(m_crFg);
  detail.bk = m_nBkMode == 1 ? CProjSpecific::ToPRJ_COLOR(m_crBk) : 0;
  EmitCtrl(pack, PRJ_CTRL_PROGRESS, EmitDetail(pack, detail));
}

void CDrawProgress::Link(CMainPack& pack) {
  LinkDetail(pack);
  EditDetail<PRJ_PROGRESS>(pack, CtrlRecordOffset(), [&](PRJ_PROGRESS& d) { d.reg = RegIndexOf(pack, m_reg); });
}

// ---- Bar graph -----------------------------------------------------------------

CDrawBar::CDrawBar() : CDrawObj(kTypeBar) {}

void CDrawBar::Load(const CVelXmlNode& item) {
  CDrawBarPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_bHorz = persist.m_bHorz;
  m_nBkMode = persist.m_nBkMode;
  m_crBk = persist.m_crBk;
  BindIfSet(m_start, persist.m_nRegFillPos1);
  BindIfSet(m_end, persist.m_nRegFillPos2);
  BindIfSet(m_color, persist.m_nRegFillColor);
}

// Reports only the first register missing, in the order start, end, colour: with start and colour
// both unset, the start message alone appears.
BOOL CDrawBar::CheckRegs() {
  const UINT missing = !m_start.Get()   ? kMsgNoFillStart
                       : !m_end.Get()   ? kMsgNoFillEnd
                       : !m_color.Get() ? kMsgNoFillColor
                                        : 0;
  if (missing == 0) return TRUE;
  ReportId(kLevelError, missing);
  return FALSE;
}

BOOL CDrawBar::Check() {
  // Kept in a variable so that both checks run; joining the calls with && would hide the register
  // message behind a common fault.
  const BOOL common = CheckCommon();
  return CheckRegs() && common;
}

void CDrawBar::Emit(CMainPack& pack) {
  PRJ_BAR detail{};
  detail.horizontal = m_bHorz ? 1 : 0;
  detail.bkColor = m_nBkMode == 1 ? 1 : 0;
  // Placeholders until Link, which replaces all three.
  detail.startReg = detail.endReg = detail.colorReg = kPrjNone16;
  detail.bk = m_nBkMode == 1 ? CProjSpecific::ToPRJ_COLOR(m_crBk) : 0;
  EmitCtrl(pack, PRJ_CTRL_BAR, EmitDetail(pack, detail));
}

void CDrawBar::Link(CMainPack& pack) {
  LinkDetail(pack);
  EditDetail<PRJ_BAR>(pack, CtrlRecordOffset(), [&](PRJ_BAR& d) {
    d.startReg = RegIndexOf(pack, m_start);
    d.endReg = RegIndexOf(pack, m_end);
    d.colorReg = RegIndexOf(pack, m_color);
  });
}

// ---- Slider --------------------------------------------------------------------

CDrawSlider::CDrawSlider() : CDrawObj(kTypeSlider) {}

void CDrawSlider::Load(const CVelXmlNode& item) {
  CDrawSliderPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_bHorz = persist.m_bHorz;
  m_nTouch = persist.m_nTouchCtrl;
  m_nNotification = persist.m_nNotification;
  BindIfSet(m_reg, persist.m_nRegPos);
  m_nSteps = persist.m_nSteps;
  m_nBkMode = persist.m_nBkMode;
  m_crBk = persist.m_crBk;
  m_bkImage.Reset(persist.m_bkImage.GetImage());
  m_nTickType = persist.m_nTickType;
  m_nTickDistance = persist.m_nTickDistance;
  m_crTick = persist.m_crTick;
  m_bTickNumbers = persist.m_bTickShowNum;
  // The font is resolved here and not at Check, so the build's font library must be filled before
  // sliders load. A font not found stays null and becomes a fault only if ticks are shown.
  m_tickFont = CheckedFont(persist.m_nTickFont);
  m_thumb.Reset(persist.m_thumbImage.GetImage());
  m_nThumbX = persist.m_nThumbX;
  m_nThumbY = persist.m_nThumbY;
  m_nThumbWidth = persist.m_nThumbWidth;
  m_nThumbHeight = persist.m_nThumbHeight;
}

// Ticks are painted into the background picture, so without a background there is nothing to carry
// them. Check, ComputeTrack and DrawTicks all ask here and must agree.
bool CDrawSlider::TicksShown() const { return m_nBkMode != CDrawSliderPersist::kBkNone && m_nTickType != 0; }

// Besides reporting faults, it computes the track that Emit and DrawLook need, so neither may run
// on a slider that was not checked.
BOOL CDrawSlider::Check() {
  BOOL ok = CheckCommon();
  const auto fail = [&ok, this](UINT id) {
    ReportId(kLevelError, id);
    ok = FALSE;
  };
  if (!m_reg.Get()) fail(kMsgSliderNoReg);
  // Zero is allowed and means one step per whole unit of the register's range.
  if (m_nSteps < 0) fail(kMsgSteps);
  // A colour of 0 counts as not set, here and for the ticks below.
  if (m_nBkMode == CDrawSliderPersist::kBkColor && m_crBk == 0) fail(kMsgBkColor);
  if (m_nBkMode == CDrawSliderPersist::kBkImage && !m_bkImage) fail(kMsgBkImage);
  if (!m_thumb) fail(kMsgNoThumb);
  // The thumb's offsets put the track's ends and centre line into the record's
  // 16-bit fields; the track then lies inside the widget.
  if (m_nThumbWidth < 1 || m_nThumbWidth > static_cast<LONG>(kPrjMaxSliderThumb))
    fail(kMsgThumbWidth);
  else if (!CheckRange(QStringLiteral("Thumb/x"), m_nThumbX, -(m_nThumbWidth / 2),
                       kPrjMaxSliderOffset - m_nThumbWidth / 2))
    ok = FALSE;
  // The same limits across the track: half the thumb's height plus its y offset gives the centre
  // line, and this keeps it within 0 to kPrjMaxSliderOffset. A height of 20 allows y from -10.
  if (m_nThumbHeight < 1 || m_nThumbHeight > static_cast<LONG>(kPrjMaxSliderThumb))
    fail(kMsgThumbHeight);
  else if (!CheckRange(QStringLiteral("Thumb/y"), m_nThumbY, -(m_nThumbHeight / 2),
                       kPrjMaxSliderOffset - m_nThumbHeight / 2))
    ok = FALSE;
  if (TicksShown()) {
    if (m_crTick == 0) fail(kMsgTickColor);
    if (!m_tickFont) fail(kMsgTickFont);
  }
  // Runs even after other faults so that its own messages also appear; it needs only a bound
  // register.
  if (m_reg.Get() && !ComputeTrack()) ok = FALSE;
  return ok;
}

// Turns the register's range and the widget's size into step count, step sizes and track ends. The
// members it sets change only when it succeeds, apart from the font height. Thumb width and x are
// measured along the track, height and y across it, whichever way the slider lies.
BOOL CDrawSlider::ComputeTrack() {
  // In double until the checks passed: a register's range can exceed every
  // integer type.
  double minimum = 0, maximum = 0;
  if (!m_reg.Get()->GetMinDouble(&minimum) || !m_reg.Get()->GetMaxDouble(&maximum)) {
    ReportId(kLevelError, kMsgRegRange);
    return FALSE;
  }
  // Only whole units count: a range of 0 to 0.5 gives no step and is refused. The negated
  // comparison also catches a result that is not a number.
  double steps = std::trunc(maximum - minimum);
  if (!(steps > 0)) {
    ReportId(kLevelError, kMsgRegRange);
    return FALSE;
  }
  if (m_nSteps > 0) {
    // A step may not be finer than one unit: a range of 0 to 10 allows at most 10 steps.
    if (m_nSteps > steps) {
      ReportId(kLevelError, kMsgSteps);
      return FALSE;
    }
    steps = m_nSteps;
  }
  // Taken from the full range, not the truncated one, so the last step ends on the maximum: 0 to
  // 10.5 in 10 steps gives 1.05 each.
  const double valuePerStep = (maximum - minimum) / steps;
  m_nFontHeight = TicksShown() && m_bTickNumbers && m_tickFont ? std::max(1, m_tickFont->GetHeight()) : 1;
  // In 64 bits: the check runs whatever the other checks found, so rectangle
  // and thumb may still hold any value the file gave.
  const LONGLONG f = LONGLONG{m_nThumbWidth} / 2 + m_nThumbX;
  LONGLONG start = 0, end = 0;
  double pixelsPerStep = 0;
  if (m_bHorz) {
    // The thumb's centre cannot reach the widget's edge, so both ends move in by the same amount.
    // For x from 10 to 210 and f = 10 the track runs from 20 to 200, and 90 steps get 2 pixels
    // each.
    start = m_rect.left + f;
    end = m_rect.right - f;
    pixelsPerStep = static_cast<double>(end - start) / steps;
  } else {
    // A vertical track starts at the bottom, so values grow upwards while coordinates shrink; the
    // difference below is turned round to stay positive.
    start = m_rect.bottom - f;
    end = m_rect.top + f;
    pixelsPerStep = static_cast<double>(start - end) / steps;
  }
  // A step of 1.5 pixels passes, one of 0.9 does not. Insets so large that the ends cross give a
  // negative length and fail here too.
  if (!(std::trunc(pixelsPerStep) > 0)) {
    ReportId(kLevelError, kMsgTickSpacing);
    return FALSE;
  }
  // At least one pixel per step: once the other checks passed, the count fits
  // the widget's size and every position lies in the widget. A widget they
  // refused is never drawn or emitted, whatever is kept here.
  m_nStepCount = static_cast<int>(std::min<double>(steps, INT_MAX));
  m_dMin = minimum;
  m_dValuePerStep = valuePerStep;
  m_dPixelsPerStep = pixelsPerStep;
  m_nTrackStart = static_cast<int>(start);
  m_nTrackEnd = static_cast<int>(end);
  const LONGLONG width = LONGLONG{m_rect.right} - m_rect.left, height = LONGLONG{m_rect.bottom} - m_rect.top;
  // Relative to the widget, unlike the page coordinates kept above. A vertical slider 200 high
  // with f = 10 gets its minimum at 190 and its maximum at 10.
  m_nMinPos = static_cast<int>(m_bHorz ? f : height - f);
  m_nMaxPos = static_cast<int>(m_bHorz ? width - f : f);
  m_nCross = static_cast<int>(LONGLONG{m_nThumbHeight} / 2 + m_nThumbY);
  return TRUE;
}

void CDrawSlider::Emit(CMainPack& pack) {
  PRJ_SLIDER detail{};
  detail.horizontal = m_bHorz ? 1 : 0;
  detail.touch = m_nTouch == 0 ? 1 : 0;
  detail.notifyOnDrop = m_nNotification == 1 ? 1 : 0;
  detail.reg = kPrjNone16;
  // At least one pixel per step: no more steps than the widget is wide.
  detail.steps = Narrow<uint16_t>(m_nStepCount);
  // Colour and image backgrounds both go out as a picture, since the ticks are drawn on top. An
  // image keeps its own id, while a plain colour has none and takes a new one.
  if (m_nBkMode != CDrawSliderPersist::kBkNone) {
    const UINT id = m_nBkMode == CDrawSliderPersist::kBkColor ? CImageMgr::NewAutoImageId(*g_build.imagePack)
                                                              : static_cast<UINT>(m_bkImage->GetId());
    CImageMgr::OutputLook(id, m_nBkMode == CDrawSliderPersist::kBkImage ? m_bkImage.get() : nullptr, *this);
    detail.background = 2;
    detail.bk = CImageMgr::FixedRef(id);
  }
  detail.thumbWidth = Narrow<uint16_t>(ThumbScreenWidth());  // 1..kPrjMaxSliderThumb by Check
  detail.thumbHeight = Narrow<uint16_t>(ThumbScreenHeight());
  // The thumb is output at the same screen size that the record states, so the two must be changed
  // together.
  CImageMgr::OutputImageSized(m_thumb.get(), *this, ThumbScreenWidth(), ThumbScreenHeight());
  detail.thumb = CImageMgr::FixedRef(m_thumb->GetId());
  // Inside the widget along the track, and 0..0xFFFF across it by Check.
  detail.minPos = Narrow<uint16_t>(m_nMinPos);
  detail.maxPos = Narrow<uint16_t>(m_nMaxPos);
  detail.cross = Narrow<uint16_t>(m_nCross);
  EmitCtrl(pack, PRJ_CTRL_SLIDER, EmitDetail(pack, detail));
}

void CDrawSlider::Link(CMainPack& pack) {
  LinkDetail(pack);
  EditDetail<PRJ_SLIDER>(pack, CtrlRecordOffset(), [&](PRJ_SLIDER& d) { d.reg = RegIndexOf(pack, m_reg); });
}

// The background goes first and the ticks over it. With no background it returns before DrawTicks.
void CDrawSlider::DrawLook(CRenderGraphics& g, int, BOOL isSubject) {
  if (!isSubject) return;
  if (m_nBkMode == CDrawSliderPersist::kBkColor) {
    if (IProjGraph* graph = g.Graph()) graph->FillRect(m_crBk, &m_rect);
  } else if (m_nBkMode == CDrawSliderPersist::kBkImage && m_bkImage) {
    m_bkImage->Draw(g.Paint(), &m_rect);
  } else {
    return;
  }
  DrawTicks(g);
}

void CDrawSlider::DrawTicks(CRenderGraphics& g) {
  if (!TicksShown() || m_nStepCount <= 0) return;
  const bool numbers = m_bTickNumbers && m_tickFont;
  // Font data is loaded only when numbers will be drawn. Failure stops the build with an
  // exception, as drawing has no result to return.
  if (numbers && FAILED(m_tickFont->LoadData())) {
    ReportId(kLevelError, kMsgGaugeFontData);
    CProjException::ThrowUser();
  }
  IProjGraph* graph = g.Graph();
  if (!graph) return;
  graph->SetCharSpacing(0);
  // Bit 0 selects the side above or left of the thumb, bit 1 the side below or right; a type of 3
  // draws both.
  const bool lt = (m_nTickType & 1) != 0, rb = (m_nTickType & 2) != 0;
  // The thumb's near edge across the track, from which ticks and numbers on both sides are
  // measured.
  const int thumbEdge = (m_bHorz ? m_rect.top : m_rect.left) + m_nThumbY;
  const int ltFrom = thumbEdge - kTickGap;
  const int rbFrom = thumbEdge + m_nThumbHeight + kTickNear;
  const double base = std::trunc(m_dMin);
  // Tick positions add one step at a time, as the designer places them; the
  // last one lies exactly on the track's end.
  const double step = m_bHorz ? m_dPixelsPerStep : -m_dPixelsPerStep;
  double along = m_nTrackStart;
  for (int i = 0; i <= m_nStepCount; ++i, along += step) {
    const bool last = i == m_nStepCount;
    // Each m_nTickDistance-th step gets a tick, and the last step gets one regardless: 10 steps at
    // a distance of 4 give ticks at 0, 4, 8 and 10.
    if (i % m_nTickDistance != 0 && !last) continue;
    const double p = last ? m_nTrackEnd : along;
    const int pos = static_cast<int>(std::trunc(p));
    // INT_MIN marks a side that is not selected.
    for (const int from : {lt ? ltFrom : INT_MIN, rb ? rbFrom : INT_MIN}) {
      if (from == INT_MIN) continue;
      if (m_bHorz)
        graph->FillRectLtrb(m_crTick, pos, from, pos + 1, from + kTickLength);
      else
        graph->FillRectLtrb(m_crTick, from, pos, from + kTickLength, pos + 1);
    }
    if (!numbers) continue;
    // Minimum and offset are truncated separately, so labels are whole numbers: with a minimum of
    // 0 and 1.05 per step, step 3 reads 3.
    const QString text = QString::number(static_cast<long long>(base + std::trunc(i * m_dValuePerStep)));
    const int w = graph->GetTextWidthW(m_tickFont.get(), text, static_cast<int>(text.size()));
    if (m_bHorz) {
      // Centred on the exact position p rather than the truncated pixel, so rounding happens once.
      const int x = static_cast<int>(std::trunc(p - w / 2.0));
      // The font height is subtracted because text is placed by its top edge: the number ends
      // where the tick begins.
      if (lt) graph->TextOutW(m_tickFont.get(), m_crTick, x, thumbEdge - m_nFontHeight - kTickGap, text, text.size());
      if (rb) graph->TextOutW(m_tickFont.get(), m_crTick, x, thumbEdge + m_nThumbHeight + kTickGap, text, text.size());
    } else {
      const int y = static_cast<int>(std::trunc(p - m_nFontHeight / 2.0));
      if (lt) graph->TextOutW(m_tickFont.get(), m_crTick, thumbEdge - kTickGap - w, y, text, text.size());
      if (rb) graph->TextOutW(m_tickFont.get(), m_crTick, thumbEdge + m_nThumbHeight + kTickGap, y, text, text.size());
    }
  }
  if (m_bHorz)
    graph->FillRectLtrb(m_crTick, m_nTrackStart, m_rect.top + m_nCross - 1, m_nTrackEnd, m_rect.top + m_nCross + 1);
  else
    graph->FillRectLtrb(m_crTick, m_rect.left + m_nCross - 1, m_nTrackEnd, m_rect.left + m_nCross + 1, m_nTrackStart);
}

void CDrawSlider::FreeLook() {
  if (m_bkImage) m_bkImage->Unload();
  if (m_thumb) m_thumb->Unload();
}

// ---- Bit lamp ------------------------------------------------------------------

CDrawBitLamp::CDrawBitLamp() : CDrawObj(kTypeBitLamp) {}

void CDrawBitLamp::Load(const CVelXmlNode& item) {
  CDrawBitLampPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  BindIfSet(m_reg, persist.m_nReg);
  m_lit.Reset(persist.m_imageOn.GetImage());
  m_unlit.Reset(persist.m_imageOff.GetImage());
  m_nMask = persist.m_nBitMask;
  m_bAllBits = persist.m_bAllBits;
}

BOOL CDrawBitLamp::Check() {
  BOOL ok = CheckCommon();
  if (!m_reg.Get()) {
    ReportId(kLevelError, kMsgLampNoReg);
    ok = FALSE;
  }
  // Missing pictures and an empty mask are only warnings: the lamp is still emitted.
  if (!m_lit && !m_unlit) ReportId(kLevelWarning, kMsgLampNoImage);
  if (m_nMask == 0) ReportId(kLevelWarning, kMsgLampNoMask);
  return ok;
}

void CDrawBitLamp::Emit(CMainPack& pack) {
  PRJ_BIT_LAMP detail{};
  // A picture that is missing keeps this empty reference in the record.
  detail.lit = detail.unlit = CImageMgr::FixedRef(kPrjNone16);
  if (m_unlit) {
    detail.unlit = CImageMgr::FixedRef(m_unlit->GetId());
    // DrawLook ignores its frame number and goes by this selector, so it must be set just before
    // each picture is output: 1 for unlit, 0 for lit.
    m_nSelector = 1;
    CImageMgr::OutputImage(m_unlit.get(), *this);
  }
  if (m_lit) {
    detail.lit = CImageMgr::FixedRef(m_lit->GetId());
    m_nSelector = 0;
    CImageMgr::OutputImage(m_lit.get(), *this);
  }
  detail.mask = m_nMask;
  detail.reg = kPrjNone16;
  detail.allBits = m_bAllBits ? 1 : 0;
  EmitCtrl(pack, PRJ_CTRL_BITLAMP, EmitDetail(pack, detail));
}

void CDrawBitLamp::Link(CMainPack& pack) {
  LinkDetail(pack);
  EditDetail<PRJ_BIT_LAMP>(pack, CtrlRecordOffset(), [&](PRJ_BIT_LAMP& d) { d.reg = RegIndexOf(pack, m_reg); });
}

void CDrawBitLamp::DrawLook(CRenderGraphics& g, int, BOOL isSubject) {
  if (!isSubject) return;
  if (m_nSelector == 1) {
    if (m_unlit) m_unlit->Draw(g.Paint(), &m_rect);
  } else {
    if (m_lit) m_lit->Draw(g.Paint(), &m_rect);
    // After the lit picture the selector falls back to unlit, so a further draw shows the unlit
    // one until Emit sets it again.
    m_nSelector = 1;
  }
}

void CDrawBitLamp::FreeLook() {
  if (m_lit) m_lit->Unload();
  if (m_unlit) m_unlit->Unload();
}

}  // namespace ProjBuild
