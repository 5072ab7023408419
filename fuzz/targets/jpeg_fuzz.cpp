// JPEG streams into module pixels, as the simulator takes them: the first four
// bytes give the expected width and height (16 bits each, little-endian, any
// size), the rest is the stream. The stream is checked first and the pixels are
// sized only for a stream that passes; one that does not must not decode either,
// and gets a single pixel to write to, so that a row written past the check shows.
#include <cstring>
#include <vector>

#include "pixconv/pixconv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  uint16_t wh[2];
  std::memcpy(wh, data, sizeof wh);
  const BYTE* stream = data + 4;
  const ULONG length = static_cast<ULONG>(size - 4);
  if (!jpeg_check_rgb565(stream, length, wh[0], wh[1])) {
    WORD pixel = 0;
    if (jpeg_to_rgb565(stream, length, wh[0], wh[1], &pixel)) __builtin_trap();
    return 0;
  }
  std::vector<WORD> pixels(static_cast<size_t>(wh[0]) * wh[1]);
  jpeg_to_rgb565(stream, length, wh[0], wh[1], pixels.data());
  return 0;
}
