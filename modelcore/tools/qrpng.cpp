// Test helper: writes the QR symbol of a text as a PNG picture, through the QR
// symbol cache, so that a reader such as zbarimg can check it.
//
//   qrpng <text> <version 0..40> <level L|M|Q|H> <output.png> [module pixels
//         [margin pixels [RGB565 colour of the dark modules, hexadecimal]]]
//
// The text is taken as UTF-8. Dark modules are black (or the colour) on white,
// with a quiet zone of four modules unless a margin is given. Standard output
// gets "<version> <width>" of the symbol.
// Exit status: 0 written, 1 usage, 2 not encoded, 3 output not written.

#include <QImage>
#include <QTextStream>
#include <charconv>
#include <cstring>

#include "modelcore/graphics/qrcode.h"

namespace {

bool ToInt(const char* s, int& v, int base = 10) {
  const char* end = s + std::strlen(s);
  const auto r = std::from_chars(s, end, v, base);
  return r.ec == std::errc() && r.ptr == end;
}

QRgb FromRgb565(int c) {
  const int r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
  return qRgb(r << 3 | r >> 2, g << 2 | g >> 4, b << 3 | b >> 2);
}

constexpr int kQuietModules = 4;

}  // namespace

int main(int argc, char** argv) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  int version = 0;
  int scale = 4;
  int margin = -1;
  int colour = 0;
  if (argc < 5 || argc > 8 || !ToInt(argv[2], version) || std::strlen(argv[3]) != 1 ||
      (argc >= 6 && (!ToInt(argv[5], scale) || scale < 1 || scale > 64)) ||
      (argc >= 7 && (!ToInt(argv[6], margin) || margin < 0 || margin > 1024)) ||
      (argc == 8 && (!ToInt(argv[7], colour, 16) || colour < 0 || colour > 0xFFFF))) {
    err << "usage: qrpng <text> <version 0..40> <level L|M|Q|H> <output.png> [module pixels 1..64 "
           "[margin pixels 0..1024 [RGB565 colour]]]"
        << Qt::endl;
    return 1;
  }
  CProjQRCode cache;
  const CProjQRCodeInfo* info = cache.EncodeString(QString::fromUtf8(argv[1]), version, argv[3][0]);
  if (!info) {
    err << "qrpng: the text was not encoded" << Qt::endl;
    return 2;
  }
  const int border = margin >= 0 ? margin : kQuietModules * scale;
  const int side = info->m_nWidth * scale + 2 * border;
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QRgb dark = FromRgb565(colour);
  for (int y = 0; y < info->m_nWidth; ++y) {
    for (int x = 0; x < info->m_nWidth; ++x) {
      if (!(info->m_pModules[y * info->m_nWidth + x] & 1)) continue;
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx) image.setPixel(border + x * scale + dx, border + y * scale + dy, dark);
    }
  }
  if (!image.save(QString::fromLocal8Bit(argv[4]), "PNG")) {
    err << "qrpng: cannot write " << argv[4] << Qt::endl;
    return 3;
  }
  out << info->m_nVersion << ' ' << info->m_nWidth << Qt::endl;
  return 0;
}
