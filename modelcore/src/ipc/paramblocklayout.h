// Byte layout of the parameter block, little-endian: a 272-byte header, the
// string pool from offset 272, then the 8-aligned item table.
#pragma once

#include <bit>
#include <cstddef>

#include "platform/wintypes.h"

static_assert(std::endian::native == std::endian::little, "the block is little-endian");

namespace ParamBlock {

constexpr DWORD kMagic = 0x70703332;
constexpr UINT kNameChars = 64;  // 128 bytes of UTF-16 with the terminator
constexpr UINT kPoolAlign = 4;
constexpr UINT kTableAlign = 8;

struct Header {
  DWORD magic;
  DWORD totalSize;
  DWORD itemCount;
  DWORD tableOffset;
  char16_t eventName[kNameChars];
  char16_t blockName[kNameChars];
};
static_assert(sizeof(Header) == 272);
constexpr UINT kHeaderSize = sizeof(Header);

struct Item {
  DWORD nameLength;  // characters, without the terminator
  DWORD nameOffset;
  DWORD valueSize;
  DWORD type;
  BYTE value[8];  // a scalar, or for texts and bytes the value's offset in the first 4 bytes
};
static_assert(sizeof(Item) == 24);

enum Type : DWORD {
  kInt8 = 1,
  kInt16 = 2,
  kInt32 = 3,
  kInt64 = 4,
  kIntPtr = 5,
  kUInt8 = 6,
  kUInt16 = 7,
  kUInt32 = 8,
  kUInt64 = 9,
  kUIntPtr = 10,
  kFloat = 11,
  kDouble = 12,
  kStringA = 13,
  kStringW = 14,
  kBinary = 15,
};

// The value size of a scalar type, 0 for the pooled types and unknown codes.
constexpr UINT ScalarSize(DWORD type) {
  switch (type) {
    case kInt8:
    case kUInt8: return 1;
    case kInt16:
    case kUInt16: return 2;
    case kInt32:
    case kIntPtr:
    case kUInt32:
    case kUIntPtr:
    case kFloat: return 4;
    case kInt64:
    case kUInt64:
    case kDouble: return 8;
    default: return 0;
  }
}

}  // namespace ParamBlock
