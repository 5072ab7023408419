// 32-bit pixels -> an in-memory top-down BMP file.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "pixconv/pixconv.h"

namespace {

constexpr int kHeaderBytes = 54;

void Put16(BYTE* p, uint16_t v) {
  p[0] = static_cast<BYTE>(v);
  p[1] = static_cast<BYTE>(v >> 8);
}

void Put32(BYTE* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<BYTE>(v >> (8 * i));
}

}  // namespace

extern "C" BOOL create_rgb32_bmp(const BYTE* pixels, int byteCount, int width, int height, BYTE** bmp, int* bmpSize) {
  if (!pixels || !bmp || !bmpSize || width <= 0 || height <= 0) return FALSE;
  const uint64_t pixelBytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4;
  if (byteCount < 0 || static_cast<uint64_t>(byteCount) < pixelBytes || byteCount > INT_MAX - kHeaderBytes)
    return FALSE;

  const int total = byteCount + kHeaderBytes;
  // Zeroed, so bytes past the pixels (a byte count above 4 x width x height) are defined.
  auto* out = static_cast<BYTE*>(std::calloc(static_cast<size_t>(total), 1));
  if (!out) return FALSE;

  out[0] = 'B';
  out[1] = 'M';
  Put32(out + 2, static_cast<uint32_t>(total));
  Put32(out + 10, kHeaderBytes);
  Put32(out + 14, 40);
  Put32(out + 18, static_cast<uint32_t>(width));
  Put32(out + 22, static_cast<uint32_t>(-height));  // negative: rows run from the top
  Put16(out + 26, 1);
  Put16(out + 28, 32);
  Put32(out + 34, static_cast<uint32_t>(byteCount));

  BYTE* dst = out + kHeaderBytes;
  std::memcpy(dst, pixels, static_cast<size_t>(pixelBytes));
  for (uint64_t i = 0; i < pixelBytes; i += 4) {
    if (dst[i + 3] == 0) dst[i] = dst[i + 1] = dst[i + 2] = 0xFF;  // transparent shows white
  }
  *bmp = out;
  *bmpSize = total;
  return TRUE;
}
