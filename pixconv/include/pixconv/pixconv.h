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

// Decodes a three-component JPEG of exactly width x height into `pixels`, which
// holds width x height words. FALSE for any other stream, a corrupt or truncated
// one included; the pixels may then be partly written.
BOOL jpeg_to_rgb565(const BYTE* jpeg, ULONG jpegSize, int width, int height, WORD* pixels);

// Wraps width x height pixels (blue, green, red, alpha; byteCount at least
// 4 x width x height) into a top-down 32-bit BMP of byteCount + 54 bytes. On TRUE
// *bmp holds a buffer the caller releases with free().
BOOL create_rgb32_bmp(const BYTE* pixels, int byteCount, int width, int height, BYTE** bmp, int* bmpSize);
}
