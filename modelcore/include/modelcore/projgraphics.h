// The drawing context that hosts hand to the plug-ins' draw operations: the
// painter of the target surface and the status of its last failed call.
#pragma once

class QPainter;

// Status values stored into CProjGraphics::lastStatus (the GDI+ numbers).
enum ProjGdipStatus : int {
  GdipOk = 0,
  GdipGenericError = 1,
  GdipInvalidParameter = 2,
  GdipOutOfMemory = 3,
  GdipObjectBusy = 4,
  GdipInsufficientBuffer = 5,
  GdipNotImplemented = 6,
  GdipWin32Error = 7,
  GdipWrongState = 8,
};

struct CProjGraphics {
  QPainter* graphics = nullptr;  // active on the target surface; not owned
  int lastStatus = GdipOk;       // every failing drawing call stores its status here
};
