/*
 * Draws controls whose look follows registers: a progress bar, an image frame picked by value, a
 * bar between two values, a bit lamp and a draggable slider. LoadRecord reads the detail record,
 * resolves register indexes to pointers and fails if one is missing, which is why the Paint
 * methods use those pointers unchecked. Paint then turns register values into pixels or image
 * choices, and draws no value when a read fails. The slider also works the other way: a touch
 * takes the capture, moves snap the thumb to a step, and the register is written during the drag
 * or when the capture is lost.
 */
#include "simcore/drawgauges.h"

#include <algorithm>
#include <cmath>

#include "modelcore/graphics/dib.h"
#include "modelcore/interfaces/graph.h"
#include "platform/strformat.h"
#include "simcore/fontmgr.h"
#include "simcore/imagemgr.h"
#include "simcore/regobj.h"

namespace {

// About 268 million, far below the int limit, so a rectangle edge of ordinary size can still be
// added to a clamped value without overflow.
constexpr double kCoordLimit = 1 << 28;
// Ranges narrower than this draw nothing.
constexpr double kMinRange = 2.22e-16;

}  // namespace

// NaN is tested first because std::clamp would pass it through, and converting NaN to int is
// undefined. Fractions are cut toward zero, so 2.7 gives 2 and -2.7 gives -2.
int ClampToCoord(double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::trunc(std::clamp(value, -kCoordLimit, kCoordLimit)));
}

bool CDrawRegControl::IsDirty() { return m_reg && m_reg->IsChanged(); }

// The changed flag is held by the register, not the control, so clearing it also affects another
// control that holds the same CRegObj.
void CDrawRegControl::ClearDirty() {
  if (m_reg) m_reg->ClearChanged();
}

// ---- CDrawProgress ------------------------------------------------------------------------

bool CDrawProgress::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  // RegByIndex needs the page, so the control must be attached to one before loading; without it
  // the lookup gives null and the load fails.
  if (!ReadDetail(runtime, record, m_detail)) return false;
  m_reg = RegByIndex(m_detail.reg);
  if (!m_reg) return false;
  m_kind = DRAW_KIND_PROGRESS;
  return LoadCommon(record);
}

// showPercent only adds the sign and does not scale the number: 12.34 with precision 1 becomes
// "12.3%" or "12.3".
QByteArray CDrawProgress::FormatNumber(double value) const {
  const QString format = m_detail.showPercent ? QStringLiteral("%.*f%%") : QStringLiteral("%.*f");
  // The module formats into 32 bytes.
  return FormatV(format, static_cast<int>(m_detail.precision), value).toLatin1().left(31);
}

void CDrawProgress::Paint(IProjGraph* graph, const RECT&) {
  double value = 0, min = 0, max = 0;
  if (m_reg->GetDouble(&value) < 0 || m_reg->GetRangeDouble(&min, &max) < 0) return;
  // Written as a negated comparison so that NaN limits are refused too. Past this point max - min
  // is above zero and can be divided by.
  if (!(max > min + kMinRange)) return;
  const RECT& r = m_rect;
  const bool across = m_detail.direction <= 1;  // left to right or right to left
  int length = across ? r.right - r.left : r.bottom - r.top;
  CFontObj* font = nullptr;
  int textHeight = 0;
  const bool text = m_detail.showText != 0;
  if (text) {
    font = FontById(m_detail.font);
    if (!font) return;
    textHeight = font->GetHeight();
    // A label that follows the bar needs room beyond its end, so the track is shortened by the
    // size of the text for the maximum. A control 200 wide with a 40 wide label has a track of
    // 160, and half the range gives a bar of 80. If the label is larger than the control, the
    // track is 0.
    if (m_detail.follow == 1) {
      const QByteArray widest = FormatNumber(m_detail.percentMode ? 100.0 : max);
      length -= across ? graph->GetTextWidthA(font, widest.constData(), static_cast<int>(widest.size())) : textHeight;
      length = std::max(length, 0);
    }
  }
  const double ratio = (value - min) / (max - min);
  const int bar = ClampToCoord(length * ratio);
  RECT fill{}, rest{};
  // fill and rest meet at the moving edge. With left 10, right 110 and a bar of 30, direction 0
  // fills 10 to 40 and leaves 40 to 110; direction 1 fills 80 to 110. Direction 2 grows downward,
  // and other values grow upward.
  switch (m_detail.direction) {
    case 0: fill = {r.left, r.top, r.left + bar, r.bottom}, rest = {r.left + bar, r.top, r.right, r.bottom}; break;
    case 1: fill = {r.right - bar, r.top, r.right, r.bottom}, rest = {r.left, r.top, r.right - bar, r.bottom}; break;
    case 2: fill = {r.left, r.top, r.right, r.top + bar}, rest = {r.left, r.top + bar, r.right, r.bottom}; break;
    default: fill = {r.left, r.bottom - bar, r.right, r.bottom}, rest = {r.left, r.top, r.right, r.bottom - bar}; break;
  }
  // IsRectEmpty also covers reversed edges, so a value below min, which makes bar negative, paints
  // no fill. The two colour tests differ: the background needs exactly 1, while the foreground is
  // painted for anything but 2.
  if (!IsRectEmpty(rest) && m_detail.bkColor == 1) graph->FillRect(CProjSpecific::ToSYS_COLOR(m_detail.bk), &rest);
  if (!IsRectEmpty(fill) && m_detail.fgColor != 2) graph->FillRect(CProjSpecific::ToSYS_COLOR(m_detail.fg), &fill);
  if (!text) return;

  // percentMode picks the number, independently of the sign: 30 in a range of 20 to 60 is shown as
  // 25 with it and as 30 without.
  const QByteArray shown = FormatNumber(m_detail.percentMode ? ratio * 100 : value);
  const int width = graph->GetTextWidthA(font, shown.constData(), static_cast<int>(shown.size()));
  const int w = r.right - r.left, h = r.bottom - r.top;
  int x = r.left + (w - width) / 2, y = r.top + (h - textHeight) / 2;
  // The label sits just past the moving edge. Bars growing left or up must subtract the text size,
  // since the box is built from its top left corner.
  if (m_detail.follow == 1) {
    switch (m_detail.direction) {
      case 0: x = fill.right, y = fill.top + (h - textHeight) / 2; break;
      case 1: x = fill.left - width, y = fill.top + (h - textHeight) / 2; break;
      case 2: x = fill.left + (w - width) / 2, y = fill.bottom; break;
      default: x = fill.left + (w - width) / 2, y = fill.top - textHeight; break;
    }
  }
  RECT box{x, y, x + width, y + textHeight};
  if (!IntersectRect(&box, &box, &r)) return;
  graph->DrawTextA(font, 0, CProjSpecific::ToSYS_COLOR(m_detail.textColor), &box, shown.constData(),
                   static_cast<int>(shown.size()), TRUE);
}

// ---- CDrawPointer -------------------------------------------------------------------------

bool CDrawPointer::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  PRJ_POINTER detail;
  if (!ReadDetail(runtime, record, detail)) return false;
  m_reg = RegByIndex(detail.reg);
  if (!m_reg) return false;
  m_image = detail.image;
  m_kind = DRAW_KIND_POINTER;
  return LoadCommon(record);
}

void CDrawPointer::Paint(IProjGraph* graph, const RECT&) {
  const CImageObj* image = ImageById(m_image);
  int frame = 0;
  if (!image || m_reg->GetInt(&frame) < 0) return;
  // The register value is used directly as a zero-based frame index; one outside the image draws
  // nothing.
  if (frame < 0 || frame >= image->GetFrameCount()) return;
  image->Draw(graph, m_rect, 0, 0, frame);
}

// ---- CDrawBar -------------------------------------------------------------------------------

bool CDrawBar::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_detail)) return false;
  m_start = RegByIndex(m_detail.startReg);
  m_end = RegByIndex(m_detail.endReg);
  m_color = RegByIndex(m_detail.colorReg);
  // All three are required because Paint, IsDirty and ClearDirty call them without a null check.
  if (!m_start || !m_end || !m_color) return false;
  m_kind = DRAW_KIND_BAR;
  return LoadCommon(record);
}

void CDrawBar::Paint(IProjGraph* graph, const RECT&) {
  const RECT& r = m_rect;
  // Painted before the registers are read, so the background still appears when a read fails.
  if (m_detail.bkColor == 1) graph->FillRect(CProjSpecific::ToSYS_COLOR(m_detail.bk), &r);
  int a = 0, b = 0;
  unsigned color = 0;
  if (m_start->GetInt(&a) < 0 || m_end->GetInt(&b) < 0 || m_color->GetUInt(&color) < 0) return;
  // The values are pixel offsets from the left or top edge and may come in either order: with left
  // at 20, 50 and 10 fill from 30 to 70.
  if (a > b) std::swap(a, b);
  const DWORD argb = CProjSpecific::ToSYS_COLOR(static_cast<USHORT>(color & 0xFFFF));
  // Sums in 64 bits: a register may hold any value.
  if (m_detail.horizontal)
    graph->FillRectLtrb(argb, ClampToCoord(double(r.left) + a), r.top, ClampToCoord(double(r.left) + b), r.bottom);
  else
    graph->FillRectLtrb(argb, r.left, ClampToCoord(double(r.top) + a), r.right, ClampToCoord(double(r.top) + b));
}

bool CDrawBar::IsDirty() { return m_start->IsChanged() || m_end->IsChanged() || m_color->IsChanged(); }

void CDrawBar::ClearDirty() {
  for (CRegObj* reg : {m_start, m_end, m_color}) reg->ClearChanged();
}

// ---- CDrawBitLamp ---------------------------------------------------------------------------

bool CDrawBitLamp::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_detail)) return false;
  m_reg = RegByIndex(m_detail.reg);
  if (!m_reg) return false;
  m_kind = DRAW_KIND_BIT_LAMP;
  return LoadCommon(record);
}

// With mask 6 and value 2 the lamp is lit in the any-bit mode but not when allBits is 1. The zero
// test matters in the second mode, where an empty mask would otherwise match every value; as it
// stands, mask 0 is unlit in both.
bool CDrawBitLamp::IsLit(unsigned value) const {
  if (m_detail.allBits == 1) return m_detail.mask != 0 && (value & m_detail.mask) == m_detail.mask;
  return (value & m_detail.mask) != 0;
}

void CDrawBitLamp::Paint(IProjGraph* graph, const RECT&) {
  unsigned value = 0;
  if (m_reg->GetUInt(&value) < 0) return;
  DrawImageRef(graph, m_rect, IsLit(value) ? m_detail.lit : m_detail.unlit);
}

// ---- CDrawSlider ----------------------------------------------------------------------------

bool CDrawSlider::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_detail)) return false;
  m_kind = DRAW_KIND_SLIDER;
  LoadCommon(record);
  m_reg = RegByIndex(m_detail.reg);
  m_drag = kNotDragging;
  return m_reg != nullptr;
}

// Guards the divisions in the conversions below: no steps, a track of no length or an empty range
// give false. A range with max below min is accepted.
bool CDrawSlider::GetRange(double& min, double& max) const {
  if (m_detail.steps == 0 || Start() == End()) return false;
  return m_reg->GetRangeDouble(&min, &max) >= 0 && max != min;
}

POINT CDrawSlider::TrackStart() const { return IsHorizontal() ? POINT{Start(), Cross()} : POINT{Cross(), Start()}; }

// Rounds to the nearest step by adding half a step before truncating. For a range of 0 to 100, 10
// steps and a horizontal track from 10 to 210, value 47 gives (47 + 5) / 100 * 10 = 5.2, so step 5
// and x = 110. Vertical tracks subtract the distance, so values rise as y falls when Start is
// below End. Results are relative to the control.
POINT CDrawSlider::PositionOfValue(double value) const {
  double min = 0, max = 0;
  if (!GetRange(min, max)) return TrackStart();
  const double n = m_detail.steps;
  const double span = IsHorizontal() ? End() - Start() : Start() - End();
  const double k = std::trunc(((value - min) + ((max - min) / n) / 2) / (max - min) * n);
  const int d = ClampToCoord(k * (span / n));
  return IsHorizontal() ? POINT{Start() + d, Cross()} : POINT{Cross(), Start() - d};
}

// Does for a pixel what PositionOfValue does for a value. On that same track x = 117 gives (117 +
// 10 - 10) / 200 * 10 = 5.85, so step 5 and x = 110. The clamp takes the lower and higher end
// separately because Start may be greater than End.
POINT CDrawSlider::Snap(POINT p) const {
  double min = 0, max = 0;
  if (!GetRange(min, max)) return TrackStart();
  const double n = m_detail.steps;
  const int start = Start(), end = End();
  if (IsHorizontal()) {
    const double step = double(end - start) / n;
    const double k = std::trunc((p.x + std::trunc(step / 2) - start) / double(end - start) * n);
    const int x = ClampToCoord(double(start) + std::trunc(k * step));
    return {std::clamp(x, std::min(start, end), std::max(start, end)), Cross()};
  }
  const double step = double(start - end) / n;
  const double k = std::trunc((start + std::trunc(step / 2) - p.y) / double(start - end) * n);
  const int y = ClampToCoord(double(start) - std::trunc(k * step));
  return {Cross(), std::clamp(y, std::min(start, end), std::max(start, end))};
}

// Linear and without rounding, so callers pass a snapped point to get a step value: x = 110 on the
// track above gives 50.
double CDrawSlider::ValueOfPosition(POINT p) const {
  double min = 0, max = 0;
  if (!GetRange(min, max)) return min;
  const double t =
      IsHorizontal() ? double(p.x - Start()) / (End() - Start()) : double(Start() - p.y) / (Start() - End());
  return t * (max - min) + min;
}

// Centres the thumb on p and moves it from control-relative to page coordinates, the ones touches
// arrive in.
RECT CDrawSlider::ThumbRect(POINT p) const {
  const int w = m_detail.thumbWidth, h = m_detail.thumbHeight;
  const int left = m_rect.left + p.x - w / 2, top = m_rect.top + p.y - h / 2;
  return {left, top, left + w, top + h};
}

void CDrawSlider::Paint(IProjGraph* graph, const RECT&) {
  if (m_detail.background == 2) DrawImageRef(graph, m_rect, m_detail.bk);
  POINT position = m_drag;
  // During a drag the thumb is drawn from m_drag, because with notifyOnDrop set to 1 the register
  // still holds the old value.
  if (!(m_detail.touch && IsDragging() && GetCapture() == this)) {
    double value = 0;
    if (m_reg->GetDouble(&value) < 0) return;
    position = PositionOfValue(value);
  }
  RECT thumb = ThumbRect(position), inside;
  if (IntersectRect(&inside, &thumb, &m_rect)) DrawImageRef(graph, thumb, m_detail.thumb);
}

void CDrawSlider::WriteValue(POINT position) {
  double min = 0, max = 0;
  if (GetRange(min, max)) m_reg->SetDouble(ValueOfPosition(position), TRUE);
}

void CDrawSlider::OnTouchDown(int x, int y) {
  CDrawObj::OnTouchDown(x, y);
  double value = 0;
  if (!m_detail.touch || m_reg->GetDouble(&value) < 0) return;
  const POINT position = PositionOfValue(value);
  // A drag starts only on the thumb itself; touching the track elsewhere does not move it.
  if (!PtInRect(ThumbRect(position), {x, y})) return;
  m_drag = position;
  TakeCapture();
}

void CDrawSlider::OnTouchMove(int x, int y) {
  if (!m_detail.touch || GetCapture() != this) return;
  const POINT p = Snap({x - m_rect.left, y - m_rect.top});
  // Moves within the same step stop here, so they cause neither a repaint nor a register write.
  if (p.x == m_drag.x && p.y == m_drag.y) return;
  m_drag = p;
  Invalidate(true);
  if (m_detail.notifyOnDrop == 0) WriteValue(p);
}

// Only releases the capture; the final write and the reset of m_drag are in OnCaptureLost.
void CDrawSlider::OnTouchUp(int, int) { DropCapture(); }

void CDrawSlider::OnCaptureLost() {
  if (!m_detail.touch) return;
  // Must come before the reset below, which discards the position to be written.
  if (m_detail.notifyOnDrop == 1 && IsDragging()) WriteValue(m_drag);
  m_drag = kNotDragging;
  Invalidate(true);
}
