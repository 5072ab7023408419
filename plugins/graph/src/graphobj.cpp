/*
 * Turns calls in logical coordinates into calls on the primitive table of the attached pixel
 * format. Attach picks the table and describes the caller's memory; after that each shape adds the
 * origin in 64 bits and hands the surface, with its clip, to one table entry, which does the
 * clipping and the pixel writes. The origin and clip are shared state: a clip is fixed in device
 * pixels when it is set, so the origin has to be in place before SetClipRect.
 */
#include "graphobj.h"

#include <algorithm>

namespace {

// The origin wraps around like a 32-bit register instead of overflowing.
LONG WrapAdd(LONG a, int b) { return static_cast<LONG>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

}  // namespace

// The RGB565 table is in place before Attach, so a non-null m_table does not mean that a surface
// is attached.
CMyGraph::CMyGraph() : m_table(&Rgb565Primitives()) {}

// The memory stays the caller's and must outlive the drawing. An unknown format switches drawing
// off until a later Attach succeeds; the other failures leave the earlier surface and table in
// use.
HRESULT CMyGraph::Attach(int pixelFormat, int width, int height, int stride, void* bits) {
  if (width <= 0 || height <= 0 || stride <= 0 || !bits) return E_INVALIDARG;
  const GraphPrimitiveTable* table = nullptr;
  // 64 bits wide so that the row size below cannot wrap: an ARGB width of 0x40000000 needs
  // 4294967296 bytes, which is 0 in 32 bits.
  int64_t pixelBytes = 0;
  if (pixelFormat == PixelFormat16bppRGB565) {
    table = &Rgb565Primitives();
    pixelBytes = 2;
  } else if (pixelFormat == PixelFormat32bppARGB) {
    table = &ArgbPrimitives();
    pixelBytes = 4;
  } else {
    m_table = nullptr;
    return E_INVALIDARG;
  }
  // Rows shorter than their pixels would make every row write into the next
  // and the last one past the caller's memory.
  if (stride < width * pixelBytes) return E_INVALIDARG;
  m_table = table;
  m_surface.pixelFormat = pixelFormat;
  m_surface.stride = stride;
  m_surface.width = width;
  m_surface.height = height;
  m_surface.bits = static_cast<BYTE*>(bits);
  // A new surface starts with a fresh origin and clip, while the text spacing in m_text carries
  // over.
  m_surface.origin = {0, 0};
  m_surface.clip = m_surface.clipBox = Bounds();
  return S_OK;
}

HRESULT CMyGraph::GetSurface(GraphSurfaceInfo* out) {
  if (!out) return E_INVALIDARG;
  *out = {m_surface.pixelFormat, m_surface.width, m_surface.height, m_surface.stride, m_surface.bits};
  return S_OK;
}

POINT CMyGraph::GetOrigin() { return m_surface.origin; }

void CMyGraph::SetOrigin(int x, int y) { m_surface.origin = {x, y}; }

void CMyGraph::OffsetOrigin(int dx, int dy) {
  m_surface.origin = {WrapAdd(m_surface.origin.x, dx), WrapAdd(m_surface.origin.y, dy)};
}

void CMyGraph::GetClipRect(RECT* out) {
  if (out) *out = m_surface.clip;
}

void CMyGraph::GetClipBox(RECT* out) {
  if (out) *out = m_surface.clipBox;
}

RECT CMyGraph::ClipToBounds(const DevRect& r) const {
  const RECT b = Bounds();
  const RECT c{static_cast<LONG>(std::max<int64_t>(r.left, b.left)), static_cast<LONG>(std::max<int64_t>(r.top, b.top)),
               static_cast<LONG>(std::min<int64_t>(r.right, b.right)),
               static_cast<LONG>(std::min<int64_t>(r.bottom, b.bottom))};
  // Turns a miss into the all-zero rectangle: on a surface 100 wide, 120 to 150 gives left 120 and
  // right 100, which is empty.
  return IsRectEmpty(c) ? RECT{} : c;
}

// With the origin at (10, 10), a rectangle 0, 0, 50, 50 gives the clip 10, 10, 60, 60 on a large
// enough surface, while the clip box keeps 0, 0, 50, 50.
void CMyGraph::SetClipRect(const RECT* rect) {
  if (!rect) {
    ResetClipRect();
    return;
  }
  m_surface.clip = ClipToBounds(ToDevice(rect->left, rect->top, rect->right, rect->bottom));
  m_surface.clipBox = *rect;
}

// Moves the clip that is already cut, so what falls off an edge is lost: on a width of 100, a clip
// of 80 to 100 moved by 10 and back ends as 80 to 90. The clip box does not follow.
void CMyGraph::OffsetClipRect(int dx, int dy) {
  const RECT& c = m_surface.clip;
  m_surface.clip = ClipToBounds({static_cast<int64_t>(c.left) + dx, static_cast<int64_t>(c.top) + dy,
                                 static_cast<int64_t>(c.right) + dx, static_cast<int64_t>(c.bottom) + dy});
}

void CMyGraph::ResetClipRect() { m_surface.clip = m_surface.clipBox = Bounds(); }

DevRect CMyGraph::ToDevice(int left, int top, int right, int bottom) const {
  const int64_t ox = m_surface.origin.x;
  const int64_t oy = m_surface.origin.y;
  return {left + ox, top + oy, right + ox, bottom + oy};
}

void CMyGraph::Clear(DWORD color) {
  if (m_table) m_table->clear(m_surface, color);
}

void CMyGraph::InvertRect(const RECT* rect) {
  if (m_table && rect) m_table->invertRect(m_surface, ToDevice(rect->left, rect->top, rect->right, rect->bottom));
}

void CMyGraph::DrawFocusRect(int left, int top, int right, int bottom) {
  if (m_table) m_table->focusFrame(m_surface, ToDevice(left, top, right, bottom));
}

void CMyGraph::DrawLine(DWORD color, int x1, int y1, int x2, int y2) {
  if (!m_table) return;
  // The two ends travel as rectangle corners. ToDevice only adds the origin and never swaps edges,
  // so the line keeps its direction.
  const DevRect d = ToDevice(x1, y1, x2, y2);
  m_table->line(m_surface, color, d.left, d.top, d.right, d.bottom);
}

void CMyGraph::FrameRectLtrb(DWORD color, int left, int top, int right, int bottom) {
  if (m_table) m_table->frameRect(m_surface, color, ToDevice(left, top, right, bottom));
}

void CMyGraph::FrameRect(DWORD color, const RECT* rect) {
  if (rect) FrameRectLtrb(color, rect->left, rect->top, rect->right, rect->bottom);
}

// Reversed edges are swapped by the primitive and still fill, whereas FrameRectLtrb draws nothing
// for them.
void CMyGraph::FillRectLtrb(DWORD color, int left, int top, int right, int bottom) {
  if (m_table) m_table->fillRect(m_surface, color, ToDevice(left, top, right, bottom));
}

void CMyGraph::FillRect(DWORD color, const RECT* rect) {
  if (rect) FillRectLtrb(color, rect->left, rect->top, rect->right, rect->bottom);
}

void CMyGraph::FrameRoundRectLtrb(DWORD color, int left, int top, int right, int bottom, int radius) {
  if (m_table) m_table->frameRoundRect(m_surface, color, ToDevice(left, top, right, bottom), radius);
}

void CMyGraph::FrameRoundRect(DWORD color, const RECT* rect, int radius) {
  if (rect) FrameRoundRectLtrb(color, rect->left, rect->top, rect->right, rect->bottom, radius);
}

void CMyGraph::FillRoundRectLtrb(DWORD color, int left, int top, int right, int bottom, int radius) {
  if (m_table) m_table->fillRoundRect(m_surface, color, ToDevice(left, top, right, bottom), radius);
}

void CMyGraph::FillRoundRect(DWORD color, const RECT* rect, int radius) {
  if (rect) FillRoundRectLtrb(color, rect->left, rect->top, rect->right, rect->bottom, radius);
}

void CMyGraph::FrameEllipseLtrb(DWORD color, int left, int top, int right, int bottom) {
  if (m_table) m_table->frameEllipse(m_surface, color, ToDevice(left, top, right, bottom));
}

void CMyGraph::FrameEllipse(DWORD color, const RECT* rect) {
  if (rect) FrameEllipseLtrb(color, rect->left, rect->top, rect->right, rect->bottom);
}

void CMyGraph::FillEllipseLtrb(DWORD color, int left, int top, int right, int bottom) {
  if (m_table) m_table->fillEllipse(m_surface, color, ToDevice(left, top, right, bottom));
}

void CMyGraph::FillEllipse(DWORD color, const RECT* rect) {
  if (rect) FillEllipseLtrb(color, rect->left, rect->top, rect->right, rect->bottom);
}

void CMyGraph::DrawMonoBitmap(DWORD color, int x, int y, int width, int height, const BYTE* bits) {
  if (!m_table || !bits) return;
  // Only the position is moved by the origin; width and height also fix the row size of bits,
  // (width + 7) / 8 bytes, and must pass unchanged.
  const DevRect d = ToDevice(x, y, x, y);
  m_table->monoBitmap(m_surface, color, d.left, d.top, width, height, bits);
}
