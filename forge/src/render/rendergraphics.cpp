/*
 * Switches one set of pixels between a painter and the plug-in's drawing object. Paint begins the
 * painter on demand, and Graph and End close it.
 */
#include "render/rendergraphics.h"

#include <QImage>

namespace ProjBuild {

void CRenderGraphics::Attach(QImage* target, IProjGraph* graph) {
  End();
  m_target = target && !target->isNull() ? target : nullptr;
  m_graph = graph;
}

void CRenderGraphics::SetTransform(const QTransform& transform) {
  m_transform = transform;
  if (m_painter.isActive()) m_painter.setWorldTransform(m_transform);
}

// QPainter::begin resets the painter's state, so the stored transform is applied again after each
// begin.
CProjGraphics& CRenderGraphics::Paint() {
  if (!m_painter.isActive() && m_target && m_painter.begin(m_target)) m_painter.setWorldTransform(m_transform);
  painter = m_painter.isActive() ? &m_painter : nullptr;
  return *this;
}

IProjGraph* CRenderGraphics::Graph() {
  End();
  return m_graph;
}

void CRenderGraphics::End() {
  if (m_painter.isActive()) m_painter.end();
  painter = nullptr;
}

}  // namespace ProjBuild
