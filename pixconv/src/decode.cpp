// JPEG -> RGB565. The stream comes from a compiled image, which is outside input:
// its size and components must be exactly what the caller expects, and any
// decoder error or warning (a truncated stream only warns) fails the call.
#include <new>
#include <vector>

#include "jpegerror.h"
#include "pixconv/pixconv.h"
#include "rgb565.h"

namespace pixconv {
namespace {

bool Decompress(jpeg_decompress_struct* cinfo, JpegErrorMgr* err, const BYTE* jpeg, ULONG jpegSize, int width,
                int height, BYTE* rgb) {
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
  cinfo->out_color_space = JCS_RGB;
  jpeg_start_decompress(cinfo);
  if (cinfo->output_width != w || cinfo->output_height != h || cinfo->output_components != 3) {
    jpeg_destroy_decompress(cinfo);
    return false;
  }
  const size_t stride = static_cast<size_t>(w) * 3;
  while (cinfo->output_scanline < h) {
    JSAMPROW row = rgb + cinfo->output_scanline * stride;
    jpeg_read_scanlines(cinfo, &row, 1);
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
  const uint64_t count = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);

  std::vector<BYTE> rgb;
  try {
    rgb.resize(count * 3);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  jpeg_decompress_struct cinfo{};
  JpegErrorMgr err{};
  if (!Decompress(&cinfo, &err, jpeg, jpegSize, width, height, rgb.data())) return FALSE;
  for (size_t i = 0; i < count; ++i) pixels[i] = Pack565(&rgb[i * 3]);
  return TRUE;
}
