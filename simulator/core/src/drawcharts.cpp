/*
 * Draws the page objects that show live data as graphics: trend curves, a swipeable image and a QR
 * code. Each loads its settings from a record and looks up its registers once, then reads their
 * current values at every paint. The trend chart takes its samples from the curve channels of the
 * communication manager, reached through the page. The swipe image keeps a drag offset while it
 * holds the capture and writes the neighbouring value to its register when the drag was long
 * enough.
 */
#include "simcore/drawcharts.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "modelcore/graphics/dib.h"
#include "modelcore/interfaces/graph.h"
#include "platform/codepage.h"
#include "simcore/commmgr.h"
#include "simcore/imagemgr.h"
#include "simcore/loadlimits.h"
#include "simcore/pagemgr.h"
#include "simcore/pageobj.h"
#include "simcore/regobj.h"

// ---- CDrawTrendChart ------------------------------------------------------------------------

bool CDrawTrendChart::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_detail)) return false;
  // A record that claims more points than the compiler writes refuses the image.
  RequireImage(m_detail.samples <= kPrjMaxTrendSamples);
  m_kind = DRAW_KIND_TREND_CHART;
  // Registers that are missing leave their settings at the defaults.
  m_mask = m_detail.selectReg == kPrjNone16 ? nullptr : RegByIndex(m_detail.selectReg);
  for (size_t i = 0; i < m_curves.size(); ++i) {
    CURVE& curve = m_curves[i];
    // A cleared entry has bit 0, which marks the curve as unused for Paint, IsDirty and
    // ClearDirty.
    curve = CURVE{};
    if (!(m_detail.channelMask & (1u << i))) continue;
    const PRJ_TREND_CHANNEL& entry = m_detail.channels[i];
    const auto reg = [this](uint16_t index) { return index == kPrjNone16 ? nullptr : RegByIndex(index); };
    // The mask keeps the channel number within 0 to 7.
    curve = {1u << i,
             entry.buffer & 7,
             CProjSpecific::ToSYS_COLOR(entry.color),
             reg(entry.offsetXReg),
             reg(entry.offsetYReg),
             reg(entry.scaleXReg),
             reg(entry.scaleYReg)};
  }
  return LoadCommon(record);
}

CCurveChannel* CDrawTrendChart::Channel(const CURVE& curve) const {
  return m_page ? m_page->GetManager().Comm().GetChannel(curve.channel) : nullptr;
}

void CDrawTrendChart::Paint(IProjGraph* graph, const RECT&) {
  // Also protects PaintCurve, which divides the width by the sample count.
  if (m_detail.samples == 0) return;
  unsigned mask = m_detail.channelMask;
  unsigned shown = 0;
  // The register can only hide configured curves: channel mask 0x07 and register value 0x05 draw
  // 0x05. If it cannot be read, all configured curves are drawn.
  if (m_mask && m_mask->GetUInt(&shown) >= 0) mask &= shown;
  for (const CURVE& curve : m_curves)
    if (curve.bit & mask) PaintCurve(graph, curve);
}

void CDrawTrendChart::PaintCurve(IProjGraph* graph, const CURVE& curve) const {
  CCurveChannel* channel = Channel(curve);
  if (!channel) return;
  int xo = 0, yo = 0;
  // By default the points spread over the full width: 200 pixels and 100 samples give 2 pixels
  // each. A scale register replaces this with a percentage, so 250 means 2.5 pixels.
  float sx = static_cast<float>(m_rect.right - m_rect.left) / static_cast<float>(m_detail.samples), sy = 1.0f;
  float scale = 0;
  if (curve.offsetX) curve.offsetX->GetInt(&xo);
  if (curve.offsetY) curve.offsetY->GetInt(&yo);
  if (curve.scaleX && curve.scaleX->GetFloat(&scale) >= 0) sx = scale / 100;
  if (curve.scaleY && curve.scaleY->GetFloat(&scale) >= 0) sy = scale / 100;
  // In double: an offset register may hold any value.
  const double x0 = double(m_rect.left) + xo, y0 = double(m_rect.bottom) - yo;

  const int n = m_detail.samples;  // at most kPrjMaxTrendSamples, as loaded
  const bool wide = m_detail.depth != 8;
  // Room for two bytes per sample at the largest count; the check in LoadRecord keeps CopyData
  // within it.
  BYTE bytes[2 * kPrjMaxTrendSamples];
  const int copied = channel->CopyData(bytes, wide ? 2 * n : n);
  // An odd last byte is ignored: 7 bytes make 3 wide samples.
  const int count = wide ? copied / 2 : copied;
  // Wide samples are stored high byte first: 0x01, 0x2C reads as 300.
  const auto sample = [&](int j) { return wide ? (bytes[2 * j] << 8) | bytes[2 * j + 1] : bytes[j]; };
  // Products in single precision, truncated toward zero, as the module plots.
  const auto along = [](int j, float s) { return std::trunc(static_cast<double>(static_cast<float>(j) * s)); };
  const bool horizontal = m_detail.direction == 0;
  // Each line joins two neighbouring samples, so fewer than two draw nothing.
  for (int j = 0; j + 1 < count; ++j) {
    const int a = sample(j), b = sample(j + 1);
    // Screen y grows downward, so values and positions are subtracted from the bottom edge to rise
    // upward.
    if (horizontal)
      graph->DrawLine(curve.color, ClampToCoord(x0 + along(j, sx)), ClampToCoord(y0 - along(a, sy)),
                      ClampToCoord(x0 + along(j + 1, sx)), ClampToCoord(y0 - along(b, sy)));
    else
      graph->DrawLine(curve.color, ClampToCoord(x0 + along(a, sx)), ClampToCoord(y0 - along(j, sy)),
                      ClampToCoord(x0 + along(b, sx)), ClampToCoord(y0 - along(j + 1, sy)));
  }
}

bool CDrawTrendChart::IsDirty() {
  if (m_mask && m_mask->IsChanged()) return true;
  for (const CURVE& curve : m_curves) {
    if (!curve.bit) continue;
    if (CCurveChannel* channel = Channel(curve); channel && channel->IsChanged()) return true;
    for (CRegObj* reg : {curve.offsetX, curve.offsetY, curve.scaleX, curve.scaleY})
      if (reg && reg->IsChanged()) return true;
  }
  return false;
}

// Must clear the same sources that IsDirty tests; one left out would keep the chart dirty after
// every paint.
void CDrawTrendChart::ClearDirty() {
  if (m_mask) m_mask->ClearChanged();
  for (const CURVE& curve : m_curves) {
    if (!curve.bit) continue;
    if (CCurveChannel* channel = Channel(curve)) channel->ClearChanged();
    for (CRegObj* reg : {curve.offsetX, curve.offsetY, curve.scaleX, curve.scaleY})
      if (reg) reg->ClearChanged();
  }
}

// ---- CDrawBitmapSwipe -------------------------------------------------------------------------

bool CDrawBitmapSwipe::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  // The image field is used as a register index below, so a record with mode bit 0 set is refused.
  if (!ReadDetail(runtime, record, m_detail) || (m_detail.image.mode & 1)) return false;
  m_reg = RegByIndex(m_detail.image.image);
  if (!m_reg) return false;
  m_kind = DRAW_KIND_IMAGE_SWIPE;
  m_offset = 0;
  m_start = {};
  return LoadCommon(record);
}

// Steps one value on or back and wraps at the range ends: in 0 to 4, next after 4 is 0 and the one
// before 0 is 4. The 64-bit step keeps INT_MAX + 1 from overflowing.
bool CDrawBitmapSwipe::Neighbour(int value, bool next, int& out) const {
  int min = 0, max = 0;
  if (m_reg->GetRangeInt(&min, &max) < 0) return false;
  int64_t step = int64_t{value} + (next ? 1 : -1);
  if (next && step > max) step = min;
  if (!next && step < min) step = max;
  out = static_cast<int>(step);
  return true;
}

CImageObj* CDrawBitmapSwipe::ImageOf(int value) const {
  const int64_t id = int64_t{Base()} + value;
  // The sum may leave the int range, so it is checked before narrowing; such a value has no image.
  return id >= 0 && id <= INT_MAX ? ImageById(static_cast<int>(id)) : nullptr;
}

void CDrawBitmapSwipe::DrawPart(IProjGraph* graph, int value, const RECT& rect, int shift) const {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return;
  if (const CImageObj* image = ImageOf(value))
    image->Draw(graph, rect, IsVertical() ? 0 : shift, IsVertical() ? shift : 0, 0);
}

void CDrawBitmapSwipe::Paint(IProjGraph* graph, const RECT&) {
  int value = 0;
  if (m_reg->GetInt(&value) < 0) return;
  const RECT& r = m_rect;
  int other = 0;
  // A negative offset, a drag to the left or upward, asks for the next value. Without a drag or a
  // neighbour the current image fills the whole area.
  if (m_offset == 0 || m_detail.mode == 0 || !Neighbour(value, m_offset < 0, other)) {
    DrawPart(graph, value, r, 0);
    return;
  }
  const bool vertical = IsVertical();
  const int lo = vertical ? r.top : r.left, hi = vertical ? r.bottom : r.right, size = hi - lo;
  // The two parts along the drag's axis, split at e.
  const auto part = [&](int from, int to) {
    return vertical ? RECT{r.left, from, r.right, to} : RECT{from, r.top, to, r.bottom};
  };
  if (m_offset < 0) {
    // Over 0 to 100 with offset -30, e is 70: the current image fills 0 to 70 with shift 30, and
    // the next one fills 70 to 100 from its start.
    const int e = std::max(lo, std::min(hi, hi + m_offset));
    DrawPart(graph, value, part(lo, e), std::min(-m_offset, size));
    if (e < hi) DrawPart(graph, other, part(e, hi), 0);
  } else {
    // With offset 30, e is 30: the previous image fills 0 to 30 with shift 70, and the current one
    // fills 30 to 100 unshifted.
    const int e = std::max(lo, std::min(hi, lo + m_offset));
    DrawPart(graph, other, part(lo, e), std::max(size - m_offset, 0));
    if (e < hi) DrawPart(graph, value, part(e, hi), 0);
  }
}

void CDrawBitmapSwipe::OnTouchDown(int x, int y) {
  CDrawObj::OnTouchDown(x, y);
  int value = 0;
  // Without the capture, the move and up handlers return at once, so mode 0 or an unreadable
  // register disables dragging.
  if (m_detail.mode == 0 || m_reg->GetInt(&value) < 0) return;
  m_offset = 0;
  m_start = {x, y};
  TakeCapture();
}

void CDrawBitmapSwipe::OnTouchMove(int x, int y) {
  if (GetCapture() != this) return;
  const int offset = IsVertical() ? y - m_start.y : x - m_start.x;
  if (offset == m_offset) return;
  m_offset = offset;
  Invalidate(true);
}

void CDrawBitmapSwipe::OnCaptureLost() {
  m_offset = 0;
  m_start = {};
  Invalidate(true);
}

void CDrawBitmapSwipe::OnTouchUp(int, int) {
  if (GetCapture() != this) return;
  // Copied before the capture is dropped, because OnCaptureLost sets m_offset to 0.
  const int drag = m_offset;
  DropCapture();
  int value = 0, target = 0;
  if (drag == 0 || m_detail.mode == 0 || m_reg->GetInt(&value) < 0 || !Neighbour(value, drag < 0, target)) return;
  const CImageObj* image = ImageOf(target);
  const int size = image ? (IsVertical() ? image->GetHeight() : image->GetWidth()) : 0;
  // A missing image gives size 0; returning here leaves the register alone and avoids dividing by
  // zero.
  if (size <= 0) return;
  // The drag is compared as a whole percentage of the target image's size, not of the object's:
  // for 200 pixels and distance 30, a drag of 60 switches, while 59 gives 29 and does not.
  if (std::abs(int64_t{drag}) * 100 / size >= m_detail.distance) m_reg->SetInt(target, TRUE);
}

// ---- CDrawQRCode ------------------------------------------------------------------------------

bool CDrawQRCode::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_detail)) return false;
  m_reg = RegByIndex(m_detail.reg);
  if (!m_reg) return false;
  m_kind = DRAW_KIND_QRCODE;
  return LoadCommon(record);
}

int CDrawQRCode::LevelLetter(int level) {
  switch (level) {
    case 1: return 'M';
    case 2: return 'Q';
    case 3: return 'H';
    default: return 'L';
  }
}

void CDrawQRCode::Paint(IProjGraph* graph, const RECT&) {
  constexpr int kMaxChars = 4096;
  const char* bytes = nullptr;
  if (m_reg->GetString(&bytes) < 0 || !bytes || !*bytes) return;
  QString text;
  if (!CodePage::ToUnicode(CodePage::kSystemAnsi, QByteArray(bytes), text)) return;
  text.truncate(kMaxChars);
  const CProjQRCodeInfo* symbol = m_code.EncodeString(text, m_detail.version, LevelLetter(m_detail.level));
  if (!symbol || !symbol->m_pModules) return;

  const int w = symbol->m_nWidth, m = m_detail.scale, g = m_detail.margin;
  // The margin is in pixels, not modules: 25 modules at scale 4 with margin 10 make a side of 120.
  const int side = w * m + 2 * g;
  const RECT& r = m_rect;
  // Centres the symbol; one larger than the area starts at its left and top edge instead of at a
  // negative offset.
  const int x = std::max(r.left + (r.right - r.left - side) / 2, static_cast<int>(r.left));
  const int y = std::max(r.top + (r.bottom - r.top - side) / 2, static_cast<int>(r.top));
  // The white ground includes the margin and is painted even when the scale is 0.
  graph->FillRectLtrb(0xFFFFFFFF, x, y, x + side, y + side);
  if (m == 0) return;
  const DWORD color = CProjSpecific::ToSYS_COLOR(m_detail.color);
  // Each run of dark modules of a row is one fill.
  for (int row = 0; row < w; ++row) {
    const BYTE* line = symbol->m_pModules + static_cast<size_t>(row) * w;
    for (int c = 0; c < w;) {
      if (!(line[c] & 1)) {
        ++c;
        continue;
      }
      const int first = c;
      while (c < w && (line[c] & 1)) ++c;
      const int top = y + g + row * m;
      // The run ends before column c: modules 3 to 5 at scale 4 fill from 12 to 24 pixels past the
      // margin.
      graph->FillRectLtrb(color, x + g + first * m, top, x + g + c * m, top + m);
    }
  }
}
