// JPEG streams for tests of their readers: the shortest baseline stream a
// picture can have, and a stream's header made to claim another size.
#pragma once

#include <cstdint>
#include <vector>

// Three components at full resolution, Huffman tables of one one-bit code each
// (DC difference 0, end of block), so that every 8 x 8 block of a blank grey
// picture costs exactly two bits. A header that claims more pixels than such a
// stream codes claims more than any stream of its length can. Every pixel
// decodes to RGB565 0x8410.
inline std::vector<uint8_t> BlankJpeg(uint16_t width, uint16_t height) {
  std::vector<uint8_t> s{0xFF, 0xD8};
  const auto segment = [&s](uint8_t marker, std::vector<uint8_t> body) {
    const size_t length = body.size() + 2;
    s.insert(s.end(), {0xFF, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)});
    s.insert(s.end(), body.begin(), body.end());
  };
  std::vector<uint8_t> quant{0x00};
  quant.resize(65, 1);
  segment(0xDB, quant);
  segment(0xC0, {8, static_cast<uint8_t>(height >> 8), static_cast<uint8_t>(height), static_cast<uint8_t>(width >> 8),
                 static_cast<uint8_t>(width), 3, 1, 0x11, 0, 2, 0x11, 0, 3, 0x11, 0});
  for (uint8_t table : {0x00, 0x10}) {  // DC table 0, AC table 0
    std::vector<uint8_t> huff{table, 1};
    huff.resize(17, 0);
    huff.push_back(0x00);  // the one symbol: difference 0, or end of block
    segment(0xC4, huff);
  }
  segment(0xDA, {3, 1, 0x00, 2, 0x00, 3, 0x00, 0, 63, 0});
  const uint64_t blocks = 3ull * ((width + 7u) / 8u) * ((height + 7u) / 8u);
  s.resize(s.size() + (blocks * 2 + 7) / 8, 0x00);
  s.insert(s.end(), {0xFF, 0xD9});
  return s;
}

// Rewrites the size in the stream's frame header (the first SOF0 or SOF2
// segment); false when there is none before the scan.
template <class Bytes>
bool SetJpegSize(Bytes& s, uint16_t width, uint16_t height) {
  for (size_t at = 2; at + 4 <= static_cast<size_t>(s.size());) {
    const uint8_t marker = static_cast<uint8_t>(s[at + 1]);
    if (static_cast<uint8_t>(s[at]) != 0xFF || marker == 0xDA) return false;
    const size_t length = static_cast<size_t>(static_cast<uint8_t>(s[at + 2])) << 8 | static_cast<uint8_t>(s[at + 3]);
    if ((marker == 0xC0 || marker == 0xC2) && at + 9 <= static_cast<size_t>(s.size())) {
      using T = typename Bytes::value_type;
      s[at + 5] = static_cast<T>(height >> 8);
      s[at + 6] = static_cast<T>(height);
      s[at + 7] = static_cast<T>(width >> 8);
      s[at + 8] = static_cast<T>(width);
      return true;
    }
    at += 2 + length;
  }
  return false;
}
