// RGB565 -> JPEG.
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

// Runs libjpeg; the state lives in the caller's frame so that nothing here is
// changed between setjmp and a longjmp back.
bool Compress(jpeg_compress_struct* cinfo, JpegErrorMgr* err, MemDest* dest, const BYTE* rgb, int width, int height,
              int quality) {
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
  cinfo->input_components = 3;
  cinfo->in_color_space = JCS_RGB;
  jpeg_set_defaults(cinfo);
  jpeg_set_quality(cinfo, quality, TRUE);
  jpeg_start_compress(cinfo, TRUE);
  const size_t stride = static_cast<size_t>(width) * 3;
  while (cinfo->next_scanline < cinfo->image_height) {
    JSAMPROW row = const_cast<BYTE*>(rgb + cinfo->next_scanline * stride);
    jpeg_write_scanlines(cinfo, &row, 1);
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

  std::vector<BYTE> rgb;
  try {
    rgb.resize(count * 3);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  for (size_t i = 0; i < count; ++i) Expand565(pixels[i], &rgb[i * 3]);

  jpeg_compress_struct cinfo{};
  JpegErrorMgr err{};
  MemDest dest{};
  if (!Compress(&cinfo, &err, &dest, rgb.data(), width, height, quality)) return FALSE;
  if (dest.size > std::numeric_limits<ULONG>::max()) {
    std::free(dest.buf);
    return FALSE;
  }
  *jpeg = dest.buf;
  *jpegSize = static_cast<ULONG>(dest.size);
  return TRUE;
}
