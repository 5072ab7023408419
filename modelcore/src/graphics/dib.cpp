/*
 * Keeps a pixel buffer in 16-bit RGB565 or 32-bit ARGB that a QImage views without copying, and
 * converts colours and rectangles between the project's types and the system's. CreateObject must
 * succeed before ReadBits or WriteBits can move pixels. Both hand their rectangle and the caller's
 * buffer to CheckRect, which answers with the bytes per pixel or 0 for a refusal, and then copy
 * row by row.
 */
#include "modelcore/graphics/dib.h"

#include <climits>
#include <cstdlib>
#include <cstring>

CProjDIB::~CProjDIB() { DeleteObject(); }

void CProjDIB::DeleteObject() {
  // The image goes first because it refers to m_bits without owning them.
  m_image = QImage();
  std::free(m_bits);
  m_bits = nullptr;
  m_format = m_width = m_height = m_stride = 0;
}

BOOL CProjDIB::CreateObject(int pixelFormat, int width, int height) {
  // Asking again for the same format and size keeps the buffer and the pixels already in it;
  // nothing is cleared.
  if (m_bits && pixelFormat == m_format && width == m_width && height == m_height) return TRUE;
  if (width <= 0 || height <= 0) return FALSE;
  long long stride = 0;
  QImage::Format qformat = QImage::Format_Invalid;
  if (pixelFormat == kPixelFormat16bppRGB565) {
    // Rows are rounded up to 4 bytes: a width of 3 gives 6 + 3 = 9, masked down to 8.
    stride = (2LL * width + 3) & ~3LL;
    qformat = QImage::Format_RGB16;
  } else if (pixelFormat == kPixelFormat32bppARGB) {
    stride = 4LL * width;
    qformat = QImage::Format_ARGB32;
  } else {
    return FALSE;
  }
  // A bad size or an unknown format has returned by now and left the old bitmap alone. A failure
  // after this point leaves the object empty.
  DeleteObject();
  // QImage addresses its bytes with an int.
  const long long bytes = stride * height;
  if (bytes > INT_MAX) return FALSE;
  m_bits = static_cast<BYTE*>(std::calloc(static_cast<size_t>(bytes), 1));
  if (!m_bits) return FALSE;
  m_format = pixelFormat;
  m_width = width;
  m_height = height;
  m_stride = static_cast<int>(stride);
  m_image = QImage(m_bits, width, height, m_stride, qformat);
  return TRUE;
}

int CProjDIB::CheckRect(int x, int y, int w, int h, int stride, ULONG size) const {
  int b = 0;
  if (m_format == kPixelFormat16bppRGB565) {
    b = 2;
  } else if (m_format == kPixelFormat32bppARGB) {
    b = 4;
  }
  if (!m_bits || b == 0) return 0;
  if (stride <= 0 || w <= 0 || h <= 0 || x < 0 || y < 0) return 0;
  if (static_cast<long long>(x) + w > m_width || static_cast<long long>(y) + h > m_height) return 0;
  // The last row needs its pixels but no full stride: 3 rows of 2 ARGB pixels at a stride of 16
  // need 2 * 16 + 8 = 40 bytes.
  const long long need = static_cast<long long>(h - 1) * stride + static_cast<long long>(w) * b;
  if (need > size) return 0;
  return b;
}

BOOL CProjDIB::ReadBits(int x, int y, int w, int h, int dstStride, void* dst, ULONG dstSize) const {
  if (!dst || dstSize == 0) return FALSE;
  // Cleared before the check, so a refused read leaves zeros, and so do the gaps between rows.
  std::memset(dst, 0, dstSize);
  const int b = CheckRect(x, y, w, h, dstStride, dstSize);
  if (b == 0) return FALSE;
  auto* out = static_cast<BYTE*>(dst);
  for (int i = 0; i < h; ++i) {
    std::memcpy(out + static_cast<size_t>(i) * dstStride,
                m_bits + static_cast<size_t>(y + i) * m_stride + static_cast<size_t>(x) * b,
                static_cast<size_t>(w) * b);
  }
  return TRUE;
}

BOOL CProjDIB::WriteBits(int x, int y, int w, int h, int srcStride, const void* src, ULONG srcSize) {
  if (!src || srcSize == 0) return FALSE;
  const int b = CheckRect(x, y, w, h, srcStride, srcSize);
  if (b == 0) return FALSE;
  const auto* in = static_cast<const BYTE*>(src);
  for (int i = 0; i < h; ++i) {
    std::memcpy(m_bits + static_cast<size_t>(y + i) * m_stride + static_cast<size_t>(x) * b,
                in + static_cast<size_t>(i) * srcStride, static_cast<size_t>(w) * b);
  }
  return TRUE;
}

ULONG CProjSpecific::ToSYS_COLOR(USHORT color) {
  const ULONG r = (color >> 11) & 0x1F;
  const ULONG g = (color >> 5) & 0x3F;
  const ULONG b = color & 0x1F;
  // Alpha is set to opaque and the low bits of each channel stay zero, so 0xFFFF becomes
  // 0xFFF8FCF8.
  return 0xFF000000u | r << 19 | g << 10 | b << 3;
}

// Drops alpha and the low bits of each channel, so a colour that came from ToSYS_COLOR returns to
// the same 16-bit value.
USHORT CProjSpecific::ToPRJ_COLOR(ULONG color) {
  const ULONG r = (color >> 19) & 0x1F;
  const ULONG g = (color >> 10) & 0x3F;
  const ULONG b = (color >> 3) & 0x1F;
  return static_cast<USHORT>(r << 11 | g << 5 | b);
}

void CProjSpecific::ToSYS_RECT(const VRK_RECT& in, RECT& out) {
  out.left = in.left;
  out.top = in.top;
  out.right = in.right;
  out.bottom = in.bottom;
}

RECT CProjSpecific::ToSYS_RECT(const VRK_RECT& in) {
  RECT r;
  ToSYS_RECT(in, r);
  return r;
}

void CProjSpecific::ToPRJ_RECT(const RECT& in, VRK_RECT& out) {
  // Coordinates narrow to SHORT, so values from -32768 to 32767 come through unchanged.
  out.left = static_cast<SHORT>(in.left);
  out.top = static_cast<SHORT>(in.top);
  out.right = static_cast<SHORT>(in.right);
  out.bottom = static_cast<SHORT>(in.bottom);
}

VRK_RECT CProjSpecific::ToPRJ_RECT(const RECT& in) {
  VRK_RECT r;
  ToPRJ_RECT(in, r);
  return r;
}
