// JPEG -> RGB565. The stream comes from a compiled image, which is outside input:
// before a row is decoded its header must declare exactly the size and the three
// components the caller expects, in the one interleaved Huffman scan that forge
// writes (a stream of several scans, progressive or arithmetic-coded would make
// libjpeg hold the whole picture's coefficients, whatever its bytes), and its
// bytes must be enough to code that many blocks and no more than such a scan
// needs (every byte is read on each decode). Any error or warning (a cut-off or
// damaged stream only warns) ends the decode at once; the strips decoded before
// it are then already written or handed on, none after it.
#include <algorithm>
#include <new>
#include <vector>

#include "jpegerror.h"
#include "pixconv/pixconv.h"
#include "rgb565.h"

#include <jerror.h>

namespace pixconv {
namespace {

// Whether the stream ends with its end-of-image marker: one cut off anywhere
// after its header does not.
bool EndsWithEoi(const BYTE* jpeg, ULONG jpegSize) {
  return jpegSize >= 2 && jpeg[jpegSize - 2] == 0xFF && jpeg[jpegSize - 1] == JPEG_EOI;
}

// Every block of a Huffman-coded sequential scan costs at least two bits: one
// code for its DC difference and one for its first AC symbol, each code at least
// one bit long.
constexpr uint64_t kMinBitsPerBlock = 2;

// The most bytes a block of such a scan needs: its DC difference (a code of at
// most 16 bits and 11 bits of value) and 63 AC coefficients (16 and 10 bits
// each) make 1665 bits, 209 bytes, at worst doubled by a zero stuffed after
// each 0xFF; a restart marker and the padding before it add at most three bytes
// to an MCU, which holds at least three blocks.
constexpr uint64_t kMaxBytesPerBlock = 2 * 209 + 1;

// The most bytes before the scan's data: the tables, frame and scan headers of
// a baseline stream come to less than 3 KB.
constexpr uint64_t kMaxHeadBytes = 4096;

// Whether the header read into `cinfo` from jpegSize bytes describes what the
// decode below can do at width x height, with bytes after the scan header
// enough for every block and no more than they can take.
bool HeaderFits(const jpeg_decompress_struct& cinfo, ULONG jpegSize, JDIMENSION width, JDIMENSION height) {
  if (cinfo.image_width != width || cinfo.image_height != height || cinfo.num_components != 3 ||
      cinfo.progressive_mode || cinfo.arith_code || cinfo.comps_in_scan != cinfo.num_components)
    return false;
  const uint64_t mcuWidth = static_cast<uint64_t>(cinfo.max_h_samp_factor) * DCTSIZE;
  const uint64_t mcuHeight = static_cast<uint64_t>(cinfo.max_v_samp_factor) * DCTSIZE;
  if (mcuWidth == 0 || mcuHeight == 0) return false;
  uint64_t blocksPerMcu = 0;
  for (int i = 0; i < cinfo.num_components; ++i)
    blocksPerMcu += static_cast<uint64_t>(cinfo.comp_info[i].h_samp_factor) * cinfo.comp_info[i].v_samp_factor;
  const uint64_t mcus = ((width + mcuWidth - 1) / mcuWidth) * ((height + mcuHeight - 1) / mcuHeight);
  // At most 8192 x 8192 MCUs of at most 48 blocks: no overflow.
  const uint64_t blocks = mcus * blocksPerMcu;
  const uint64_t data = cinfo.src->bytes_in_buffer;
  return blocks * kMinBitsPerBlock <= data * 8 && data <= blocks * kMaxBytesPerBlock &&
         jpegSize - data <= kMaxHeadBytes;
}

bool ArgumentsFit(const BYTE* jpeg, ULONG jpegSize, int width, int height) {
  return jpeg && width > 0 && height > 0 && width <= JPEG_MAX_DIMENSION && height <= JPEG_MAX_DIMENSION &&
         EndsWithEoi(jpeg, jpegSize);
}

// Reads the header; false, with the object destroyed, when it does not fit.
// Must run under the caller's setjmp.
bool ReadHeader(jpeg_decompress_struct* cinfo, const BYTE* jpeg, ULONG jpegSize, int width, int height) {
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, jpeg, jpegSize);
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK ||
      !HeaderFits(*cinfo, jpegSize, static_cast<JDIMENSION>(width), static_cast<JDIMENSION>(height))) {
    jpeg_destroy_decompress(cinfo);
    return false;
  }
  return true;
}

bool Check(jpeg_decompress_struct* cinfo, JpegErrorMgr* err, const BYTE* jpeg, ULONG jpegSize, int width,
           int height) {
  cinfo->err = InitJpegError(err);
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(cinfo);
    return false;
  }
  if (!ReadHeader(cinfo, jpeg, jpegSize, width, height)) return false;
  jpeg_destroy_decompress(cinfo);
  return true;
}

// Where the decoded rows go: `count` rows from picture row `row` on, as strip
// pixels of four bytes.
struct StripOut {
  void (*put)(const StripOut& out, JDIMENSION row, JDIMENSION count, const BYTE* strip);
  JDIMENSION width;
  WORD* pixels;  // the whole picture, or one row handed on to the sink
  jpeg_row_sink sink;
  void* context;
};

void ToPicture(const StripOut& out, JDIMENSION row, JDIMENSION count, const BYTE* strip) {
  PackRows(strip, count * static_cast<size_t>(out.width), out.pixels + row * static_cast<size_t>(out.width));
}

void ToSink(const StripOut& out, JDIMENSION row, JDIMENSION count, const BYTE* strip) {
  for (JDIMENSION r = 0; r < count; ++r) {
    PackRows(strip + r * static_cast<size_t>(out.width) * kStripPixelBytes, out.width, out.pixels);
    out.sink(out.context, static_cast<int>(row + r), out.pixels);
  }
}

// Reads the next n rows (at most kStripRows) into the strip.
void ReadStrip(jpeg_decompress_struct* cinfo, JSAMPROW* rows, JDIMENSION n) {
  for (JDIMENSION got = 0; got < n;) {
    const JDIMENSION more = jpeg_read_scanlines(cinfo, rows + got, n - got);
    if (more == 0) ERREXIT(cinfo, JERR_INPUT_EMPTY);  // a memory source never suspends
    got += more;
  }
}

// Decodes rows first to end - 1 strip by strip through a small RGB buffer, so
// that no buffer of the picture's size is allocated and touched. Only a decode
// that reaches the bottom reads on to the end marker.
bool Decompress(jpeg_decompress_struct* cinfo, JpegErrorMgr* err, const BYTE* jpeg, ULONG jpegSize, int width,
                int height, JDIMENSION first, JDIMENSION end, BYTE* strip, const StripOut& out) {
  cinfo->err = InitJpegError(err);
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(cinfo);
    return false;
  }
  if (!ReadHeader(cinfo, jpeg, jpegSize, width, height)) return false;
  const JDIMENSION w = static_cast<JDIMENSION>(width);
  const JDIMENSION h = static_cast<JDIMENSION>(height);
  cinfo->out_color_space = JCS_EXT_RGBX;  // the RGB values, with a spare byte
  jpeg_start_decompress(cinfo);
  if (cinfo->output_width != w || cinfo->output_height != h || cinfo->output_components != kStripPixelBytes) {
    jpeg_destroy_decompress(cinfo);
    return false;
  }
  const size_t stride = static_cast<size_t>(w) * kStripPixelBytes;
  JSAMPROW rows[kStripRows];
  for (JDIMENSION r = 0; r < kStripRows; ++r) rows[r] = strip + r * stride;
  // Above the range, whole rows of MCUs are skipped from the top (their
  // coefficients are read, nothing more: the library's plainest skip, which
  // gives the rows after it exactly for every sampling); the rest is decoded
  // and dropped.
  const JDIMENSION mcuRows = static_cast<JDIMENSION>(cinfo->max_v_samp_factor) * DCTSIZE;
  const JDIMENSION skip = first / mcuRows * mcuRows;
  if (skip > 0 && jpeg_skip_scanlines(cinfo, skip) != skip) ERREXIT(cinfo, JERR_INPUT_EMPTY);
  while (cinfo->output_scanline < first) ReadStrip(cinfo, rows, std::min(kStripRows, first - cinfo->output_scanline));
  while (cinfo->output_scanline < end) {
    const JDIMENSION row = cinfo->output_scanline;
    const JDIMENSION n = std::min(kStripRows, end - row);
    ReadStrip(cinfo, rows, n);
    out.put(out, row, n, strip);
  }
  if (end == h) jpeg_finish_decompress(cinfo);
  jpeg_destroy_decompress(cinfo);
  return true;
}

template <class T>
bool Allocate(std::vector<T>& buffer, size_t size) {
  try {
    buffer.resize(size);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace
}  // namespace pixconv

extern "C" BOOL jpeg_check_rgb565(const BYTE* jpeg, ULONG jpegSize, int width, int height) {
  using namespace pixconv;
  if (!ArgumentsFit(jpeg, jpegSize, width, height)) return FALSE;
  jpeg_decompress_struct cinfo{};
  JpegErrorMgr err{};
  return Check(&cinfo, &err, jpeg, jpegSize, width, height) ? TRUE : FALSE;
}

extern "C" BOOL jpeg_to_rgb565(const BYTE* jpeg, ULONG jpegSize, int width, int height, WORD* pixels) {
  using namespace pixconv;
  std::vector<BYTE> strip;
  if (!pixels || !ArgumentsFit(jpeg, jpegSize, width, height) ||
      !Allocate(strip, static_cast<size_t>(width) * kStripPixelBytes * kStripRows))
    return FALSE;
  jpeg_decompress_struct cinfo{};
  JpegErrorMgr err{};
  const StripOut out{ToPicture, static_cast<JDIMENSION>(width), pixels, nullptr, nullptr};
  return Decompress(&cinfo, &err, jpeg, jpegSize, width, height, 0, static_cast<JDIMENSION>(height), strip.data(), out)
             ? TRUE
             : FALSE;
}

extern "C" BOOL jpeg_rows_to_rgb565(const BYTE* jpeg, ULONG jpegSize, int width, int height, int first, int count,
                                    jpeg_row_sink sink, void* context) {
  using namespace pixconv;
  std::vector<BYTE> strip;
  std::vector<WORD> row;
  if (!sink || !ArgumentsFit(jpeg, jpegSize, width, height) || first < 0 || count < 1 || first > height - count ||
      !Allocate(strip, static_cast<size_t>(width) * kStripPixelBytes * kStripRows) ||
      !Allocate(row, static_cast<size_t>(width)))
    return FALSE;
  jpeg_decompress_struct cinfo{};
  JpegErrorMgr err{};
  const StripOut out{ToSink, static_cast<JDIMENSION>(width), row.data(), sink, context};
  return Decompress(&cinfo, &err, jpeg, jpegSize, width, height, static_cast<JDIMENSION>(first),
                    static_cast<JDIMENSION>(first + count), strip.data(), out)
             ? TRUE
             : FALSE;
}
