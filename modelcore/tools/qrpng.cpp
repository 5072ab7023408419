// Test helper: writes the QR symbol of a text as a PNG picture, through the QR
// symbol cache, so that a reader such as zbarimg can check it.
//
//   qrpng <text> <version 0..40> <level L|M|Q|H> <output.png> [module pixels]
//
// The text is taken as UTF-8. Dark modules are black on white, with a quiet
// zone of four modules. Standard output gets "<version> <width>" of the symbol.
// Exit status: 0 written, 1 usage, 2 not encoded, 3 output not written.

#include <QImage>
#include <QTextStream>
#include <charconv>
#include <cstring>

#include "modelcore/graphics/qrcode.h"

namespace {

bool ToInt(const char* s, int& v) {
  const char* end = s + std::strlen(s);
  const auto r = std::from_chars(s, end, v);
  return r.ec == std::errc() && r.ptr == end;
}

constexpr int kQuietModules = 4;

}  // namespace

int main(int argc, char** argv) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  int version = 0;
  int scale = 4;
  if ((argc != 5 && argc != 6) || !ToInt(argv[2], version) || std::strlen(argv[3]) != 1 ||
      (argc == 6 && (!ToInt(argv[5], scale) || scale < 1 || scale > 64))) {
    err << "usage: qrpng <text> <version 0..40> <level L|M|Q|H> <output.png> [module pixels 1..64]" << Qt::endl;
    return 1;
  }
  CProjQRCode cache;
  const CProjQRCodeInfo* info = cache.EncodeString(QString::fromUtf8(argv[1]), version, argv[3][0]);
  if (!info) {
    err << "qrpng: the text was not encoded" << Qt::endl;
    return 2;
  }
  const int side = (info->m_nWidth + 2 * kQuietModules) * scale;
  QImage image(side, side, QImage::Format_Grayscale8);
  image.fill(255);
  for (int y = 0; y < info->m_nWidth; ++y) {
    for (int x = 0; x < info->m_nWidth; ++x) {
      if (!(info->m_pModules[y * info->m_nWidth + x] & 1)) continue;
      for (int dy = 0; dy < scale; ++dy) {
        uchar* row = image.scanLine((y + kQuietModules) * scale + dy);
        std::memset(row + (x + kQuietModules) * scale, 0, static_cast<size_t>(scale));
      }
    }
  }
  if (!image.save(QString::fromLocal8Bit(argv[4]), "PNG")) {
    err << "qrpng: cannot write " << argv[4] << Qt::endl;
    return 3;
  }
  out << info->m_nVersion << ' ' << info->m_nWidth << Qt::endl;
  return 0;
}
