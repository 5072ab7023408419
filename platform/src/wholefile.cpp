#include "platform/wholefile.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

namespace {

uint32_t Be16(const unsigned char* p) { return uint32_t{p[0]} << 8 | p[1]; }
uint32_t Be32(const unsigned char* p) { return Be16(p) << 16 | Be16(p + 2); }
uint32_t Le16(const unsigned char* p) { return uint32_t{p[1]} << 8 | p[0]; }
uint32_t Le32(const unsigned char* p) { return Le16(p + 2) << 16 | Le16(p); }

uint64_t CeilDiv(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

// Products and sums of declared sizes, held at the largest value instead of wrapping.
uint64_t Mul(uint64_t a, uint64_t b) {
  return b != 0 && a > std::numeric_limits<uint64_t>::max() / b ? std::numeric_limits<uint64_t>::max() : a * b;
}
uint64_t Add(uint64_t a, uint64_t b) { return std::min(a, std::numeric_limits<uint64_t>::max() - b) + b; }

// Whether `len` bytes from `at` lie inside a file of `n` bytes.
bool Inside(size_t n, uint64_t at, uint64_t len) { return at <= n && len <= n - at; }

// Bytes of a row of `width` pixels of `bits` bits, padded to 32 bits as DIBs are.
uint64_t DibStride(uint64_t width, uint64_t bits) { return CeilDiv(Mul(width, bits), 32) * 4; }

// Deflate turns one byte into at most 1032 (258-byte matches of two one-bit codes).
constexpr uint64_t kDeflateMost = 1032;

// The most symbols LZW codes held in `bits` bits can yield when no code is narrower
// than `width` bits: the k-th code after a clear yields at most k symbols (one more
// than the longest entry before it), and none more than the 4096 of a full 12-bit
// dictionary. A clear code starts the count again, which only lowers it: the bound
// assumes none.
uint64_t LzwMost(uint64_t bits, unsigned width) {
  constexpr uint64_t kLongest = 4096;
  const uint64_t codes = bits / width;
  if (codes <= kLongest) return codes * (codes + 1) / 2;
  return Add(kLongest * (kLongest + 1) / 2, Mul(codes - kLongest, kLongest));
}

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// ---- JPEG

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

// Moves `i` past the entropy-coded data of a scan: it runs to the next marker that
// is neither a stuffed byte nor a restart. False when the file ends first.
bool SkipScanData(const unsigned char* p, size_t n, size_t& i) {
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
      return true;
    }
  }
}

// ---- BMP

// What the BMP reader takes from the headers.
struct BmpHeader {
  int64_t width = 0;
  int64_t height = 0;
  uint32_t bits = 0;
  uint32_t compression = 0;
  uint64_t dataStart = 0;  // where the reader starts on the pixel data
};

// The reader reads these header sizes in the full layout and takes any other one
// for the old layout of 16-bit sizes; the colour table (or the three masks of
// bit fields) follows the header, and the pixels start at the file header's
// offset unless that lies before the table's end.
bool ReadBmpHeader(const unsigned char* p, size_t n, BmpHeader& h) {
  if (n < 18 || p[0] != 'B' || p[1] != 'M') return false;
  const uint32_t size = Le32(p + 14);
  const bool full = size == 40 || size == 64 || size == 108 || size == 124;
  if (n < (full ? 54u : 26u)) return false;
  h.width = full ? static_cast<int32_t>(Le32(p + 18)) : static_cast<int16_t>(Le16(p + 18));
  h.height = full ? static_cast<int32_t>(Le32(p + 22)) : static_cast<int16_t>(Le16(p + 20));
  const uint32_t planes = Le16(p + (full ? 26 : 22));
  h.bits = Le16(p + (full ? 28 : 24));
  h.compression = full ? Le32(p + 30) : 0;
  const uint32_t used = full ? Le32(p + 46) : 0;
  const uint32_t b = h.bits;
  const bool kind = (h.compression == 0 && (b == 1 || b == 4 || b == 8 || b == 16 || b == 24 || b == 32)) ||
                    (h.compression == 1 && b == 8) || (h.compression == 2 && b == 4) ||
                    (h.compression == 3 && (b == 16 || b == 32));
  if (!kind || planes != 1 || h.width <= 0 || h.height == 0 || h.height == std::numeric_limits<int32_t>::min())
    return false;
  uint64_t table = 0;
  if (b <= 8) {
    const uint64_t colours = used ? used : uint64_t{1} << b;
    if (colours > 256) return false;
    table = colours * (size == 12 ? 3 : 4);
  } else if (h.compression == 3 && size < 108) {
    table = 12;
  }
  h.dataStart = std::max<uint64_t>(Le32(p + 10), 14 + uint64_t{size} + table);
  return h.dataStart <= n;
}

// Whether run-length codes write every pixel of a picture of `width` x `rows`. Runs
// and literal pixels write, each cut at the end of its row as the reader cuts it;
// line ends and moves pass over pixels without data. Encoders write every pixel,
// so a file that leaves pixels to the background has lost them or never had them.
bool RunsFill(const unsigned char* p, size_t n, uint64_t width, uint64_t rows, bool nibbles) {
  uint64_t x = 0, y = 0, high = 0, written = 0;  // high: the end of what the row has written
  const auto write = [&](uint64_t count) {
    const uint64_t end = std::min(x + count, width);
    if (end > std::max(x, high)) written += end - std::max(x, high);
    high = std::max(high, end);
    x += count;
  };
  const auto moveTo = [&](uint64_t nx, uint64_t ny) {
    if (ny != y) high = 0;
    x = nx;
    y = ny;
  };
  for (size_t i = 0; y < rows && n - i >= 2;) {
    const unsigned count = p[i], code = p[i + 1];
    i += 2;
    if (count != 0) {
      write(count);  // a run: its value is the pair's second byte
    } else if (code == 1) {
      break;  // the end of the picture
    } else if (code == 0) {
      moveTo(0, y + 1);
    } else if (code == 2) {
      if (n - i < 2) break;
      // The reader keeps a move inside the picture.
      moveTo(std::min(x + p[i], width - 1), std::min(y + p[i + 1], rows - 1));
      i += 2;
    } else {
      // Literal pixels, padded to whole words.
      const uint64_t padded = CeilDiv(nibbles ? CeilDiv(code, 2) : code, 2) * 2;
      if (padded > n - i) break;
      i += padded;
      write(code);
    }
  }
  return written >= width * rows;
}

// ---- GIF

// Moves `i` past GIF data sub-blocks and their terminator, adding their data bytes
// to `bytes`; false when the file ends first.
bool SkipSubBlocks(const unsigned char* p, size_t n, size_t& i, uint64_t& bytes) {
  for (;;) {
    if (i >= n) return false;
    const size_t len = p[i++];
    if (len == 0) return true;
    if (len > n - i) return false;
    i += len;
    bytes += len;
  }
}

// Bytes of a GIF colour table whose size the flags give, when present.
size_t ColourTable(unsigned char flags) { return (flags & 0x80) ? size_t{3} << ((flags & 7) + 1) : 0; }

// ---- PNG

// The bytes of the filtered rows an IHDR declares (a filter byte before each row);
// false for values outside the format.
bool PngRawBytes(const unsigned char* h, uint64_t& raw) {
  const uint64_t width = Be32(h), height = Be32(h + 4);
  const unsigned depth = h[8], colour = h[9];
  static const unsigned kChannels[] = {1, 0, 3, 1, 2, 0, 4};
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF || colour > 6 || kChannels[colour] == 0 ||
      (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16) || h[12] > 1)
    return false;
  raw = Mul(height, 1 + CeilDiv(width * kChannels[colour] * depth, 8));
  return true;
}

// Adds to `total` what a zlib stream unpacks to; false as soon as `total` passes
// kMaxPngText. The unpacked bytes are counted, not kept.
bool UnpackWithin(const unsigned char* data, size_t len, uint64_t& total) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = static_cast<uInt>(len);
  unsigned char out[16384];
  bool within = true;
  for (int rc = Z_OK; rc == Z_OK && within;) {
    z.next_out = out;
    z.avail_out = sizeof out;
    rc = inflate(&z, Z_NO_FLUSH);
    total += sizeof out - z.avail_out;
    within = total <= wholefile::kMaxPngText;
  }
  inflateEnd(&z);
  return within;
}

// Counts the text a zTXt chunk, or an iTXt chunk marked compressed, unpacks to.
bool TextWithin(std::string_view type, const unsigned char* d, size_t len, uint64_t& total) {
  const unsigned char* end = d + len;
  const unsigned char* at = std::find(d, end, 0);  // after the keyword
  if (type == "zTXt") return end - at < 2 || UnpackWithin(at + 2, static_cast<size_t>(end - at - 2), total);
  if (end - at < 3 || at[1] == 0) return true;    // stored as it is
  at = std::find(at + 3, end, 0);                 // after the language tag
  if (at != end) at = std::find(at + 1, end, 0);  // after the translated keyword
  return at == end || UnpackWithin(at + 1, static_cast<size_t>(end - at - 1), total);
}

// ---- TIFF

// The fields of a TIFF directory in the file's byte order.
struct TiffFile {
  const unsigned char* p;
  size_t n;
  bool big;
  uint32_t U16(uint64_t at) const { return big ? Be16(p + at) : Le16(p + at); }
  uint32_t U32(uint64_t at) const { return big ? Be32(p + at) : Le32(p + at); }
};

// One field's values: `count` unsigned values of 2 or 4 bytes from `at`.
struct TiffValues {
  uint64_t at = 0;
  uint64_t count = 0;
  unsigned size = 0;
};

// The values of the 12-byte directory entry at `entry`, held in it when they fit;
// false for types other than SHORT and LONG or values outside the file.
bool ReadTiffValues(const TiffFile& f, uint64_t entry, TiffValues& v) {
  const uint32_t type = f.U16(entry + 2);
  if (type != 3 && type != 4) return false;
  v.size = type == 3 ? 2 : 4;
  v.count = f.U32(entry + 4);
  v.at = v.count * v.size <= 4 ? entry + 8 : f.U32(entry + 8);
  return Inside(f.n, v.at, v.count * v.size);
}

uint32_t TiffValue(const TiffFile& f, const TiffValues& v, uint64_t i) {
  return v.size == 2 ? f.U16(v.at + 2 * i) : f.U32(v.at + 4 * i);
}

// The compressions read here: none, LZW, Deflate (two numbers) and PackBits.
bool IsTiffCompressionRead(uint32_t compression) {
  return compression == 1 || compression == 5 || compression == 8 || compression == 32946 || compression == 32773;
}

// The most bytes `bytes` of strip or tile data can hold after decompression.
uint64_t TiffHolds(uint32_t compression, uint64_t bytes) {
  switch (compression) {
    case 5: return LzwMost(Mul(bytes, 8), 9);  // codes of 9 to 12 bits
    case 8:
    case 32946: return Mul(bytes, kDeflateMost);
    case 32773: return Mul(CeilDiv(bytes, 2), 128);  // 2 bytes make 128
    default: return bytes;
  }
}

}  // namespace

namespace wholefile {

bool Jpeg(const unsigned char* p, size_t n) {
  if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
  uint64_t blocks = 0, scanBytes = 0;
  unsigned scans = 0;
  bool framed = false;
  for (size_t i = 2;;) {
    // Like the decoder, skip what lies between segments up to the next marker.
    while (i < n && p[i] != 0xFF) ++i;
    while (i < n && p[i] == 0xFF) ++i;
    if (i >= n) return false;
    const unsigned char m = p[i++];
    if (m == 0xD9) return scans > 0 && scanBytes * 8 >= blocks;
    if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) continue;  // markers without a segment
    if (n - i < 2) return false;
    const size_t len = Be16(p + i);
    if (len < 2 || len > n - i) return false;
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      // Baseline, extended and progressive Huffman frames spend at least one bit
      // on every block.
      if (framed || m > 0xC2 || !FrameBlocks(p + i + 2, len - 2, blocks)) return false;
      framed = true;
    }
    i += len;
    if (m != 0xDA) continue;
    if (!framed || ++scans > kMaxJpegScans) return false;
    const size_t start = i;
    if (!SkipScanData(p, n, i)) return false;
    scanBytes += i - start;
  }
}

bool Bmp(const unsigned char* p, size_t n) {
  BmpHeader h;
  if (!ReadBmpHeader(p, n, h)) return false;
  const auto width = static_cast<uint64_t>(h.width);
  const auto rows = static_cast<uint64_t>(h.height < 0 ? -h.height : h.height);
  if (h.compression == 1 || h.compression == 2)
    return RunsFill(p + h.dataStart, n - h.dataStart, width, rows, h.compression == 2);
  return rows <= (n - h.dataStart) / DibStride(width, h.bits);
}

bool Gif(const unsigned char* p, size_t n) {
  if (n < 13 || (std::string_view(reinterpret_cast<const char*>(p), 6) != "GIF87a" &&
                 std::string_view(reinterpret_cast<const char*>(p), 6) != "GIF89a"))
    return false;
  size_t i = 13 + ColourTable(p[10]);
  if (i > n) return false;
  // The reader allocates the logical screen whole, or the first image's extent when
  // the screen states none, and fills it from the images' codes.
  uint64_t screen = 0, fill = 0;
  bool image = false;
  for (;;) {
    if (i == n) break;  // a trailer some writers leave out
    const unsigned char kind = p[i++];
    if (kind == 0x3B) break;
    if (kind == 0x21) {  // an extension: its label, then sub-blocks
      if (i >= n) return false;
      ++i;
      uint64_t ignored = 0;
      if (!SkipSubBlocks(p, n, i, ignored)) return false;
    } else if (kind == 0x2C) {  // an image: descriptor, colour table, code size, data
      if (n - i < 9) return false;
      const uint64_t left = Le16(p + i), top = Le16(p + i + 2), w = Le16(p + i + 4), h = Le16(p + i + 6);
      if (!image) {
        const uint64_t sw = Le16(p + 6), sh = Le16(p + 8);
        screen = (sw ? sw : left + w) * (sh ? sh : top + h);
      }
      const size_t table = ColourTable(p[i + 8]);
      i += 9;
      if (table + 1 > n - i) return false;
      i += table;
      const unsigned codeBits = p[i++];
      uint64_t bytes = 0;
      if (codeBits < 2 || codeBits > 8 || !SkipSubBlocks(p, n, i, bytes)) return false;
      // Codes start one bit wider than the pixels.
      const uint64_t most = LzwMost(bytes * 8, codeBits + 1);
      if (w * h > most) return false;
      fill = Add(fill, most);
      image = true;
    } else {
      return false;
    }
  }
  return image && screen <= fill;
}

bool Png(const unsigned char* p, size_t n) {
  if (n < 8 + 25 || !std::equal(kPngSignature, kPngSignature + 8, p)) return false;
  uint64_t raw = 0, compressed = 0, text = 0;
  for (size_t i = 8;;) {
    if (n - i < 12) return false;
    const uint64_t len = Be32(p + i);
    const std::string_view type(reinterpret_cast<const char*>(p + i + 4), 4);
    if (len > n - i - 12) return false;
    const unsigned char* d = p + i + 8;
    if (i == 8) {
      if (type != "IHDR" || len != 13 || !PngRawBytes(d, raw)) return false;
    } else if (type == "IHDR") {
      return false;
    } else if (type == "IDAT") {
      compressed += len;
    } else if (type == "zTXt" || type == "iTXt") {
      if (!TextWithin(type, d, len, text)) return false;
    } else if (type == "IEND") {
      return raw <= compressed * kDeflateMost;
    }
    i += 12 + len;
  }
}

bool Tiff(const unsigned char* p, size_t n) {
  if (n < 8) return false;
  const bool big = p[0] == 'M' && p[1] == 'M' && p[2] == 0 && p[3] == 42;
  if (!big && !(p[0] == 'I' && p[1] == 'I' && p[2] == 42 && p[3] == 0)) return false;
  const TiffFile f{p, n, big};
  const uint64_t dir = f.U32(4);
  if (!Inside(n, dir, 2) || !Inside(n, dir + 2, uint64_t{f.U16(dir)} * 12)) return false;
  uint64_t width = 0, height = 0, samples = 1;
  uint32_t compression = 1;
  TiffValues bits, offsets, counts;
  for (uint64_t e = dir + 2, end = e + uint64_t{f.U16(dir)} * 12; e < end; e += 12) {
    TiffValues v;
    switch (const uint32_t tag = f.U16(e)) {
      case 256:
      case 257:
      case 258:
      case 259:
      case 273:
      case 277:
      case 279:
      case 324:
      case 325:
        if (!ReadTiffValues(f, e, v) || v.count == 0) return false;
        if (tag == 256) width = TiffValue(f, v, 0);
        if (tag == 257) height = TiffValue(f, v, 0);
        if (tag == 258) bits = v;
        if (tag == 259) compression = TiffValue(f, v, 0);
        if (tag == 277) samples = TiffValue(f, v, 0);
        if (tag == 273 || tag == 324) offsets = v;  // of strips or tiles
        if (tag == 279 || tag == 325) counts = v;
        break;
      default: break;
    }
  }
  if (width == 0 || height == 0 || samples == 0 || samples > 16 || !IsTiffCompressionRead(compression) ||
      counts.count == 0 || offsets.count != counts.count || (bits.count != 0 && bits.count < samples))
    return false;
  uint64_t pixelBits = 0;
  for (uint64_t s = 0; s < samples; ++s) {
    const uint32_t b = bits.count ? TiffValue(f, bits, s) : 1;
    if (b == 0 || b > 64) return false;
    pixelBits += b;
  }
  // Strips pointing at the same bytes would fill rows the file holds once: in
  // all they may hold no more than the file.
  uint64_t stored = 0, holds = 0;
  for (uint64_t s = 0; s < counts.count; ++s) {
    const uint64_t at = TiffValue(f, offsets, s), bytes = TiffValue(f, counts, s);
    if (!Inside(n, at, bytes)) return false;
    stored += bytes;
    holds = Add(holds, TiffHolds(compression, bytes));
  }
  return stored <= n && holds >= Mul(height, CeilDiv(width * pixelBits, 8));
}

bool Ico(const unsigned char* p, size_t n) {
  if (n < 6 + 16 || Le16(p) != 0 || (Le16(p + 2) != 1 && Le16(p + 2) != 2) || Le16(p + 4) == 0) return false;
  const unsigned char* entry = p + 6;
  const uint64_t bytes = Le32(entry + 8), at = Le32(entry + 12);
  if (!Inside(n, at, bytes)) return false;
  const unsigned char* d = p + at;
  if (bytes >= 8 && std::equal(kPngSignature, kPngSignature + 8, d)) return Png(d, bytes);
  // A bitmap: a 40-byte header, the colours, the rows, then the rows of the mask.
  // The entry's sizes count; 0 stands for the header's, whose height counts both.
  if (bytes < 40) return false;
  const uint32_t bits = Le16(d + 14) ? Le16(d + 14) : Le16(entry + 6);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  const uint64_t used = Le32(d + 32);
  const uint64_t colours = bits <= 8 ? (used ? used : uint64_t{1} << bits) : 0;
  const uint64_t width = entry[0] ? entry[0] : Le32(d + 4);
  const uint64_t height = entry[1] ? entry[1] : Le32(d + 8) / 2;
  if (colours > 256 || width == 0 || height == 0) return false;
  const uint64_t rows = Add(DibStride(width, bits), DibStride(width, 1));
  return Add(40 + colours * 4, Mul(height, rows)) <= bytes;
}

}  // namespace wholefile

namespace {

using Check = bool (*)(const unsigned char*, size_t);

Check CheckOf(const QByteArray& format) {
  static const std::pair<const char*, Check> kChecks[] = {
      {"jpeg", wholefile::Jpeg}, {"jpg", wholefile::Jpeg},  {"bmp", wholefile::Bmp},  {"gif", wholefile::Gif},
      {"png", wholefile::Png},   {"tiff", wholefile::Tiff}, {"tif", wholefile::Tiff}, {"ico", wholefile::Ico}};
  for (const auto& [name, check] : kChecks)
    if (format == name) return check;
  return nullptr;
}

}  // namespace

bool HoldsWholePicture(const QByteArray& format, const unsigned char* bytes, size_t size) {
  const Check check = CheckOf(format);
  return check && check(bytes, size);
}

bool IsPictureFormatRead(const QByteArray& format) { return CheckOf(format) != nullptr; }
