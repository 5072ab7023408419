// JPEG streams into module pixels: the first four bytes give the expected width
// and height (16 bits each, little-endian), the rest is the stream.
#include <algorithm>
#include <cstring>
#include <vector>

#include "pixconv/pixconv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  uint16_t wh[2];
  std::memcpy(wh, data, sizeof wh);
  // Pictures of a module's screen at most; larger sizes only slow the run.
  const int width = wh[0] % 1025;
  const int height = wh[1] % 1025;
  std::vector<WORD> pixels(std::max<size_t>(1, static_cast<size_t>(width) * static_cast<size_t>(height)));
  jpeg_to_rgb565(data + 4, static_cast<ULONG>(size - 4), width, height, pixels.data());
  return 0;
}
