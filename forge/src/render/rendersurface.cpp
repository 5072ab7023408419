/*
 * Keeps one bitmap that two drawing interfaces share, and copies rectangles of it out for storage.
 * Create must succeed before anything is drawn; after that each picture takes Prepare, drawing
 * through Graphics, and ReadOut. The painter is ended before pixels are cleared, read or written
 * directly. A read-out lands in m_pixels and, when turned, passes through m_turned.
 */
#include "render/rendersurface.h"

#include <algorithm>
#include <cstring>

#include "build/builderext.h"

namespace {

// Output row i of a turned picture is a column of the source: `Source` gives
// the source index of output pixel (row i, position j).
template <class Pixel, class Source>
void TurnPixels(const BYTE* src, BYTE* dst, int rows, int columns, Source source) {
  const auto* in = reinterpret_cast<const Pixel*>(src);
  auto* out = reinterpret_cast<Pixel*>(dst);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j) *out++ = in[source(i, j)];
}

// For a picture 3 wide and 2 high with pixels 0 1 2 / 3 4 5, 90 gives 3 0 4 1 5 2, 180 gives 5 4 3
// 2 1 0, and 270 gives 2 5 1 4 0 3.
template <class Pixel>
void TurnAs(const BYTE* src, BYTE* dst, int w, int h, int rotation) {
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  switch (rotation) {
    case 90:  // row i: column i from the bottom row up
      TurnPixels<Pixel>(src, dst, w, h, [w, h](int i, int j) { return static_cast<size_t>(h - 1 - j) * w + i; });
      break;
    case 180:
      std::reverse_copy(reinterpret_cast<const Pixel*>(src), reinterpret_cast<const Pixel*>(src) + n,
                        reinterpret_cast<Pixel*>(dst));
      break;
    case 270:  // row i: column w - 1 - i from the top row down
      TurnPixels<Pixel>(src, dst, w, h, [w](int i, int j) { return static_cast<size_t>(j) * w + (w - 1 - i); });
      break;
    default: std::memcpy(dst, src, n * sizeof(Pixel)); break;
  }
}

}  // namespace

// Ends a painter that is still open and drops the borrowed pointers while the bitmap and the
// drawing object still exist.
CRenderSurface::~CRenderSurface() { m_graphics.Attach(nullptr, nullptr); }

void CRenderSurface::Create(IProjGraphLib* graphLib, int pixelFormat, int width, int height, bool rotated) {
  // The second byte of the format is its bits per pixel: 0x21006 gives 0x10, so 16 bits and 2
  // bytes.
  const int bits = (pixelFormat >> 8) & 0xFF;
  if (bits != 16 && bits != 32) ProjBuild::BuildFailInvalidArg();
  if (width <= 0 || height <= 0 || !graphLib) ProjBuild::BuildFailOutOfMemory();
  m_bpp = bits / 8;
  CVelObjPtr<IProjGraph> graph;
  if (FAILED(graphLib->CreateGraph(&graph)) || !graph) ProjBuild::BuildFailOutOfMemory();
  const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(m_bpp);
  // Both buffers are sized for the whole page, so a read-out that passes the size check fits
  // without growing them.
  m_pixels.assign(bytes, 0);
  if (rotated) m_turned.assign(bytes, 0);
  if (!m_bitmap.CreateObject(pixelFormat, width, height)) ProjBuild::BuildFailLastError();
  if (FAILED(graph->Attach(pixelFormat, width, height, m_bitmap.GetStride(), m_bitmap.GetBits())))
    ProjBuild::BuildFailInvalidArg();
  m_graph = std::move(graph);
  m_graphics.Attach(&m_bitmap.GetImage(), m_graph.get());
}

void CRenderSurface::Prepare(const RECT* widget, DWORD clear) {
  m_graphics.End();
  // A widget at (100, 40) moves the origin to (-100, -40), so its corner lands on pixel (0, 0),
  // where ReadOut starts.
  const int dx = widget ? -widget->left : 0;
  const int dy = widget ? -widget->top : 0;
  m_graphics.SetTransform(QTransform::fromTranslate(dx, dy));
  if (m_graph) m_graph->SetOrigin(dx, dy);
  BYTE* bits = m_bitmap.GetBits();
  if (!bits) return;
  // Uses the bitmap's own stride, so any padding at the row ends is filled too.
  const size_t bytes = static_cast<size_t>(m_bitmap.GetStride()) * static_cast<size_t>(m_bitmap.GetHeight());
  if (m_bpp == 2) {
    const uint16_t v = CProjSpecific::ToPRJ_COLOR(clear);
    std::fill_n(reinterpret_cast<uint16_t*>(bits), bytes / 2, v);
  } else {
    std::fill_n(reinterpret_cast<uint32_t*>(bits), bytes / 4, static_cast<uint32_t>(clear));
  }
}

BOOL CRenderSurface::ReadOut(int w, int h, int rotation, CRenderOutput& out) {
  if (!IsCreated() || w < 1 || h < 1 || w > Width() || h > Height()) return FALSE;
  m_graphics.End();
  const int stride = w * m_bpp;
  const UINT size = static_cast<UINT>(stride) * static_cast<UINT>(h);
  if (!m_bitmap.ReadBits(0, 0, w, h, stride, m_pixels.data(), size)) return FALSE;
  if (rotation != 0 && !m_turned.empty()) {
    if (m_bpp == 2)
      TurnAs<uint16_t>(m_pixels.data(), m_turned.data(), w, h, rotation);
    else
      TurnAs<uint32_t>(m_pixels.data(), m_turned.data(), w, h, rotation);
    // The swap makes m_pixels hold the turned picture without a copy. The two vectors have equal
    // size, so either can take the next read-out.
    m_pixels.swap(m_turned);
  }
  out = CRenderOutput{w, h, stride, size, m_pixels.data()};
  return TRUE;
}

// Expects tightly packed rows, the way ReadOut delivers them with rotation 0.
BOOL CRenderSurface::WriteBack(const BYTE* pixels, int w, int h) {
  m_graphics.End();
  const int stride = w * m_bpp;
  return m_bitmap.WriteBits(0, 0, w, h, stride, pixels, static_cast<ULONG>(stride) * static_cast<ULONG>(h));
}
