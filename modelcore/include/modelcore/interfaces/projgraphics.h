// The drawing context that hosts hand to plug-ins: a painter on the host's surface
// and the status of the last failed drawing step.
#pragma once

class QPainter;

// Status values kept in CProjGraphics::lastStatus (0 = no failure seen).
enum ProjGraphicsStatus : int {
  PROJ_GFX_OK = 0,
  PROJ_GFX_GENERIC_ERROR = 1,
  PROJ_GFX_INVALID_PARAMETER = 2,
  PROJ_GFX_FONT_FAMILY_NOT_FOUND = 14,
};

struct CProjGraphics {
  QPainter* painter = nullptr;  // borrowed; the host ends it before reading pixels
  int lastStatus = PROJ_GFX_OK;
};
