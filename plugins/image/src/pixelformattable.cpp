#include "pixelformattable.h"

#include <utility>

#include "modelcore/graphics/pixelformat.h"

namespace {

// Qt's readers hand out 32-bit RGB for every opaque true-colour file (JPEG,
// 24-bit PNG and BMP), which GDI+ reports as 24bppRGB; only the alpha flag of a
// format decides anything downstream, so the opaque formats map to 24bppRGB.
constexpr std::pair<QImage::Format, int> kFormats[] = {
    {QImage::Format_Mono, PixelFormat1bppIndexed},
    {QImage::Format_MonoLSB, PixelFormat1bppIndexed},
    {QImage::Format_Indexed8, PixelFormat8bppIndexed},
    {QImage::Format_Grayscale8, PixelFormat8bppIndexed},  // GDI+ decodes grey files with a grey palette
    {QImage::Format_Alpha8, PixelFormat8bppIndexed},
    {QImage::Format_Grayscale16, PixelFormat16bppGrayScale},
    {QImage::Format_RGB16, PixelFormat16bppRGB565},
    {QImage::Format_RGB555, PixelFormat16bppRGB555},
    {QImage::Format_RGB444, PixelFormat24bppRGB},
    {QImage::Format_RGB666, PixelFormat24bppRGB},
    {QImage::Format_RGB888, PixelFormat24bppRGB},
    {QImage::Format_BGR888, PixelFormat24bppRGB},
    {QImage::Format_RGB32, PixelFormat24bppRGB},
    {QImage::Format_RGBX8888, PixelFormat32bppRGB},
    {QImage::Format_BGR30, PixelFormat32bppRGB},
    {QImage::Format_RGB30, PixelFormat32bppRGB},
    {QImage::Format_ARGB32, PixelFormat32bppARGB},
    {QImage::Format_RGBA8888, PixelFormat32bppARGB},
    {QImage::Format_ARGB32_Premultiplied, PixelFormat32bppPARGB},
    {QImage::Format_RGBA8888_Premultiplied, PixelFormat32bppPARGB},
    {QImage::Format_A2BGR30_Premultiplied, PixelFormat32bppPARGB},
    {QImage::Format_A2RGB30_Premultiplied, PixelFormat32bppPARGB},
    {QImage::Format_ARGB4444_Premultiplied, PixelFormat32bppPARGB},
    {QImage::Format_ARGB6666_Premultiplied, PixelFormat32bppPARGB},
    {QImage::Format_ARGB8555_Premultiplied, PixelFormat32bppPARGB},
    {QImage::Format_ARGB8565_Premultiplied, PixelFormat32bppPARGB},
    {QImage::Format_RGBX64, PixelFormat48bppRGB},
    {QImage::Format_RGBX16FPx4, PixelFormat48bppRGB},
    {QImage::Format_RGBX32FPx4, PixelFormat48bppRGB},
    {QImage::Format_RGBA64, PixelFormat64bppARGB},
    {QImage::Format_RGBA16FPx4, PixelFormat64bppARGB},
    {QImage::Format_RGBA32FPx4, PixelFormat64bppARGB},
    {QImage::Format_RGBA64_Premultiplied, PixelFormat64bppPARGB},
    {QImage::Format_RGBA16FPx4_Premultiplied, PixelFormat64bppPARGB},
    {QImage::Format_RGBA32FPx4_Premultiplied, PixelFormat64bppPARGB},
};

}  // namespace

int GdipPixelFormatOf(QImage::Format format) {
  for (const auto& [qt, gdip] : kFormats) {
    if (qt == format) return gdip;
  }
  return PixelFormatUndefined;
}
