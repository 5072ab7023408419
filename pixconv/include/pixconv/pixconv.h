// Conversions of module pixels: RGB565 to and from JPEG, 32-bit pixels to an
// in-memory BMP file. Every function checks its sizes and returns FALSE, with the
// outputs untouched, when they do not agree.
#pragma once

#include "platform/wintypes.h"

extern "C" {

// Compresses width x height RGB565 pixels (byteCount must be 2 x width x height)
// at `quality`. On TRUE *jpeg holds a buffer the caller releases with free().
BOOL rgb565_to_jpeg(const WORD* pixels, UINT byteCount, int width, int height, BYTE** jpeg, ULONG* jpegSize,
                    int quality);

// Whether jpeg_to_rgb565 would take the stream at width x height, from its header
// alone: exactly that size with three components, coded as one interleaved
// Huffman scan (as rgb565_to_jpeg writes it), with bytes enough after the scan
// header to code every block of that size and no more than 419 for each block
// (the most such a scan needs), at most 4096 bytes before them, and ending
// with its end-of-image marker. A stream that passes needs memory for a strip
// of rows to decode, can claim no more pixels than its bytes can describe, and
// costs a decode in proportion to its pixels.
BOOL jpeg_check_rgb565(const BYTE* jpeg, ULONG jpegSize, int width, int height);

// Decodes a stream that passes jpeg_check_rgb565 at width x height into
// `pixels`, which holds width x height words. FALSE for any other stream, and for
// a corrupt or truncated one as soon as the decoder meets the damage; the pixels
// may then hold the rows decoded before it, never rows made up after it.
BOOL jpeg_to_rgb565(const BYTE* jpeg, ULONG jpegSize, int width, int height, WORD* pixels);

// Receives the rows of jpeg_rows_to_rgb565 one at a time, top to bottom: the
// row's index in the picture and its width pixels, valid until it returns. It
// must not throw.
typedef void (*jpeg_row_sink)(void* context, int row, const WORD* pixels);

// Decodes rows first to first + count - 1 of a stream that passes
// jpeg_check_rgb565 at width x height and hands each to `sink`, so that a part
// of a picture needs memory for a strip of rows, whatever the picture's height:
// the rows above the range are skipped, those below it are not decoded. The
// pixels are those jpeg_to_rgb565 writes. FALSE for any other stream, for a
// range that is empty or not inside the picture, and for a corrupt or
// truncated stream as soon as the decoder meets the damage; the rows handed on
// before it are sound, none follow it.
BOOL jpeg_rows_to_rgb565(const BYTE* jpeg, ULONG jpegSize, int width, int height, int first, int count,
                         jpeg_row_sink sink, void* context);

// Wraps width x height pixels (blue, green, red, alpha; byteCount at least
// 4 x width x height) into a top-down 32-bit BMP of byteCount + 54 bytes. On TRUE
// *bmp holds a buffer the caller releases with free().
BOOL create_rgb32_bmp(const BYTE* pixels, int byteCount, int width, int height, BYTE** bmp, int* bmpSize);
}
