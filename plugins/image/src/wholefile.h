// Whether a picture file holds all that its own structure promises. The readers
// of JPEG, BMP and GIF draw what they find and fill the rest, so a cut-off file
// would pass as a picture of the size its header claims; PNG's reader refuses a
// cut-off file itself, but would first size the picture from its header. Each
// check walks the bytes only, before anything is decoded or sized.
#pragma once

#include <QByteArray>
#include <cstddef>

// `format` is QImageReader's name of the file's format; formats without a check
// pass.
bool HoldsWholePicture(const QByteArray& format, const unsigned char* bytes, size_t size);

namespace wholefile {

// The markers of a JPEG from SOI to EOI, each segment and scan whole, and with
// Huffman coding at least one bit of scan data for every 8 x 8 block the frame
// header declares.
bool Jpeg(const unsigned char* p, size_t n);
// The pixel rows of an uncompressed BMP, or the run-length codes of a
// compressed one up to their end code.
bool Bmp(const unsigned char* p, size_t n);
// The blocks of a GIF up to its trailer, or up to the end of a whole block after
// at least one whole image.
bool Gif(const unsigned char* p, size_t n);
// The chunks of a PNG up to IEND, with enough compressed data for the rows of
// its header at deflate's best ratio.
bool Png(const unsigned char* p, size_t n);

}  // namespace wholefile
