#include "rgb565.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "pixels are moved as little-endian words");

// The row loops are where the conversions spend their own time: on x86-64 they
// are also built for AVX2, chosen at load time where the processor has it.
#if defined(__x86_64__) && defined(__GNUC__)
#define PIXCONV_ROW_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define PIXCONV_ROW_LOOP
#endif

namespace pixconv {

PIXCONV_ROW_LOOP void ExpandRows(const uint16_t* __restrict pixels, size_t count, uint8_t* __restrict rgbx) {
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = pixels[i];
    const uint32_t v = (p & 0xF800) >> 8 | ((p >> 3) & 0xFC) << 8 | ((p << 3) & 0xF8) << 16;
    std::memcpy(rgbx + i * 4, &v, 4);
  }
}

PIXCONV_ROW_LOOP void PackRows(const uint8_t* __restrict rgbx, size_t count, uint16_t* __restrict pixels) {
  for (size_t i = 0; i < count; ++i) {
    uint32_t v;
    std::memcpy(&v, rgbx + i * 4, 4);
    pixels[i] = static_cast<uint16_t>((v & 0xF8) << 8 | (v >> 5 & 0x7E0) | (v >> 19 & 0x1F));
  }
}

}  // namespace pixconv
