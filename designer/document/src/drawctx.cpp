#include "document/drawctx.h"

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
  m_painter.resetTransform();
  m_painter.translate(-m_origin.x, -m_origin.y);
  if (m_clipped) {
    m_painter.setClipRect(QRect(m_clip.left, m_clip.top, m_clip.right - m_clip.left, m_clip.bottom - m_clip.top));
  } else {
    m_painter.setClipping(false);
  }
}

BOOL CDrawCtx::DrawBlended(const RECT& target, const std::function<BOOL(CProjGraphics&, const RECT&)>& draw) {
  const int w = target.right - target.left, h = target.bottom - target.top;
  if (!m_target || w < 1 || h < 1) return FALSE;
  QImage picture(w, h, QImage::Format_ARGB32);
  picture.fill(0);
  CProjGraphics alone;
  QPainter painter(&picture);
  painter.translate(-target.left, -target.top);
  alone.painter = &painter;
  const BOOL drawn = draw(alone, target);
  painter.end();
  if (!drawn) {
    m_gfx.lastStatus = alone.lastStatus;
    return FALSE;
  }
  if (m_target->format() != QImage::Format_RGB16) {
    if (QPainter* p = Painter()) p->drawImage(target.left, target.top, picture);
    return TRUE;
  }
  Flush();
  // The picture's part inside the clip and the buffer, in buffer coordinates.
  QRect area(target.left - m_origin.x, target.top - m_origin.y, w, h);
  if (m_clipped)
    area &= QRect(m_clip.left - m_origin.x, m_clip.top - m_origin.y, m_clip.right - m_clip.left,
                  m_clip.bottom - m_clip.top);
  area &= m_target->rect();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    auto* row = reinterpret_cast<uint16_t*>(m_target->scanLine(y));
    const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y + m_origin.y - target.top));
    for (int x = area.left(); x <= area.right(); ++x) row[x] = BlendArgb(row[x], from[x + m_origin.x - target.left]);
  }
  return TRUE;
}
