// Layout and drawing of the slider. Values from a file reach the layout in
// double and 64-bit arithmetic, so that no count or position wraps round, and
// drawing walks only the steps whose marks or numbers can meet the widget.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "document/drawctx.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawslider.h"
#include "widgets/widgetkinds.h"

namespace {

int64_t Clamp32(double v) { return static_cast<int64_t>(std::clamp(std::trunc(v), double{INT_MIN}, double{INT_MAX})); }
LONG ToLong(int64_t v) { return static_cast<LONG>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

}  // namespace

BOOL CDrawSlider::GetLayout(SliderLayout* out, UINT* placeholder) const {
  const RECT& r = GetRect();
  IProjReg* reg = m_reg.GetReg();
  const auto fail = [placeholder](UINT id) {
    if (placeholder) *placeholder = id;
    return FALSE;
  };
  if (!reg) return fail(kStrSliderNeedReg);
  double min = 0, max = 0, value = 0;
  if (!reg->GetMinDouble(&min) || !reg->GetMaxDouble(&max)) return fail(kStrSliderRangeTooSmall);
  if (!reg->GetValueDouble(&value)) value = min;
  const double range = max - min;
  double n = std::trunc(range);
  if (!(n >= 1)) return fail(kStrSliderRangeTooSmall);
  if (m_nSteps > 0) {
    if (m_nSteps > n) return fail(kStrSliderRangeTooSmall);
    n = m_nSteps;
  }
  SliderLayout layout;
  layout.min = min;
  layout.range = range;
  layout.value = value;
  layout.valuePerStep = range / n;
  if (TicksOn() && m_bTicksShowNum) {
    const CVelObjPtr<IProjFont> font = FindWidgetFont(*this, m_nTicksFont);
    if (!font) return fail(kStrSliderNeedFont);
    layout.fontHeight = font->GetHeight();
  }
  const int64_t a = m_nThumbWidth / 2 + int64_t{m_nThumbX}, c = m_nThumbHeight / 2 + int64_t{m_nThumbY};
  int64_t start, end;
  if (m_bHorz) {
    start = r.left + a;
    end = r.right - a;
    layout.pxPerStep = static_cast<double>(end - start) / n;
    layout.track = RECT{ToLong(start), ToLong(r.top + c - 1), ToLong(end), ToLong(r.top + c + 1)};
  } else {
    start = r.bottom - a;
    end = r.top + a;
    layout.pxPerStep = static_cast<double>(start - end) / n;
    layout.track = RECT{ToLong(r.left + c - 1), ToLong(end), ToLong(r.left + c + 1), ToLong(start)};
  }
  if (std::trunc(layout.pxPerStep) < 1) return fail(kStrSliderTooSmall);
  // At least one pixel per step: n is below the track's length, which 64 bits hold.
  layout.steps = static_cast<int64_t>(n);
  layout.start = static_cast<double>(start);
  layout.end = static_cast<double>(end);
  if (out) *out = layout;
  return TRUE;
}

void SliderLayout::ForSteps(double lo, double hi, const std::function<void(int64_t, double)>& visit) const {
  // A vertical track runs upwards: its positions fall.
  const bool falling = end < start;
  const double step = falling ? -pxPerStep : pxPerStep;
  int64_t i = 0;
  double p = start;
  const double before = falling ? start - hi : lo - start;
  if (before > 0) {
    i = static_cast<int64_t>(std::min(std::floor(before / pxPerStep), static_cast<double>(steps)));
    p = start + static_cast<double>(i) * step;
  }
  for (; i <= steps; ++i, p += step) {
    const double at = i == steps ? end : p;
    if (falling ? at < lo : at > hi) return;
    if (at >= lo && at <= hi) visit(i, at);
  }
}

int64_t CDrawSlider::ThumbStep(const SliderLayout& l) {
  const double k = std::trunc((l.valuePerStep * 0.5 + (l.value - l.min)) / l.range * static_cast<double>(l.steps));
  // A value outside the register's range (from a file) stays on the track.
  return static_cast<int64_t>(std::clamp(k, 0.0, static_cast<double>(l.steps)));
}

void CDrawSlider::Draw(CDrawCtx& ctx) {
  const RECT& r = GetRect();
  SliderLayout layout;
  UINT placeholder = 0;
  if (!GetLayout(&layout, &placeholder)) {
    DrawPlaceholder(ctx, r, placeholder);
    return;
  }
  if (m_nBkMode == kBkColor) {
    if (IProjGraph* graph = ctx.Graph()) graph->FillRect(m_crBk, &r);
  } else if (m_nBkMode == kBkImage && m_bkImage) {
    m_bkImage.get()->Draw(ctx.Graphics(), &r);
  }
  if (TicksOn()) DrawTicks(ctx, layout);
  if (!m_thumbImage) return;
  const int64_t d = static_cast<int64_t>(std::trunc(static_cast<double>(ThumbStep(layout)) * layout.pxPerStep));
  RECT thumb;
  if (m_bHorz) {
    const int64_t left = r.left + int64_t{m_nThumbX} + d, top = r.top + int64_t{m_nThumbY};
    thumb = RECT{ToLong(left), ToLong(top), ToLong(left + m_nThumbWidth), ToLong(top + m_nThumbHeight)};
  } else {
    const int64_t left = r.left + int64_t{m_nThumbY}, bottom = r.bottom - int64_t{m_nThumbX} - d;
    thumb = RECT{ToLong(left), ToLong(bottom - m_nThumbWidth), ToLong(left + m_nThumbHeight), ToLong(bottom)};
  }
  // The module blends the thumb into the background when it shows it.
  IProjImage* image = m_thumbImage.get();
  ctx.DrawBlended(thumb, [image](CProjGraphics& g, const RECT& r) { return image->Draw(g, &r); });
}

void CDrawSlider::DrawTicks(CDrawCtx& ctx, const SliderLayout& layout) {
  IProjGraph* graph = ctx.Graph();
  if (!graph) return;
  const RECT& r = GetRect();
  std::vector<bool> sides;  // false: above or left; true: below or right
  if (m_nTicksType == kTicksFirst || m_nTicksType == kTicksBoth) sides.push_back(false);
  if (m_nTicksType == kTicksSecond || m_nTicksType == kTicksBoth) sides.push_back(true);
  const CVelObjPtr<IProjFont> font = m_bTicksShowNum ? FindWidgetFont(*this, m_nTicksFont) : CVelObjPtr<IProjFont>();
  // Along the track a mark is one pixel wide and a number reaches at most its
  // width (or the font's height) from its position: only steps that near the
  // widget can be seen.
  double reach = 1;
  if (font) {
    const QString widest = QString::number(INT_MIN);
    reach += m_bHorz ? graph->GetTextWidthW(font.get(), widest, static_cast<int>(widest.size())) : layout.fontHeight;
  }
  const double lo = (m_bHorz ? r.left : r.top) - reach, hi = (m_bHorz ? r.right : r.bottom) + reach;
  const auto marked = [&](int64_t i) { return i % m_nTicksDistance == 0 || i == layout.steps; };
  // Across the track: where a mark of a side starts.
  const auto markAt = [&](bool second) {
    return second ? (m_bHorz ? r.top : r.left) + int64_t{m_nThumbY} + m_nThumbHeight + 2
                  : (m_bHorz ? r.top : r.left) + int64_t{m_nThumbY} - 7;
  };
  for (const bool second : sides) {
    const int64_t across = markAt(second);
    layout.ForSteps(lo, hi, [&](int64_t i, double p) {
      if (!marked(i)) return;
      const int64_t along = static_cast<int64_t>(std::trunc(p));
      const RECT mark = m_bHorz ? RECT{ToLong(along), ToLong(across), ToLong(along + 1), ToLong(across + 5)}
                                : RECT{ToLong(across), ToLong(along), ToLong(across + 5), ToLong(along + 1)};
      graph->FillRect(m_crTicks, &mark);
    });
  }
  for (const bool second : sides) {
    if (!font) break;
    const int64_t base = (m_bHorz ? r.top : r.left) + int64_t{m_nThumbY};
    layout.ForSteps(lo, hi, [&](int64_t i, double p) {
      if (!marked(i)) return;
      const int64_t number = std::clamp<int64_t>(
          Clamp32(layout.min) + Clamp32(static_cast<double>(i) * layout.valuePerStep), INT_MIN, INT_MAX);
      const QString text = QString::number(number);
      const int width = graph->GetTextWidthW(font.get(), text, static_cast<int>(text.size()));
      int64_t x, y;
      if (m_bHorz) {
        x = static_cast<int64_t>(std::trunc(p - width / 2.0));
        y = second ? base + m_nThumbHeight + 7 : base - 7 - layout.fontHeight;
      } else {
        y = static_cast<int64_t>(std::trunc(p - layout.fontHeight / 2.0));
        x = second ? base + m_nThumbHeight + 7 : base - 7 - width;
      }
      graph->TextOutW(font.get(), m_crTicks, ToLong(x), ToLong(y), text, static_cast<int>(text.size()));
    });
  }
  graph->FillRect(m_crTicks, &layout.track);
}
