#include "wholefile.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

uint32_t Be16(const unsigned char* p) { return uint32_t{p[0]} << 8 | p[1]; }
uint32_t Be32(const unsigned char* p) { return Be16(p) << 16 | Be16(p + 2); }
uint32_t Le16(const unsigned char* p) { return uint32_t{p[1]} << 8 | p[0]; }
uint32_t Le32(const unsigned char* p) { return Le16(p + 2) << 16 | Le16(p); }

uint64_t CeilDiv(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

// The 8 x 8 blocks a JPEG frame header declares, summed over its components;
// false for a header that does not hold what it says.
bool FrameBlocks(const unsigned char* p, size_t len, uint64_t& blocks) {
  if (len < 6) return false;
  const uint64_t height = Be16(p + 1), width = Be16(p + 3);
  const size_t count = p[5];
  if (len < 6 + 3 * count || count == 0) return false;
  uint64_t hMax = 1, vMax = 1;
  for (size_t c = 0; c < count; ++c) {
    hMax = std::max<uint64_t>(hMax, p[6 + 3 * c + 1] >> 4);
    vMax = std::max<uint64_t>(vMax, p[6 + 3 * c + 1] & 15);
  }
  blocks = 0;
  for (size_t c = 0; c < count; ++c) {
    const uint64_t h = p[6 + 3 * c + 1] >> 4, v = p[6 + 3 * c + 1] & 15;
    blocks += CeilDiv(CeilDiv(width * h, hMax), 8) * CeilDiv(CeilDiv(height * v, vMax), 8);
  }
  return true;
}

// Skips GIF data sub-blocks up to their terminator; false when the data ends first.
bool SkipSubBlocks(const unsigned char* p, size_t n, size_t& i) {
  for (;;) {
    if (i >= n) return false;
    const size_t len = p[i++];
    if (len == 0) return true;
    if (len > n - i) return false;
    i += len;
  }
}

// Bytes of a GIF colour table whose size the flags give, when present.
size_t ColourTable(unsigned char flags) { return (flags & 0x80) ? size_t{3} << ((flags & 7) + 1) : 0; }

}  // namespace

namespace wholefile {

bool Jpeg(const unsigned char* p, size_t n) {
  if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
  uint64_t blocks = 0, scanBytes = 0;
  bool huffman = false, scanned = false;
  for (size_t i = 2;;) {
    // Like the decoder, skip what lies between segments up to the next marker.
    while (i < n && p[i] != 0xFF) ++i;
    while (i < n && p[i] == 0xFF) ++i;
    if (i >= n) return false;
    const unsigned char m = p[i++];
    if (m == 0xD9) return scanned && (!huffman || scanBytes * 8 >= blocks);
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;  // markers without a segment
    if (n - i < 2) return false;
    const size_t len = Be16(p + i);
    if (len < 2 || len > n - i) return false;
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      if (!FrameBlocks(p + i + 2, len - 2, blocks)) return false;
      // Huffman-coded DCT frames spend at least one bit on every block; arithmetic
      // coding and lossless frames promise no such amount.
      huffman = m == 0xC0 || m == 0xC1 || m == 0xC2;
    }
    i += len;
    if (m != 0xDA) continue;
    // Scan data runs to the next marker that is neither a stuffed byte nor a restart.
    const size_t start = i;
    for (;;) {
      if (i >= n) return false;
      if (p[i] != 0xFF) {
        ++i;
        continue;
      }
      if (i + 1 >= n) return false;
      const unsigned char next = p[i + 1];
      if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
        i += 2;
      } else if (next == 0xFF) {
        ++i;
      } else {
        break;
      }
    }
    scanBytes += i - start;
    scanned = true;
  }
}

bool Bmp(const unsigned char* p, size_t n) {
  if (n < 18 || p[0] != 'B' || p[1] != 'M') return false;
  const uint64_t offset = Le32(p + 10);
  const uint32_t header = Le32(p + 14);
  int64_t width = 0, height = 0;
  uint32_t bits = 0, compression = 0;
  if (header == 12) {
    if (n < 26) return false;
    width = Le16(p + 18);
    height = Le16(p + 20);
    bits = Le16(p + 24);
  } else if (header >= 40) {
    if (n < 54) return false;
    width = static_cast<int32_t>(Le32(p + 18));
    height = static_cast<int32_t>(Le32(p + 22));
    bits = Le16(p + 28);
    compression = Le32(p + 30);
  } else {
    return false;
  }
  if (offset > n) return false;
  const uint64_t rows = static_cast<uint64_t>(height < 0 ? -height : height);
  switch (compression) {
    case 0:    // uncompressed
    case 3:    // bit fields
    case 6: {  // bit fields with alpha
      if (width <= 0) return false;
      const uint64_t stride = CeilDiv(static_cast<uint64_t>(width) * bits, 32) * 4;
      return rows <= (n - offset) / std::max<uint64_t>(stride, 1);
    }
    case 1:    // 8-bit runs
    case 2: {  // 4-bit runs
      for (uint64_t i = offset;;) {
        if (n - i < 2) return false;
        const unsigned count = p[i], code = p[i + 1];
        i += 2;
        if (count != 0) continue;    // a run: its value follows in the pair
        if (code == 1) return true;  // end of the picture
        if (code == 0) continue;     // end of a line
        if (code == 2) {             // a move: two more bytes
          if (n - i < 2) return false;
          i += 2;
          continue;
        }
        // Literal pixels, padded to whole words.
        const uint64_t bytes = compression == 1 ? code : CeilDiv(code, 2);
        const uint64_t padded = CeilDiv(bytes, 2) * 2;
        if (padded > n - i) return false;
        i += padded;
      }
    }
    default: return true;  // kinds the reader refuses by itself
  }
}

bool Gif(const unsigned char* p, size_t n) {
  if (n < 13 || (std::string_view(reinterpret_cast<const char*>(p), 6) != "GIF87a" &&
                 std::string_view(reinterpret_cast<const char*>(p), 6) != "GIF89a"))
    return false;
  size_t i = 13 + ColourTable(p[10]);
  if (i > n) return false;
  bool image = false;
  for (;;) {
    if (i == n) return image;  // a trailer some writers leave out
    const unsigned char kind = p[i++];
    if (kind == 0x3B) return image;
    if (kind == 0x21) {  // an extension: its label, then sub-blocks
      if (i >= n) return false;
      ++i;
      if (!SkipSubBlocks(p, n, i)) return false;
    } else if (kind == 0x2C) {  // an image: descriptor, colour table, code size, data
      if (n - i < 9) return false;
      const size_t table = ColourTable(p[i + 8]);
      i += 9;
      if (table + 1 > n - i) return false;
      i += table + 1;
      if (!SkipSubBlocks(p, n, i)) return false;
      image = true;
    } else {
      return false;
    }
  }
}

bool Png(const unsigned char* p, size_t n) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (n < 8 + 25 || !std::equal(kSignature, kSignature + 8, p)) return false;
  uint64_t rowBytes = 0, rows = 0, compressed = 0;
  for (size_t i = 8;;) {
    if (n - i < 12) return false;
    const uint64_t len = Be32(p + i);
    const std::string_view type(reinterpret_cast<const char*>(p + i + 4), 4);
    if (len > n - i - 12) return false;
    if (type == "IHDR" && len >= 13) {
      const unsigned char* h = p + i + 8;
      static const unsigned kChannels[] = {1, 0, 3, 1, 2, 0, 4};
      const unsigned colour = h[9];
      const uint64_t channels = colour < 7 ? kChannels[colour] : 1;
      rows = Be32(h + 4);
      rowBytes = CeilDiv(uint64_t{Be32(h)} * std::max<uint64_t>(channels, 1) * h[8], 8);
    } else if (type == "IDAT") {
      compressed += len;
    } else if (type == "IEND") {
      // Deflate makes at most 1032 bytes of one: anything less cannot hold the rows.
      return rowBytes == 0 || rows <= compressed * 1032 / rowBytes;
    }
    i += 12 + len;
  }
}

}  // namespace wholefile

bool HoldsWholePicture(const QByteArray& format, const unsigned char* bytes, size_t size) {
  if (format == "jpeg" || format == "jpg") return wholefile::Jpeg(bytes, size);
  if (format == "bmp") return wholefile::Bmp(bytes, size);
  if (format == "gif") return wholefile::Gif(bytes, size);
  if (format == "png") return wholefile::Png(bytes, size);
  return true;
}
