// The GDI+ pixel format that stands for a decoded picture's QImage format.
#pragma once

#include <QImage>

// 0 for QImage::Format_Invalid.
int GdipPixelFormatOf(QImage::Format format);
