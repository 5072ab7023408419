// JPEG -> RGB565. The stream comes from a compiled image, which is outside input:
// its size and components must be exactly what the caller expects, and any
// decoder error or warning (a truncated stream only warns) fails the call; pixels
// of the strips decoded before the failure are then already written.
#include <new>
#include <vector>

#include "jpegerror.h"
#include "pixconv/pixconv.h"
#include "rgb565.h"

#include <jerror.h>

namespace pixconv {
namespace {

// Decodes strip by strip through a small RGB buffer straight into the caller's
// pixels, so that no frame-sized buffer is allocated and touched.
bool Decompress(jpeg_decompress_struct* cinfo, JpegErrorMgr* err, const BYTE* jpeg, ULONG jpegSize, int width,
                int height, BYTE* strip, WORD* pixels) {
  cinfo->err = InitJpegError(err);
  if (setjmp(err->jump)) {
    jpeg_destroy_decompress(cinfo);
    return false;
  }
  jpeg_create_decompress(cinfo);
  jpeg_mem_src(cinfo, jpeg, jpegSize);
  const JDIMENSION w = static_cast<JDIMENSION>(width);
  const JDIMENSION h = static_cast<JDIMENSION>(height);
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK || cinfo->image_width != w || cinfo->image_height != h ||
      cinfo->num_components != 3) {
    jpeg_destroy_decompress(cinfo);
    return false;
  }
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
  return err->warnings == 0;
}

}  // namespace
}  // namespace pixconv

extern "C" BOOL jpeg_to_rgb565(const BYTE* jpeg, ULONG jpegSize, int width, int height, WORD* pixels) {
  using namespace pixconv;
  if (!jpeg || jpegSize == 0 || !pixels || width <= 0 || height <= 0) return FALSE;
  if (width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) return FALSE;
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
