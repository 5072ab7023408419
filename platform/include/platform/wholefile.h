// Whether a picture file holds all that its own structure promises. The readers
// of JPEG, BMP, GIF and TIFF draw what they find and fill the rest, and every
// reader sizes the picture from a header before it reads the data, so a cut-off
// file, or one whose header declares more than its data can fill, would cost the
// memory of the size it claims and pass as a picture of that size. Each check
// walks the bytes only, before anything is decoded or sized.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// `format` is QImageReader's name of the file's format. The formats read here are
// those checked below; a file in any other format is unreadable.
bool HoldsWholePicture(const QByteArray& format, const unsigned char* bytes, size_t size);
// Whether files of `format` (QImageReader's name) can be read here at all.
bool IsPictureFormatRead(const QByteArray& format);

namespace wholefile {

// A progressive JPEG decoder walks every block once per scan, so the time of a
// stream grows with its scans, not with its pixels: encoders write about ten,
// libjpeg-turbo's own tools refuse a few hundred.
inline constexpr unsigned kMaxJpegScans = 256;
// Bytes the compressed text of a PNG may unpack to in all: its reader unpacks
// every such chunk whole and keeps the text with the picture.
inline constexpr uint64_t kMaxPngText = uint64_t{1} << 20;

// The markers of a JPEG from SOI to EOI, each segment and scan whole, at most
// kMaxJpegScans scans, one Huffman-coded DCT frame (arithmetic coding and
// lossless frames promise no amount of data) and at least one bit of scan data
// for every 8 x 8 block it declares.
bool Jpeg(const unsigned char* p, size_t n);
// The pixel rows of an uncompressed BMP; in a run-length one, runs and literal
// pixels that write every pixel it declares.
bool Bmp(const unsigned char* p, size_t n);
// The blocks of a GIF up to its trailer (or the end of a whole block), codes of 2
// to 8 bits, and in every image enough code data for its pixels; the logical
// screen no larger than all the images' code data can fill.
bool Gif(const unsigned char* p, size_t n);
// The chunks of a PNG up to IEND, one IHDR first, enough compressed data for the
// rows it declares, and compressed text within kMaxPngText.
bool Png(const unsigned char* p, size_t n);
// The first directory of a TIFF, and strips or tiles inside the file whose data,
// uncompressed or by LZW, PackBits or Deflate, can fill the rows it declares.
bool Tiff(const unsigned char* p, size_t n);
// The first image of an ICO (the one its reader decodes), inside the file: a PNG
// as above, or a bitmap with every row of its colours and of its mask.
bool Ico(const unsigned char* p, size_t n);

}  // namespace wholefile
