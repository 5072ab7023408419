/*
 * Lets drawing code reach its target either through a QPainter or through a graph surface, one at
 * a time. Painter() opens the painter on demand, and Graph() closes it before handing out the
 * surface. Origin and clip are kept here and given to both, so switching between them keeps the
 * same page coordinates. DrawBlended paints into a temporary picture first and then merges it into
 * the target.
 */
#include "document/drawctx.h"

#include <algorithm>

#include "modelcore/graphics/blend565.h"

CDrawCtx::CDrawCtx(QImage* target, IProjGraph* graph) : m_target(target), m_graph(graph) {
  if (m_target && m_target->isNull()) m_target = nullptr;
  if (m_graph) m_graph->AddRef();
}

CDrawCtx::~CDrawCtx() {
  Flush();
  if (m_graph) m_graph->Release();
}

QPainter* CDrawCtx::Painter() {
  if (!m_target) return nullptr;
  if (!m_painter.isActive()) {
    if (!m_painter.begin(m_target)) {
      m_gfx.lastStatus = PROJ_GFX_GENERIC_ERROR;
      return nullptr;
    }
    // begin() starts with default painter state, so origin and clip must be applied again after
    // each Flush().
    ApplyPainterState();
  }
  m_gfx.painter = &m_painter;
  return &m_painter;
}

CProjGraphics& CDrawCtx::Graphics() {
  Painter();
  return m_gfx;
}

IProjGraph* CDrawCtx::Graph() {
  if (m_graph) Flush();
  return m_graph;
}

void CDrawCtx::Flush() {
  if (m_painter.isActive()) m_painter.end();
  m_gfx.painter = nullptr;
}

void CDrawCtx::SetOrigin(int x, int y) {
  m_origin = {x, y};
  if (m_graph) {
    m_graph->SetOrigin(-x, -y);
    // The surface takes its clip in the coordinates of its origin.
    if (m_clipped) m_graph->SetClipRect(&m_clip);
  }
  if (m_painter.isActive()) ApplyPainterState();
}

void CDrawCtx::SetClip(const RECT* rect) {
  m_clipped = rect != nullptr;
  if (rect) m_clip = *rect;
  if (m_graph) m_graph->SetClipRect(rect);
  if (m_painter.isActive()) ApplyPainterState();
}

void CDrawCtx::ApplyPainterState() {
  // translate() adds to the current transform, hence the reset first. With origin (100, 50), page
  // point (120, 60) lands on pixel (20, 10); the clip set afterwards is therefore in page
  // coordinates too.
  m_painter.resetTransform();
  m_painter.translate(-m_origin.x, -m_origin.y);
  if (m_clipped) {
    m_painter.setClipRect(QRect(m_clip.left, m_clip.top, m_clip.right - m_clip.left, m_clip.bottom - m_clip.top));
  } else {
    m_painter.setClipping(false);
  }
}

BOOL CDrawCtx::DrawBlended(const RECT& target, const std::function<BOOL(CProjGraphics&, const RECT&)>& draw) {
  if (!m_target || target.right <= target.left || target.bottom <= target.top) return FALSE;
  // Only the part of the picture that can reach the buffer is painted: a
  // picture may be far larger than what shows of it.
  RECT shown{std::max(target.left, m_origin.x), std::max(target.top, m_origin.y),
             static_cast<LONG>(std::min<int64_t>(target.right, int64_t{m_origin.x} + m_target->width())),
             static_cast<LONG>(std::min<int64_t>(target.bottom, int64_t{m_origin.y} + m_target->height()))};
  if (m_clipped) {
    shown = RECT{std::max(shown.left, m_clip.left), std::max(shown.top, m_clip.top),
                 std::min(shown.right, m_clip.right), std::min(shown.bottom, m_clip.bottom)};
  }
  // Nothing visible counts as success, and the callback is not called.
  if (shown.right <= shown.left || shown.bottom <= shown.top) return TRUE;
  const int w = shown.right - shown.left, h = shown.bottom - shown.top;
  QImage picture(w, h, QImage::Format_ARGB32);
  picture.fill(0);
  CProjGraphics alone;
  QPainter painter(&picture);
  // The callback works in page coordinates and gets the full target, so its scaling does not
  // depend on how much is visible.
  painter.translate(-shown.left, -shown.top);
  alone.painter = &painter;
  const BOOL drawn = draw(alone, target);
  painter.end();
  if (!drawn) {
    m_gfx.lastStatus = alone.lastStatus;
    return FALSE;
  }
  if (m_target->format() != QImage::Format_RGB16) {
    if (QPainter* p = Painter()) p->drawImage(shown.left, shown.top, picture);
    return TRUE;
  }
  // The rows are written directly below, so the painter must not be open on the image.
  Flush();
  // Page to pixel: shown.left 130 with origin 100 gives column 30. The limits set on `shown` keep
  // these writes inside the image.
  const int x0 = shown.left - m_origin.x, y0 = shown.top - m_origin.y;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(m_target->scanLine(y0 + y)) + x0;
    const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < w; ++x) row[x] = BlendArgb(row[x], from[x]);
  }
  return TRUE;
}
