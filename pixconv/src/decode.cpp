// JPEG -> RGB565. The stream comes from a compiled image, which is outside input:
// before a row is decoded its header must declare exactly the size and the three
// components the caller expects, in the one interleaved Huffman scan that forge
// writes (a stream of several scans, progressive or arithmetic-coded would make
// libjpeg hold the whole picture's coefficients, whatever its bytes), and its
// bytes must be enough to code that many blocks. Any error or warning (a cut-off
// or damaged stream only warns) ends the decode at once; the strips decoded
// before it are then already written, none after it.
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

// Whether the header read into `cinfo` describes what the decode below can do at
// width x height, with bytes enough after the scan header for every block.
bool HeaderFits(const jpeg_decompress_struct& cinfo, JDIMENSION width, JDIMENSION height) {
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
  return mcus * blocksPerMcu * kMinBitsPerBlock <= static_cast<uint64_t>(cinfo.src->bytes_in_buffer) * 8;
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
      !HeaderFits(*cinfo, static_cast<JDIMENSION>(width), static_cast<JDIMENSION>(height))) {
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

// Decodes strip by strip through a small RGB buffer straight into the caller's
// pixels, so that no frame-sized buffer is allocated and touched.
bool Decompress(jpeg_decompress_struct* cinfo, JpegErrorMgr* err, const BYTE* jpeg, ULONG jpegSize, int width,
                int height, BYTE* strip, WORD* pixels) {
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
  while (cinfo->output_scanline < h) {
    const JDIMENSION first = cinfo->output_scanline;
    JDIMENSION got = 0;
    while (got < kStripRows && cinfo->output_scanline < h) {
      const JDIMENSION n = jpeg_read_scanlines(cinfo, rows + got, kStripRows - got);
      if (n == 0) ERREXIT(cinfo, JERR_INPUT_EMPTY);  // a memory source never suspends
      got += n;
    }
    PackRows(strip, got * static_cast<size_t>(w), pixels + first * static_cast<size_t>(w));
  }
  jpeg_finish_decompress(cinfo);
  jpeg_destroy_decompress(cinfo);
  return true;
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
  if (!pixels || !ArgumentsFit(jpeg, jpegSize, width, height)) return FALSE;
  std::vector<BYTE> strip;
  try {
    strip.resize(static_cast<size_t>(width) * kStripPixelBytes * kStripRows);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  jpeg_decompress_struct cinfo{};
  JpegErrorMgr err{};
  return Decompress(&cinfo, &err, jpeg, jpegSize, width, height, strip.data(), pixels) ? TRUE : FALSE;
}
