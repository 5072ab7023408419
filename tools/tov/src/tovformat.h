// The mass-production file (".vrktov"): a 344-byte header followed by resources 0
// to 8 of a compiled image, each placed at cursor + (cursor mod 512) where the
// cursor is the end of what came before (344 at the start). All integers are
// little-endian; a file ends at the end of its last resource.
//
// The CRC-32 of an entry is zlib's crc32 over the resource's bytes: the usual
// reflected polynomial 0xEDB88320, initial value 0xFFFFFFFF, final XOR 0xFFFFFFFF
// ("123456789" gives 0xCBF43926).
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little, "the header is written in place");

inline constexpr uint32_t kTovHeaderSize = 344;
inline constexpr uint32_t kTovResourceCount = 9;  // ids 0 to 8
inline constexpr uint32_t kTovModelBytes = 72;    // the model ID, always NUL-terminated
inline constexpr uint32_t kTovPlacement = 512;

// Every 32-bit value is split into 16-bit halves in this odd order; all zero when
// the resource is absent or empty.
struct TOV_ENTRY {
  uint16_t id;  // resource id + 1
  uint16_t zero;
  uint16_t crcLow;
  uint16_t offsetHigh;
  uint16_t sizeLow;
  uint16_t offsetLow;
  uint16_t crcHigh;
  uint16_t sizeHigh;
};
static_assert(sizeof(TOV_ENTRY) == 16);
static_assert(offsetof(TOV_ENTRY, crcLow) == 4);
static_assert(offsetof(TOV_ENTRY, offsetHigh) == 6);
static_assert(offsetof(TOV_ENTRY, sizeLow) == 8);
static_assert(offsetof(TOV_ENTRY, offsetLow) == 10);
static_assert(offsetof(TOV_ENTRY, crcHigh) == 12);
static_assert(offsetof(TOV_ENTRY, sizeHigh) == 14);

struct TOV_HEADER {
  char magic[4];  // "VRK\0"
  char kind[4];   // "TOV\0"
  uint32_t headerSize;
  uint32_t reserved0;
  char model[kTovModelBytes];  // code page 936, zero-filled
  TOV_ENTRY entries[kTovResourceCount];
  uint8_t reserved1[112];
};
static_assert(sizeof(TOV_HEADER) == kTovHeaderSize);
static_assert(offsetof(TOV_HEADER, kind) == 4);
static_assert(offsetof(TOV_HEADER, headerSize) == 8);
static_assert(offsetof(TOV_HEADER, reserved0) == 12);
static_assert(offsetof(TOV_HEADER, model) == 16);
static_assert(offsetof(TOV_HEADER, entries) == 88);
static_assert(offsetof(TOV_HEADER, reserved1) == 232);

// Where a resource goes when the file so far ends at `cursor`.
constexpr uint64_t TovPlace(uint64_t cursor) { return cursor + cursor % kTovPlacement; }
static_assert(TovPlace(kTovHeaderSize) == 688);
