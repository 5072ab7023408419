/*
 * Draws a bar filled in proportion to a register's value between its limits, with an optional
 * number that is centred or follows the end of the fill. Draw works in stages: check the register
 * and font, reserve room for the text, split the rectangle into fill and rest, then print the
 * number under a narrowed clip. The setters store and call Changed without recording, while
 * Activate wraps the register choice in RecordChange.
 */
#include "widgets/drawprogress.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "document/drawctx.h"
#include "document/drawobjkinds.h"
#include "modelcore/project/gaugepersist.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawprogressprop.h"
#include "widgets/sudodrawprogressrd.h"
#include "widgets/widgetkinds.h"

namespace {

// Truncated towards zero, kept inside the int range.
int Trunc(double v) { return static_cast<int>(std::clamp(std::trunc(v), double{INT_MIN}, double{INT_MAX})); }

}  // namespace

CDrawProgress::CDrawProgress(int x, int y) {
  m_nType = DRAWOBJ_PROGRESS;
  m_pPageClass = &CDrawProgressProp::staticMetaObject;
  m_reg.Set(kRegTypes, nullptr, &m_owner);
  InitRectAt(x, y);
}

// Lets go of the register before the members are destroyed.
CDrawProgress::~CDrawProgress() { m_reg.Clear(); }

void CDrawProgress::Changed(UINT mask) {
  Invalidate();
  MarkChanged(mask);
}

int CDrawProgress::GetRegAddress() const { return RegAddressOf(m_reg); }

int CDrawProgress::GetRegisterText(QString& text) {
  const int address = GetRegAddress();
  return FormatRegAddrs(text, &address, 1);
}

void CDrawProgress::Load(const CVelXmlNode& item) {
  CDrawProgressPersist persist;
  persist.Load(item);
  LoadCommon(persist);
  m_reg.Clear();
  if (persist.m_nReg >= 0) m_reg.SetAddress(static_cast<UINT>(persist.m_nReg));
  m_nDirection = persist.m_nDirection;
  m_nFgMode = persist.m_nFgMode;
  // A color is taken from the file only in mode 1; otherwise the present one stays, and Draw still
  // fills the bar with it.
  if (m_nFgMode == 1) m_crFg = persist.m_crFg;
  m_nBkMode = persist.m_nBkMode;
  if (m_nBkMode == 1) m_crBk = persist.m_crBk;
  m_bText = persist.m_bShowText;
  m_bPercentMode = persist.m_bTextPercentMode;
  m_bShowPercent = persist.m_bTextShowPercent;
  m_nFont = persist.m_nTextFont;
  // A precision out of range is ignored and the present one kept.
  m_nPrecision = kPrecisionRange.Or(persist.m_nTextPrecision, m_nPrecision);
  m_crText = persist.m_crText;
  m_nPos = persist.m_nTextPos;
}

void CDrawProgress::Save(CVelXmlNode& item) {
  CDrawProgressPersist persist;
  SaveCommon(persist);
  persist.m_nReg = GetRegAddress();
  persist.m_nDirection = m_nDirection;
  persist.m_nFgMode = m_nFgMode;
  persist.m_crFg = m_crFg;
  persist.m_nBkMode = m_nBkMode;
  persist.m_crBk = m_crBk;
  persist.m_bShowText = m_bText;
  persist.m_bTextPercentMode = m_bPercentMode;
  persist.m_bTextShowPercent = m_bShowPercent;
  persist.m_nTextFont = m_nFont;
  persist.m_nTextPrecision = m_nPrecision;
  persist.m_crText = m_crText;
  persist.m_nTextPos = m_nPos;
  persist.Save(item);
}

QString CDrawProgress::FormatNumber(double value, int precision, BOOL percentSign) {
  // Clamped again here, so that a direct call with an odd precision still gives a usable number of
  // decimals.
  QString text = QString::number(value, 'f', kPrecisionRange.Clamp(precision));
  if (percentSign) text += QLatin1Char('%');
  return text;
}

void CDrawProgress::Draw(CDrawCtx& ctx) {
  const RECT& rect = GetRect();
  IProjReg* reg = m_reg.GetReg();
  if (!reg) {
    DrawPlaceholder(ctx, rect, kStrProgressNeedReg);
    return;
  }
  double value = 0, min = 0, max = 0;
  // Needs a readable value and both limits, with the upper one truly above the lower, since their
  // difference is the divisor further down.
  if (!reg->GetValueDouble(&value) || !reg->GetMinDouble(&min) || !reg->GetMaxDouble(&max) ||
      max <= min + DBL_EPSILON) {
    DrawPlaceholder(ctx, rect, kStrProgressHint);
    return;
  }
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  int fillWidth = width, fillHeight = height;
  CVelObjPtr<IProjFont> font;
  int fontHeight = 0;
  IProjGraph* graph = ctx.Graph();
  if (m_bText) {
    font = FindWidgetFont(*this, m_nFont);
    if (!font) {
      DrawPlaceholder(ctx, rect, kStrProgressNeedFont);
      return;
    }
    fontHeight = font->GetHeight();
    // Text that follows the fill needs room past its end, so the longest possible fill is
    // shortened by the text's size and the number still fits at 100 percent.
    if (m_nPos == kTextFollow) {
      if (m_nDirection == kTopToBottom || m_nDirection == kBottomToTop) {
        fillHeight = std::max(height - fontHeight, 0);
      } else if (graph) {
        // Measured for the upper limit, not the present value, so the scale of the bar does not
        // shift as the number gains digits. With width 200 and text 40 wide, half full is 80 and
        // full is 160.
        const QString widest = FormatNumber(m_bPercentMode ? 100.0 : max, m_nPrecision, m_bShowPercent);
        fillWidth = std::max(width - graph->GetTextWidthW(font.get(), widest, static_cast<int>(widest.size())), 0);
      }
    }
  }
  if (!graph) return;
  // A value outside the register's range (from a file) fills no more than the bar.
  const double fraction = std::clamp((value - min) / (max - min), 0.0, 1.0);
  RECT fill = rect, rest = rect;
  // Fill and rest share one edge, so they neither overlap nor leave a gap, and rest includes the
  // room kept for the text. Without text, a quarter on a bar from 0 to 200 fills 0 to 50, or 150
  // to 200 when it runs right to left.
  switch (m_nDirection) {
    case kRightToLeft:
      fill.left = rect.right - Trunc(fillWidth * fraction);
      rest.right = fill.left;
      break;
    case kTopToBottom:
      fill.bottom = rect.top + Trunc(fillHeight * fraction);
      rest.top = fill.bottom;
      break;
    case kBottomToTop:
      fill.top = rect.bottom - Trunc(fillHeight * fraction);
      rest.bottom = fill.top;
      break;
    default:
      fill.right = rect.left + Trunc(fillWidth * fraction);
      rest.left = fill.right;
      break;
  }
  // Also true for rectangles turned inside out, which the clip intersections below can produce.
  const auto empty = [](const RECT& r) { return r.left >= r.right || r.top >= r.bottom; };
  // The background is painted in mode 1 only; in other modes whatever lies beneath shows through.
  if (!empty(rest) && m_nBkMode == 1) graph->FillRect(m_crBk, &rest);
  if (!empty(fill)) graph->FillRect(m_crFg, &fill);
  if (!m_bText) return;

  // With limits 20 and 60, a value of 30 prints as 25 in percent mode and as 30 otherwise. Percent
  // uses the clamped fraction and stays within 0 to 100, while the plain value is printed as it
  // is.
  const QString text = FormatNumber(m_bPercentMode ? fraction * 100.0 : value, m_nPrecision, m_bShowPercent);
  const int textWidth = graph->GetTextWidthW(font.get(), text, static_cast<int>(text.size()));
  // Centred by default; the switch below replaces this with a place just past the moving edge of
  // the fill.
  POINT at{(width - textWidth) / 2 + rect.left, (height - fontHeight) / 2 + rect.top};
  if (m_nPos == kTextFollow) {
    switch (m_nDirection) {
      case kRightToLeft: at = {fill.left - textWidth, (height - fontHeight) / 2 + fill.top}; break;
      case kTopToBottom: at = {(width - textWidth) / 2 + fill.left, fill.bottom}; break;
      case kBottomToTop: at = {(width - textWidth) / 2 + fill.left, fill.top - fontHeight}; break;
      default: at = {fill.right, (height - fontHeight) / 2 + fill.top}; break;
    }
  }
  const RECT box{at.x, at.y, at.x + textWidth, at.y + fontHeight};
  // The text may be larger than the bar, so drawing is cut to the part of its box inside the
  // widget.
  RECT clip{std::max(box.left, rect.left), std::max(box.top, rect.top), std::min(box.right, rect.right),
            std::min(box.bottom, rect.bottom)};
  if (empty(clip)) return;
  // The device clip in page coordinates: setting it again restores it exactly.
  RECT saved;
  graph->GetClipRect(&saved);
  const POINT origin = graph->GetOrigin();
  // With the origin at 10, a device clip from 10 to 110 becomes 0 to 100 in page coordinates.
  saved = RECT{saved.left - origin.x, saved.top - origin.y, saved.right - origin.x, saved.bottom - origin.y};
  // Narrowed by the clip already in force, so the text cannot paint where the caller had shut
  // drawing off.
  clip = RECT{std::max(clip.left, saved.left), std::max(clip.top, saved.top), std::min(clip.right, saved.right),
              std::min(clip.bottom, saved.bottom)};
  // Leaves before any graph state is changed, so there is nothing to put back.
  if (empty(clip)) return;
  // Spacing belongs to the graph and is shared with whatever is drawn next, so it is saved here
  // and restored with the clip after the text.
  const int lineSpacing = graph->GetLineSpacing(), charSpacing = graph->GetCharSpacing();
  graph->SetLineSpacing(0);
  graph->SetCharSpacing(0);
  graph->SetClipRect(&clip);
  // The full box is passed, not the clip, so that cutting the text does not move it.
  graph->DrawTextW(font.get(), 9, m_crText, &box, text, static_cast<int>(text.size()), TRUE);
  graph->SetClipRect(&saved);
  graph->SetLineSpacing(lineSpacing);
  graph->SetCharSpacing(charSpacing);
}

// Only the start of an activation opens the register choice. If the user cancels, Changed is not
// called.
BOOL CDrawProgress::Activate(BOOL start) {
  if (!start) return 1;
  RecordChange<sudo::DrawProgressRd>(this, PROGRESS_CHANGED_REG, [this] {
    if (!m_reg.Choose()) return;
    Changed(PROGRESS_CHANGED_REG);
  });
  return 1;
}

void CDrawProgress::SetReg(int address) {
  if (address == GetRegAddress()) return;
  BindRegAddress(m_reg, address);
  Changed(PROGRESS_CHANGED_REG);
}

void CDrawProgress::SetDirection(int direction) {
  if (direction == m_nDirection) return;
  m_nDirection = direction;
  Changed(PROGRESS_CHANGED_DIRECTION);
}

void CDrawProgress::SetFgColor(DWORD argb) {
  if (argb == m_crFg) return;
  m_crFg = argb;
  Changed(PROGRESS_CHANGED_FGCOLOR);
}

void CDrawProgress::SetBkMode(int mode) {
  // Modes outside 0 to 2 are ignored.
  if (mode == m_nBkMode || mode < 0 || mode > 2) return;
  m_nBkMode = mode;
  Changed(PROGRESS_CHANGED_BKMODE);
}

void CDrawProgress::SetBkColor(DWORD argb) {
  if (argb == m_crBk) return;
  m_crBk = argb;
  Changed(PROGRESS_CHANGED_BKCOLOR);
}

void CDrawProgress::SetShowText(BOOL show) {
  // Both sides are reduced to TRUE or FALSE first, since a loaded flag may hold another non-zero
  // value and would look like a change.
  if ((show ? TRUE : FALSE) == (m_bText ? TRUE : FALSE)) return;
  m_bText = show ? TRUE : FALSE;
  Changed(PROGRESS_CHANGED_TEXT);
}

void CDrawProgress::SetPercentMode(BOOL on) {
  // Ignored while the text is off, as in the setters for the percent sign, font, text color and
  // text position. SetShowText(TRUE) has to come before them.
  if (!m_bText || (on ? TRUE : FALSE) == m_bPercentMode) return;
  m_bPercentMode = on ? TRUE : FALSE;
  Changed(PROGRESS_CHANGED_PERCENTMODE);
}

void CDrawProgress::SetShowPercent(BOOL on) {
  if (!m_bText || (on ? TRUE : FALSE) == m_bShowPercent) return;
  m_bShowPercent = on ? TRUE : FALSE;
  Changed(PROGRESS_CHANGED_SHOWPERCENT);
}

void CDrawProgress::SetTextFont(int id) {
  if (!m_bText || id == m_nFont) return;
  m_nFont = id;
  Changed(PROGRESS_CHANGED_FONT);
}

void CDrawProgress::SetTextColor(DWORD argb) {
  if (!m_bText || argb == m_crText) return;
  m_crText = argb;
  Changed(PROGRESS_CHANGED_TEXTCOLOR);
}

void CDrawProgress::SetTextPos(int pos) {
  if (!m_bText || pos == m_nPos) return;
  m_nPos = pos;
  Changed(PROGRESS_CHANGED_TEXTPOS);
}

void CDrawProgress::SetPrecision(int digits) {
  // Digits out of range are refused here, not clamped as in FormatNumber.
  if (digits == m_nPrecision || !kPrecisionRange.Holds(digits)) return;
  m_nPrecision = digits;
  Changed(PROGRESS_CHANGED_PRECISION);
}
