// What a compile object draws its look on when forge renders a picture: the
// painter of a render surface and the graph plug-in's drawing object attached to
// the same pixels.
#pragma once

#include "modelcore/interfaces/graph.h"
#include "modelcore/interfaces/projgraphics.h"

namespace ProjBuild {

struct CRenderGraphics : CProjGraphics {
  IProjGraph* graph = nullptr;  // borrowed; null when the surface has none
};

}  // namespace ProjBuild
