// What a compile object draws its look on when forge renders a picture: a
// painter over a render surface's pixels (for images) and the graph plug-in's
// drawing object attached to the same pixels (for shapes and text). The two
// never write at once: the painter is begun when an image is drawn and ended
// before the drawing object is handed out or the pixels are read.
#pragma once

#include <QPainter>
#include <QTransform>

#include "modelcore/interfaces/graph.h"
#include "modelcore/interfaces/projgraphics.h"

class QImage;

namespace ProjBuild {

class CRenderGraphics : private CProjGraphics {
 public:
  CRenderGraphics() = default;
  CRenderGraphics(const CRenderGraphics&) = delete;
  CRenderGraphics& operator=(const CRenderGraphics&) = delete;
  ~CRenderGraphics() { End(); }

  // Draws into `target` and through `graph` (both borrowed, either may be null).
  void Attach(QImage* target, IProjGraph* graph);
  // The world transform of the painter; the drawing object's origin is set by
  // its owner.
  void SetTransform(const QTransform& transform);

  // The graphics for image drawing, with the painter begun; its painter is
  // null when there is nothing to draw into.
  CProjGraphics& Paint();
  // The drawing object, after the painter has ended; null without one.
  IProjGraph* Graph();
  // Ends the painter; the pixels are complete afterwards.
  void End();

 private:
  QImage* m_target = nullptr;
  IProjGraph* m_graph = nullptr;
  QPainter m_painter;
  QTransform m_transform;
};

}  // namespace ProjBuild
