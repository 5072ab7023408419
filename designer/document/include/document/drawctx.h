// The drawing context handed to every widget drawing operation: a painter on
// the back buffer (kept as the CProjGraphics that images draw into, with the
// status of the last failed step) and the graph plug-in's drawing surface over
// the same pixels, held with one reference. Either may be absent; operations
// that need one skip their work without it.
//
// Painter and surface write the same bytes in call order: asking for the
// surface ends the painter first, and asking for the painter begins it again
// with the context's origin and clip, so neither sees the other's work half done.
#pragma once

#include <QImage>
#include <QPainter>
#include <functional>

#include "modelcore/interfaces/graph.h"
#include "modelcore/interfaces/projgraphics.h"
#include "platform/wintypes.h"

class CDrawCtx {
 public:
  // `target` (not owned, may be null) is the back buffer's image; `graph` (may
  // be null) is attached to the same pixels.
  CDrawCtx(QImage* target, IProjGraph* graph);
  CDrawCtx(const CDrawCtx&) = delete;
  CDrawCtx& operator=(const CDrawCtx&) = delete;
  // Ends the painter and releases the surface.
  ~CDrawCtx();

  // The painter, begun on the target; null without a target.
  QPainter* Painter();
  // What images and text effects draw into (its painter begun as above).
  CProjGraphics& Graphics();
  // The drawing surface with the painter's output written; null without one.
  IProjGraph* Graph();
  // Ends the painter so that its output is in the pixels.
  void Flush();

  // Page point (0, 0) lands at buffer point (-x, -y): the view draws the part
  // of the page from (x, y) on. Applies to painter and surface.
  void SetOrigin(int x, int y);
  // Clips both to a page rectangle; null removes the clip.
  void SetClip(const RECT* rect);

  // Shows a picture the way the module shows one it blends in at run time:
  // `draw` paints it alone into a transparent ARGB picture at the page
  // rectangle `target`, as the compiler stores it, and each pixel is then
  // blended into an RGB565 target with the module's arithmetic (painted over
  // any other target). Only the part of `target` inside the clip and the
  // buffer is painted, however large `target` is; TRUE without calling `draw`
  // when no part of it shows. FALSE when `target` is empty or `draw` fails.
  BOOL DrawBlended(const RECT& target, const std::function<BOOL(CProjGraphics&, const RECT&)>& draw);

 private:
  void ApplyPainterState();

  CProjGraphics m_gfx;  // first: what images draw into
  QPainter m_painter;
  QImage* m_target;
  IProjGraph* m_graph;
  POINT m_origin;
  bool m_clipped = false;
  RECT m_clip;
};
