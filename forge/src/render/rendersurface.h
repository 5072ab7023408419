// One off-screen surface of the renderer: a page-sized bitmap in RGB565 or
// ARGB, the graphics that draw on it (a painter and the graph plug-in's drawing
// object over the same bits), and the buffers the pixels are read out into.
// Made once per build and reused for every picture.
#pragma once

#include <memory>
#include <vector>

#include "modelcore/core/objbase.h"
#include "modelcore/graphics/dib.h"
#include "render/rendergraphics.h"

// The pixels of the last read-out of a surface; they stay valid until the next
// read-out on that surface.
struct CRenderOutput {
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes per row
  UINT size = 0;   // bytes
  const BYTE* pixels = nullptr;
};

class CRenderSurface {
 public:
  CRenderSurface() = default;
  CRenderSurface(const CRenderSurface&) = delete;
  CRenderSurface& operator=(const CRenderSurface&) = delete;
  ~CRenderSurface();

  // Makes the surface; every failure ends the build: a format of neither 16 nor
  // 32 bits (invalid argument), a zero size or no drawing object (out of
  // memory), a bitmap that cannot be made (last error). `rotated` adds the
  // buffer that turns pixels.
  void Create(IProjGraphLib* graphLib, int pixelFormat, int width, int height, bool rotated);
  bool IsCreated() const { return m_bitmap.GetBits() != nullptr; }

  // Moves the drawing to `widget` (its top-left corner becomes (0, 0)); null
  // draws in page coordinates. Then every pixel is set to `clear` (ARGB).
  void Prepare(const RECT* widget, DWORD clear);
  ProjBuild::CRenderGraphics& Graphics() { return m_graphics; }

  // Reads the rectangle (0, 0, w, h) out; `rotation` (90, 180, 270; 0 none)
  // turns the pixels clockwise into the panel's orientation while the output
  // keeps its width, height and stride. FALSE for a size outside the surface.
  BOOL ReadOut(int w, int h, int rotation, CRenderOutput& out);
  // Writes pixels of the surface's format back at (0, 0).
  BOOL WriteBack(const BYTE* pixels, int w, int h);

  int BytesPerPixel() const { return m_bpp; }
  int Width() const { return m_bitmap.GetWidth(); }
  int Height() const { return m_bitmap.GetHeight(); }

 private:
  void Turn(int w, int h, int rotation);

  CProjDIB m_bitmap;
  CVelObjPtr<IProjGraph> m_graph;
  ProjBuild::CRenderGraphics m_graphics;
  int m_bpp = 0;
  std::vector<BYTE> m_pixels;
  std::vector<BYTE> m_turned;
};
