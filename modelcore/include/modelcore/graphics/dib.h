// Off-screen surfaces in the module's RGB565 format or in 32-bit ARGB, and the
// conversions between the module's colour and rectangle types and the PC's.
#pragma once

#include <QImage>

#include "platform/wintypes.h"

// Pixel formats by their GDI+ numbers.
inline constexpr int kPixelFormat16bppRGB565 = 0x21006;
inline constexpr int kPixelFormat32bppARGB = 0x26200A;

// A module rectangle: four signed 16-bit values.
struct VRK_RECT {
  SHORT left = 0;
  SHORT top = 0;
  SHORT right = 0;
  SHORT bottom = 0;
  friend bool operator==(const VRK_RECT&, const VRK_RECT&) = default;
};
static_assert(sizeof(VRK_RECT) == 8);

// An off-screen surface that owns its pixels. Rows run top to bottom, each
// GetStride() bytes: RGB565 pixels are little-endian 16-bit words and a row is
// 2 x width rounded up to a multiple of 4; ARGB pixels are little-endian 32-bit
// words (alpha in the top byte, never premultiplied) and a row is 4 x width.
// GetImage() is a QImage over the same bits (Format_RGB16 or Format_ARGB32) for
// QPainter; end the painter before other code draws on the bits or reads them.
class CProjDIB {
 public:
  CProjDIB() = default;
  CProjDIB(const CProjDIB&) = delete;
  CProjDIB& operator=(const CProjDIB&) = delete;
  ~CProjDIB();

  // Keeps the current surface, pixels included, when format and size are the
  // same. FALSE for a size of 0 or less or another format, keeping the current
  // surface; FALSE and empty when the pixels cannot be allocated. New pixels are zero.
  BOOL CreateObject(int pixelFormat, int width, int height);
  void DeleteObject();

  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  int GetStride() const { return m_stride; }
  int GetPixelFormat() const { return m_format; }
  BYTE* GetBits() { return m_bits; }
  const BYTE* GetBits() const { return m_bits; }
  // A view over the bits; a null image when empty. Do not copy it for painting:
  // a shared copy detaches and draws elsewhere.
  QImage& GetImage() { return m_image; }
  const QImage& GetImage() const { return m_image; }

  // Copies the rectangle (x, y, w, h) out into dst, row i at dst + i x dstStride.
  // The first dstSize bytes of dst are zeroed first; FALSE for a rectangle outside
  // the surface, an empty surface, or a dstSize below (h - 1) x dstStride + w x b.
  BOOL ReadBits(int x, int y, int w, int h, int dstStride, void* dst, ULONG dstSize) const;
  // The mirror of ReadBits from src into the surface, without the zero fill.
  BOOL WriteBits(int x, int y, int w, int h, int srcStride, const void* src, ULONG srcSize);

 private:
  // Bytes per pixel of the rectangle copy, or 0 when the request is refused.
  int CheckRect(int x, int y, int w, int h, int stride, ULONG size) const;

  int m_format = 0;
  int m_width = 0;
  int m_height = 0;
  int m_stride = 0;
  BYTE* m_bits = nullptr;
  QImage m_image;
};

// Conversions between the module's types and the PC's.
class CProjSpecific {
 public:
  // RGB565 to ARGB with alpha 0xFF; the low bits of each channel are 0.
  static ULONG ToSYS_COLOR(USHORT color);
  // ARGB to RGB565: the top 5, 6 and 5 bits of red, green and blue.
  static USHORT ToPRJ_COLOR(ULONG color);
  // Each field sign-extended.
  static void ToSYS_RECT(const VRK_RECT& in, RECT& out);
  static RECT ToSYS_RECT(const VRK_RECT& in);
  // The low 16 bits of each field, without clamping.
  static void ToPRJ_RECT(const RECT& in, VRK_RECT& out);
  static VRK_RECT ToPRJ_RECT(const RECT& in);
};
