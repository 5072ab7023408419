// JPEG streams into module pixels, as the simulator takes them: the first four
// bytes give the expected width and height (16 bits each, little-endian, any
// size), the rest is the stream. The stream is checked first and the pixels are
// sized only for a stream that passes; one that does not must not decode either,
// and gets a single pixel to write to, so that a row written past the check shows.
// A range of rows, drawn from the input's hash, is decoded too: it must hand on
// nothing for a refused stream, and for a stream that decodes whole, exactly the
// rows of the whole decode, in order.
#include <cstring>
#include <vector>

#include "pixconv/pixconv.h"

namespace {

struct Expected {
  bool refused;
  const WORD* whole;  // the whole decode, or null when it failed
  int width;
  int next;
};

void CompareRow(void* context, int row, const WORD* pixels) {
  auto* e = static_cast<Expected*>(context);
  if (e->refused || row != e->next++) __builtin_trap();
  if (e->whole && std::memcmp(pixels, e->whole + static_cast<size_t>(row) * e->width,
                              static_cast<size_t>(e->width) * sizeof(WORD)) != 0)
    __builtin_trap();
}

uint32_t Hash(const uint8_t* data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  uint16_t wh[2];
  std::memcpy(wh, data, sizeof wh);
  const BYTE* stream = data + 4;
  const ULONG length = static_cast<ULONG>(size - 4);
  const uint32_t hash = Hash(data, size);
  const int first = wh[1] ? static_cast<int>(hash % wh[1]) : 0;
  const int count = wh[1] ? 1 + static_cast<int>((hash >> 16) % (wh[1] - first)) : 1;
  if (!jpeg_check_rgb565(stream, length, wh[0], wh[1])) {
    WORD pixel = 0;
    if (jpeg_to_rgb565(stream, length, wh[0], wh[1], &pixel)) __builtin_trap();
    Expected none{true, nullptr, 0, first};
    if (jpeg_rows_to_rgb565(stream, length, wh[0], wh[1], first, count, CompareRow, &none)) __builtin_trap();
    return 0;
  }
  std::vector<WORD> pixels(static_cast<size_t>(wh[0]) * wh[1]);
  const bool whole = jpeg_to_rgb565(stream, length, wh[0], wh[1], pixels.data());
  Expected rows{false, whole ? pixels.data() : nullptr, wh[0], first};
  const bool ranged = jpeg_rows_to_rgb565(stream, length, wh[0], wh[1], first, count, CompareRow, &rows);
  if (whole && (!ranged || rows.next != first + count)) __builtin_trap();
  return 0;
}
