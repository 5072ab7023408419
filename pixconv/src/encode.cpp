// RGB565 -> JPEG.
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <vector>

#include "jpegerror.h"
#include "pixconv/pixconv.h"
#include "rgb565.h"

#include <jerror.h>

namespace pixconv {
namespace {

// A growing malloc'd buffer: unlike jpeg_mem_dest it leaves no dangling or leaked
// buffer behind when compression fails half way.
struct MemDest {
  jpeg_destination_mgr pub;
  JOCTET* buf;
  size_t cap;
  size_t size;
};

constexpr size_t kInitialOut = 64 * 1024;

void InitDest(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<MemDest*>(cinfo->dest);
  d->buf = static_cast<JOCTET*>(std::malloc(kInitialOut));
  if (!d->buf) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
  d->cap = kInitialOut;
  d->pub.next_output_byte = d->buf;
  d->pub.free_in_buffer = d->cap;
}

boolean GrowDest(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<MemDest*>(cinfo->dest);
  const size_t cap = d->cap * 2;
  auto* grown = static_cast<JOCTET*>(std::realloc(d->buf, cap));
  if (!grown) ERREXIT(cinfo, JERR_OUT_OF_MEMORY);
  d->buf = grown;
  d->pub.next_output_byte = grown + d->cap;
  d->pub.free_in_buffer = cap - d->cap;
  d->cap = cap;
  return TRUE;
}

void TermDest(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<MemDest*>(cinfo->dest);
  d->size = d->cap - d->pub.free_in_buffer;
}

// Runs libjpeg, feeding it strip by strip from a small RGB buffer so that no
// frame-sized buffer is allocated and touched; the state lives in the caller's
// frame so that nothing here is changed between setjmp and a longjmp back.
bool Compress(jpeg_compress_struct* cinfo, JpegErrorMgr* err, MemDest* dest, const WORD* pixels, int width,
              int height, int quality, BYTE* strip) {
  cinfo->err = InitJpegError(err);
  if (setjmp(err->jump)) {
    jpeg_destroy_compress(cinfo);
    std::free(dest->buf);
    dest->buf = nullptr;
    return false;
  }
  jpeg_create_compress(cinfo);
  dest->pub.init_destination = InitDest;
  dest->pub.empty_output_buffer = GrowDest;
  dest->pub.term_destination = TermDest;
  cinfo->dest = &dest->pub;
  cinfo->image_width = static_cast<JDIMENSION>(width);
  cinfo->image_height = static_cast<JDIMENSION>(height);
  cinfo->input_components = kStripPixelBytes;
  cinfo->in_color_space = JCS_EXT_RGBX;  // converted exactly as three-byte RGB
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  const size_t w = static_cast<size_t>(width);
  JSAMPROW rows[kStripRows];
  for (JDIMENSION r = 0; r < kStripRows; ++r) rows[r] = strip + r * w * kStripPixelBytes;
  while (cinfo->next_scanline < cinfo->image_height) {
    const JDIMENSION first = cinfo->next_scanline;
    const JDIMENSION n = std::min<JDIMENSION>(kStripRows, cinfo->image_height - first);
    ExpandRows(pixels + first * w, n * w, strip);
    for (JDIMENSION done = 0; done < n;) {
      const JDIMENSION k = jpeg_write_scanlines(cinfo, rows + done, n - done);
      if (k == 0) ERREXIT(cinfo, JERR_CANT_SUSPEND);  // the memory destination never suspends
      done += k;
    }
  }
  jpeg_finish_compress(cinfo);
  jpeg_destroy_compress(cinfo);
  return true;
}

}  // namespace
}  // namespace pixconv

extern "C" BOOL rgb565_to_jpeg(const WORD* pixels, UINT byteCount, int width, int height, BYTE** jpeg, ULONG* jpegSize,
                               int quality) {
  using namespace pixconv;
  if (!pixels || !jpeg || !jpegSize || width <= 0 || height <= 0) return FALSE;
  const uint64_t count = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  if (count * 2 != byteCount) return FALSE;
  if (width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) return FALSE;  // libjpeg's own limit

  std::vector<BYTE> strip;
  try {
    strip.resize(static_cast<size_t>(width) * kStripPixelBytes * kStripRows);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  jpeg_compress_struct cinfo{};
  JpegErrorMgr err{};
  MemDest dest{};
  if (!Compress(&cinfo, &err, &dest, pixels, width, height, quality, strip.data())) return FALSE;
  if (dest.size > std::numeric_limits<ULONG>::max()) {
    std::free(dest.buf);
    return FALSE;
  }
  *jpeg = dest.buf;
  *jpegSize = static_cast<ULONG>(dest.size);
  return TRUE;
}
