// Picture files for the tests of every reader of pictures: whole files of each
// format read here, the same files cut off or declaring more than their data can
// fill, each limit of the whole-file check (platform/wholefile.h) at its value and
// one past it, and files of formats that are not read. Every reader takes the same
// table, so that they all answer alike.
#pragma once

#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QSize>
#include <vector>

#include "noise.h"
#include "platform/wholefile.h"

namespace picturecases {

// `img` as Qt writes it in `format`; `compression` as QImageWriter takes it.
inline QByteArray Encode(const QImage& img, const char* format, int compression = -1, bool progressive = false) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (compression >= 0) writer.setCompression(compression);
  writer.setProgressiveScanWrite(progressive);
  return writer.write(img) ? bytes : QByteArray();
}

inline void PutLe(QByteArray& b, qsizetype at, uint32_t v, int size) {
  for (int i = 0; i < size; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}
inline void PutBe(QByteArray& b, qsizetype at, uint32_t v, int size) {
  for (int i = 0; i < size; ++i) b[at + i] = static_cast<char>(v >> (8 * (size - 1 - i)));
}
inline QByteArray Be(uint32_t v, int size) {
  QByteArray b(size, '\0');
  PutBe(b, 0, v, size);
  return b;
}

// Codes packed into bytes from each byte's low bit, as GIF packs them.
class GifCodes {
 public:
  void Put(uint32_t code, int width) {
    m_bits |= code << m_count;
    for (m_count += width; m_count >= 8; m_count -= 8, m_bits >>= 8) m_bytes += static_cast<char>(m_bits & 0xFF);
  }
  QByteArray Bytes() const { return m_count > 0 ? m_bytes + static_cast<char>(m_bits & 0xFF) : m_bytes; }

 private:
  QByteArray m_bytes;
  uint32_t m_bits = 0;
  int m_count = 0;
};

// A GIF89a with a logical screen of sw x sh and 256 grey colours, one w x h image
// at (0, 0) whose 8-bit pixels are coded by `codes`, and the trailer.
inline QByteArray Gif(int sw, int sh, int w, int h, const QByteArray& codes) {
  QByteArray b("GIF89a");
  b += QByteArray(7, '\0');
  PutLe(b, 6, static_cast<uint32_t>(sw), 2);
  PutLe(b, 8, static_cast<uint32_t>(sh), 2);
  b[10] = static_cast<char>(0xF7);  // a global table of 256 colours
  for (int i = 0; i < 256; ++i) b += QByteArray(3, static_cast<char>(i));
  QByteArray image(10, '\0');
  image[0] = ',';
  PutLe(image, 5, static_cast<uint32_t>(w), 2);
  PutLe(image, 7, static_cast<uint32_t>(h), 2);
  b += image + '\x08';
  for (qsizetype i = 0; i < codes.size(); i += 255) {
    const QByteArray block = codes.mid(i, 255);
    b += static_cast<char>(block.size()) + block;
  }
  return b + QByteArray("\0;", 2);
}

// The codes of w x h pixels stored without compression, nine bits each, with a
// clear code before every 254 pixels as simple writers do, and the end code.
inline QByteArray GifLiterals(int w, int h) {
  GifCodes codes;
  for (int i = 0; i < w * h; ++i) {
    if (i % 254 == 0) codes.Put(256, 9);
    codes.Put(static_cast<uint32_t>((i * 7) & 0xFF), 9);
  }
  codes.Put(257, 9);
  return codes.Bytes();
}

// `count` nine-bit codes of one colour that yield 1 + 2 + ... + count pixels, the
// most that many codes can yield: each code repeats the string before it and one
// more pixel. No clear code before them, no end code after.
inline QByteArray GifRun(int count) {
  GifCodes codes;
  codes.Put(0, 9);
  for (int k = 1; k < count; ++k) codes.Put(static_cast<uint32_t>(257 + k), 9);
  return codes.Bytes();
}

// A progressive greyscale JPEG of w x h pixels (multiples of 8, fewer than 128
// blocks) whose DC scan spends one bit on each block, then `acScans` AC scans that
// each end every block with one end-of-band run; the frame declares `extraRows`
// rows of blocks more than the scans code.
inline QByteArray ProgressiveJpeg(int w, int h, int acScans, int extraRows = 0) {
  const auto segment = [](int marker, const QByteArray& body) {
    return QByteArray(1, '\xFF') + static_cast<char>(marker) + Be(static_cast<uint32_t>(body.size() + 2), 2) + body;
  };
  const int blocks = (w / 8) * (h / 8);
  int runBits = 0;  // the run's size category: 2^runBits <= blocks
  while ((2 << runBits) <= blocks) ++runBits;
  QByteArray j("\xFF\xD8", 2);
  j += segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
  j += segment(0xC2, QByteArray(1, '\x08') + Be(static_cast<uint32_t>(h + 8 * extraRows), 2) +
                         Be(static_cast<uint32_t>(w), 2) + QByteArray("\x01\x01\x11\x00", 4));
  // One code each: '0' for a DC difference of 0, '0' for the run.
  j += segment(0xC4, QByteArray(1, '\0') + '\1' + QByteArray(15, '\0') + '\0');
  j += segment(0xC4, QByteArray(1, '\x10') + '\1' + QByteArray(15, '\0') + static_cast<char>(runBits << 4));
  QByteArray dc(blocks / 8, '\0');
  if (blocks % 8) dc += static_cast<char>(0xFF >> (blocks % 8));  // padded with ones
  j += segment(0xDA, QByteArray("\x01\x01\x00\x00\x00\x00", 6)) + dc;
  // The code '0', the run's low bits, padding with ones: one byte, never 0xFF.
  const int run = ((blocks - (1 << runBits)) << (7 - runBits)) | ((1 << (7 - runBits)) - 1);
  const QByteArray ac = segment(0xDA, QByteArray("\x01\x01\x00\x01\x3F\x00", 6)) + static_cast<char>(run);
  for (int i = 0; i < acScans; ++i) j += ac;
  return j + QByteArray("\xFF\xD9", 2);
}

// A run-length BMP of w x h with four colours: each row one run of colour y % 4
// and a line end, then the picture's end; the last run is `missing` pixels short.
// 4-bit runs when `nibbles`, else 8-bit ones.
inline QByteArray RleBmp(int w, int h, bool nibbles = false, int missing = 0) {
  QByteArray runs;
  for (int y = 0; y < h; ++y) {
    const int value = nibbles ? (y % 4) * 0x11 : y % 4;
    runs +=
        static_cast<char>(y == h - 1 ? w - missing : w) + QByteArray(1, static_cast<char>(value)) + QByteArray(2, '\0');
  }
  runs += QByteArray("\0\1", 2);
  const int offset = 14 + 40 + 4 * 4;
  QByteArray b(offset, '\0');
  b[0] = 'B';
  b[1] = 'M';
  PutLe(b, 2, static_cast<uint32_t>(offset + runs.size()), 4);
  PutLe(b, 10, offset, 4);
  PutLe(b, 14, 40, 4);
  PutLe(b, 18, static_cast<uint32_t>(w), 4);
  PutLe(b, 22, static_cast<uint32_t>(h), 4);
  PutLe(b, 26, 1, 2);
  PutLe(b, 28, nibbles ? 4 : 8, 2);
  PutLe(b, 30, nibbles ? 2 : 1, 4);
  PutLe(b, 34, static_cast<uint32_t>(runs.size()), 4);
  PutLe(b, 46, 4, 4);  // colours used
  for (int i = 0; i < 4; ++i) PutLe(b, 54 + 4 * i, 0x00402000u * static_cast<uint32_t>(i + 1), 4);
  return b + runs;
}

// A PNG chunk with its CRC.
inline QByteArray PngChunk(const char* type, const QByteArray& data) {
  const QByteArray body = QByteArray(type, 4) + data;
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.constData()), static_cast<uInt>(body.size()));
  return Be(static_cast<uint32_t>(data.size()), 4) + body + Be(static_cast<uint32_t>(crc), 4);
}

// `png` with `chunk` before its IEND.
inline QByteArray PngWith(const QByteArray& png, const QByteArray& chunk) {
  return png.left(png.size() - 12) + chunk + png.right(12);
}

// A zTXt chunk whose text unpacks to `size` bytes.
inline QByteArray CompressedText(qsizetype size) {
  const QByteArray text(size, 'a');
  QByteArray packed(static_cast<qsizetype>(compressBound(static_cast<uLong>(size))), '\0');
  uLongf len = static_cast<uLongf>(packed.size());
  compress2(reinterpret_cast<Bytef*>(packed.data()), &len, reinterpret_cast<const Bytef*>(text.constData()),
            static_cast<uLong>(size), 9);
  return PngChunk("zTXt", QByteArray("Comment\0\0", 9) + packed.left(static_cast<qsizetype>(len)));
}

// `png` with its IHDR declaring w x h.
inline QByteArray PngSized(QByteArray png, uint32_t w, uint32_t h) {
  PutBe(png, 16, w, 4);
  PutBe(png, 20, h, 4);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.constData()) + 12, 17);
  PutBe(png, 29, static_cast<uint32_t>(crc), 4);
  return png;
}

// `tiff` (little-endian, as Qt writes it) with the value of field `tag` of its
// first directory set to `value`.
inline QByteArray TiffWithField(QByteArray tiff, uint16_t tag, uint32_t value) {
  const auto u16 = [&](qsizetype at) {
    return uint32_t{static_cast<uint8_t>(tiff[at])} | static_cast<uint8_t>(tiff[at + 1]) << 8;
  };
  const qsizetype dir = static_cast<qsizetype>(u16(4) | u16(6) << 16);
  for (uint32_t i = 0, n = u16(dir); i < n; ++i) {
    const qsizetype e = dir + 2 + 12 * i;
    if (u16(e) == tag) PutLe(tiff, e + 8, value, u16(e + 2) == 3 ? 2 : 4);
  }
  return tiff;
}

// An ICO whose one image is `data`, stated as w x h.
inline QByteArray Ico(const QByteArray& data, int w, int h) {
  QByteArray b(6 + 16, '\0');
  PutLe(b, 2, 1, 2);
  PutLe(b, 4, 1, 2);
  b[6] = static_cast<char>(w & 0xFF);
  b[7] = static_cast<char>(h & 0xFF);
  PutLe(b, 10, 1, 2);
  PutLe(b, 12, 32, 2);
  PutLe(b, 14, static_cast<uint32_t>(data.size()), 4);
  PutLe(b, 18, 6 + 16, 4);
  return b + data;
}

struct Case {
  QString name;  // the file's name: its suffix is the format's
  QByteArray bytes;
  QSize size;  // of a readable picture; invalid: unreadable
};

// Writes the case's bytes to `path`; false when the file cannot be written.
inline bool WriteCase(const QString& path, const Case& c) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(c.bytes) == c.bytes.size();
}

// Every case: readable files first, each followed by what must not be read.
inline std::vector<Case> Cases() {
  std::vector<Case> cases;
  const auto whole = [&](const char* name, const QByteArray& bytes, QSize size) {
    cases.push_back({QString::fromLatin1(name), bytes, size});
    for (const int percent : {95, 50})
      cases.push_back({QStringLiteral("cut%1_").arg(percent) + QString::fromLatin1(name),
                       bytes.left(bytes.size() * percent / 100), QSize()});
  };
  const auto unreadable = [&](const char* name, const QByteArray& bytes) {
    cases.push_back({QString::fromLatin1(name), bytes, QSize()});
  };
  const QImage noise = Noise(48, 32);
  const QSize size(48, 32);

  // JPEG: the block and scan limits; frames that promise no amount of data.
  whole("base.jpg", Encode(noise, "jpeg"), size);
  whole("prog.jpg", Encode(noise, "jpeg", -1, true), size);
  whole("grey.jpg", Encode(noise.convertToFormat(QImage::Format_Grayscale8), "jpeg"), size);
  cases.push_back({QStringLiteral("bitperblock.jpg"), ProgressiveJpeg(8, 64, 0), QSize(8, 64)});
  unreadable("blockmore.jpg", ProgressiveJpeg(8, 64, 0, 1));
  const int scans = static_cast<int>(wholefile::kMaxJpegScans);
  cases.push_back({QStringLiteral("scans.jpg"), ProgressiveJpeg(16, 16, scans - 1), QSize(16, 16)});
  unreadable("scanmore.jpg", ProgressiveJpeg(16, 16, scans));
  QByteArray claims = Encode(noise, "jpeg");
  const qsizetype sof = claims.indexOf(QByteArray("\xFF\xC0", 2));
  PutBe(claims, sof + 5, 4000, 2);
  PutBe(claims, sof + 7, 4000, 2);
  unreadable("claims.jpg", claims);
  QByteArray arithmetic = ProgressiveJpeg(8, 64, 0);
  arithmetic[arithmetic.indexOf(QByteArray("\xFF\xC2", 2)) + 1] = '\xCA';
  unreadable("arithmetic.jpg", arithmetic);

  // BMP: every row, every pixel of the runs.
  whole("rgb.bmp", Encode(noise, "bmp"), size);
  whole("index.bmp", Encode(noise.convertToFormat(QImage::Format_Indexed8), "bmp"), size);
  whole("mono.bmp", Encode(noise.convertToFormat(QImage::Format_Mono), "bmp"), size);
  whole("runs.bmp", RleBmp(48, 32), size);
  whole("runs4.bmp", RleBmp(48, 32, true), size);
  unreadable("runshort.bmp", RleBmp(48, 32, false, 1));
  unreadable("runshort4.bmp", RleBmp(48, 32, true, 1));
  QByteArray endOnly = RleBmp(48, 32).left(14 + 40 + 16) + QByteArray("\0\1", 2);
  PutLe(endOnly, 18, 5600, 4);
  PutLe(endOnly, 22, 5600, 4);
  unreadable("endonly.bmp", endOnly);
  const QByteArray rgb = Encode(noise, "bmp");
  unreadable("rowshort.bmp", rgb.left(rgb.size() - 1));
  QByteArray rows = rgb;
  PutLe(rows, 22, 4000, 4);
  unreadable("claims.bmp", rows);
  QByteArray embedded = rgb;
  PutLe(embedded, 30, 4, 4);  // a JPEG inside
  unreadable("jpegin.bmp", embedded);

  // GIF: every image's codes, the screen all of them can fill, the code size.
  whole("codes.gif", Gif(48, 32, 48, 32, GifLiterals(48, 32)), size);
  // Nine bytes hold eight 9-bit codes: at most 1 + 2 + ... + 8 = 36 pixels.
  cases.push_back({QStringLiteral("frame36.gif"), Gif(36, 1, 36, 1, GifRun(8)), QSize(36, 1)});
  unreadable("frame37.gif", Gif(37, 1, 37, 1, GifRun(8)));
  cases.push_back({QStringLiteral("screen36.gif"), Gif(6, 6, 1, 1, GifRun(8)), QSize(6, 6)});
  unreadable("screen37.gif", Gif(37, 1, 1, 1, GifRun(8)));
  QByteArray wideCodes = Gif(36, 1, 36, 1, GifRun(8));
  wideCodes[13 + 768 + 10] = '\x09';
  unreadable("codes9.gif", wideCodes);
  // A screen, or its one image, of 5600 x 5600 over a one-pixel code stream.
  unreadable("screen5600.gif", QByteArray::fromHex("474946383961e015e015800000000000ffffff21f904000000000"
                                                   "02c00000000010001000002024401003b"));
  unreadable("frame5600.gif", QByteArray::fromHex("474946383961e015e015800000000000ffffff21f904000000000"
                                                  "02c00000000e015e0150002024401003b"));

  // PNG: one header, the rows' compressed data, the text it unpacks.
  const QByteArray png = Encode(noise, "png");
  whole("noise.png", png, size);
  whole("deep.png", Encode(noise.convertToFormat(QImage::Format_RGBA64), "png"), size);
  unreadable("claims.png", PngSized(png, 4000, 4000));
  unreadable("twoheaders.png", PngWith(png, png.mid(8, 25)));
  const auto text = static_cast<qsizetype>(wholefile::kMaxPngText);
  cases.push_back({QStringLiteral("text.png"), PngWith(png, CompressedText(text)), size});
  unreadable("textmore.png", PngWith(png, CompressedText(text + 1)));

  // TIFF: strips that can fill the rows, compressions read here.
  const QByteArray tiff = Encode(noise, "tiff", 0);
  whole("plain.tif", tiff, size);
  whole("lzw.tif", Encode(noise, "tiff", 1), size);
  unreadable("claims.tif", TiffWithField(tiff, 257, 33));
  unreadable("jpegin.tif", TiffWithField(tiff, 259, 7));

  // ICO: the first image's bitmap rows and mask, or its PNG.
  const QImage icon = Noise(16, 16).convertToFormat(QImage::Format_ARGB32);
  const QByteArray ico = Encode(icon, "ico");
  whole("icon.ico", ico, QSize(16, 16));
  QByteArray taller = ico;
  taller[7] = 17;
  unreadable("taller.ico", taller);
  whole("pngin.ico", Ico(Encode(icon, "png"), 16, 16), QSize(16, 16));
  unreadable("pngclaims.ico", Ico(PngSized(Encode(icon, "png"), 4000, 4000), 0, 0));

  // Formats that are not read here at all, and a TGA, which Qt does not write.
  for (const char* format : {"ppm", "pgm", "pbm", "xpm", "xbm", "webp", "wbmp", "icns"})
    unreadable((QByteArray("picture.") + format).constData(), Encode(Noise(16, 16), format));
  QByteArray tga(18, '\0');
  tga[2] = 2;  // true colour, uncompressed
  PutLe(tga, 12, 16, 2);
  PutLe(tga, 14, 16, 2);
  tga[16] = 24;
  const QByteArray footer = QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.", 18);  // with its NUL
  unreadable("picture.tga", tga + QByteArray(16 * 16 * 3, '\x40') + footer);
  return cases;
}

}  // namespace picturecases
