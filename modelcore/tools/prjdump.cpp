// Test helper: shows what a compiled image holds, copies one resource out of it
// so that its bytes can be checked with md5sum and a hex dump, or writes its
// pictures as PNG files so that they can be looked at.
//
//   prjdump <file.vrkbin>                    header, registers, fonts, images, init record
//                                            (exit status 1 when a table is damaged)
//   prjdump <file.vrkbin> <id> <out-file>    resource <id> into <out-file>
//   prjdump <file.vrkbin> --pictures <dir>   every picture as <dir>/<id>.png; point-list
//                                            frames as <dir>/<id>_<frame>.png
//
// Pictures are written as stored: in a project turned by 90 or 270 degrees a
// raw or JPEG picture is width x height turned, that is height wide.
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <cstring>
#include <vector>

#include "modelcore/format/prjbinreader.h"
#include "modelcore/format/binfile.h"
#include "platform/hresult_text.h"
#include "platform/numparse.h"

namespace {

// Returns the exit status, so main can report and leave in one statement. The cast prints a
// negative HRESULT as its bit pattern: E_FAIL shows as 0x80004005.
int Fail(const char* what, HRESULT hr) {
  std::fprintf(stderr, "prjdump: %s: 0x%08X %s\n", what, static_cast<unsigned>(hr),
               DescribeHResult(hr).toLocal8Bit().constData());
  return 1;
}

// Opens the resource, sizes the buffer from it and reads it in one call. The old content of bytes
// goes first, so main can reuse one vector for several resources. After a failed read bytes may
// already have its new size, so callers go by the result, not by bytes.empty().
bool ReadResource(IProjBinFileLoader* loader, UINT id, std::vector<uint8_t>& bytes) {
  bytes.clear();
  CVelObjPtr<IProjBinFileRes> res;
  if (FAILED(loader->OpenResource(id, &res))) return false;
  bytes.resize(res->GetSize());
  UINT done = 0;
  // A short read counts as a failure; otherwise the zeros from resize would pass for file content.
  return SUCCEEDED(res->Read(bytes.data(), res->GetSize(), &done)) && done == res->GetSize();
}

// Two lower-case digits a byte with no separator, the form md5sum prints, so digests can be
// compared as text.
void Hex(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) std::printf("%02x", p[i]);
}

// Tables take their counts from the file: a listing stops at the first entry it
// cannot read, so a count far beyond the data ends at once.
bool Unreadable(const char* table, UINT index, UINT count) {
  // The constant false lets a dump function report and give up in a single return statement.
  std::fprintf(stderr, "prjdump: %s entry %u of %u cannot be read; the listing stops here\n", table, index, count);
  return false;
}

// Prints the header fields, then the registers, then the init record. False means a bad header or
// an unreadable register; an init record that cannot be read only leaves out its line.
bool DumpMain(const std::vector<uint8_t>& main) {
  const CPrjBytes v(main.data(), main.size());
  PRJ_MAIN_HEADER h;
  if (!PrjReadMainHeader(v, h)) {
    std::printf("main data: bad header\n");
    return false;
  }
  std::printf("main: size %zu version 0x%08X screen %ux%u start %u\n", main.size(), h.version, h.width, h.height,
              h.startPage);
  std::printf("  pages %u @%u  regs %u @%u  init %u @%u  rows %u @%u\n", h.pageCount, h.pageTable, h.regCount,
              h.regTable, h.initParamSize, h.initParam, h.ctrlIndexCount, h.ctrlIndexTable);
  for (UINT i = 0; i < h.regCount; ++i) {
    PRJ_REG r;
    if (!v.ReadAt(h.regTable, h.regCount, i, r)) return Unreadable("register", i, h.regCount);
    // The users offset is printed signed, so 0xFFFFFFFF shows as @-1 rather than as a huge number.
    std::printf("  reg 0x%04X flags 0x%02X users %u @%d value 0x%08X min 0x%08X max 0x%08X\n", r.addr, r.flags,
                r.userCount, static_cast<int>(r.users), r.value, r.min, r.max);
  }
  PRJ_INIT_PARAM p;
  if (v.Read(h.initParam, p)) {
    std::printf("  init: ");
    // The bytes come from the resource itself, which is valid only because v.Read has just
    // succeeded at the same offset. The length is sizeof p, whatever h.initParamSize says.
    Hex(main.data() + h.initParam, sizeof p);
    std::printf("\n");
  }
  return true;
}

// The entries start right behind the table head, hence the base offset sizeof head in ReadAt.
bool DumpFonts(const std::vector<uint8_t>& table) {
  const CPrjBytes v(table.data(), table.size());
  PRJ_TABLE_HEAD head;
  if (!v.Read(0, head)) {
    std::printf("fonts: bad table head\n");
    return false;
  }
  std::printf("fonts: %u entries of %u bytes, digest ", head.count, head.entrySize);
  Hex(head.md5, sizeof head.md5);
  std::printf("\n");
  for (UINT i = 0; i < head.count; ++i) {
    PRJ_FONT f;
    if (!v.ReadAt(sizeof head, head.count, i, f)) return Unreadable("font", i, head.count);
    // Slots without an id are passed over, so fewer lines than head.count can appear without the
    // table being damaged.
    if (f.id == kPrjFontNoId) continue;
    std::printf("  font %u charset %u mbc %ux%u x%u @%d  sbc %ux%u x%u @%d\n", f.id, f.charset, f.mbcWidth, f.mbcHeight,
                f.mbcCount, static_cast<int>(f.mbcData), f.sbcWidth, f.sbcHeight, f.sbcCount,
                static_cast<int>(f.sbcData));
  }
  return true;
}

const char* FormatName(uint32_t format) {
  switch (format) {
    case PRJ_IMAGE_RGB565: return "rgb565";
    case PRJ_IMAGE_ARGB: return "argb";
    case PRJ_IMAGE_POINTS_RGB565: return "points565";
    case PRJ_IMAGE_POINTS_ARGB: return "pointsargb";
    case PRJ_IMAGE_JPEG: return "jpeg";
    // An unknown format does not end the listing; the entry is still printed with its other
    // fields.
    default: return "?";
  }
}

// Works like DumpFonts, but head and entries go through the image readers, and format and frame
// count are derived from the entry by helpers.
bool DumpImages(const std::vector<uint8_t>& table) {
  const CPrjBytes v(table.data(), table.size());
  PRJ_TABLE_HEAD head;
  if (!PrjReadImageHead(v, head)) {
    std::printf("images: bad table\n");
    return false;
  }
  std::printf("images: %u entries, digest ", head.count);
  Hex(head.md5, sizeof head.md5);
  std::printf("\n");
  for (UINT i = 0; i < head.count; ++i) {
    PRJ_IMAGE e;
    if (!PrjReadImage(v, head, i, e)) return Unreadable("image", i, head.count);
    std::printf("  image %u %s x%u %ux%u frame %u @%d\n", e.id, FormatName(PrjImageFormat(e)), PrjImageFrames(e),
                e.width, e.height, e.frameSize, static_cast<int>(e.data));
  }
  return true;
}

// One stored picture as an image; a null image when its bytes do not add up.
QImage Picture(const PRJ_IMAGE& e, std::span<const uint8_t> bytes, bool turned) {
  // For a turned project the sides change places: an entry of 800x480 is read as rows of 480
  // pixels, 800 of them. The JPEG case ignores both, as its data carries its own size.
  const int w = turned ? e.height : e.width, h = turned ? e.width : e.height;
  switch (PrjImageFormat(e)) {
    case PRJ_IMAGE_RGB565:
    case PRJ_IMAGE_ARGB: {
      const int bpp = PrjImageFormat(e) == PRJ_IMAGE_RGB565 ? 2 : 4;
      // Keeps the row copies inside the data: 800x480 at 2 bytes needs 768000. The cast comes
      // first so that the product is formed in size_t. Surplus bytes are ignored.
      if (bytes.size() < static_cast<size_t>(w) * h * bpp) return {};
      QImage img(w, h, bpp == 2 ? QImage::Format_RGB16 : QImage::Format_ARGB32);
      // Stored rows are packed, while QImage pads each scan line to 4 bytes. At 2 bytes a pixel a
      // row 3 wide is 6 bytes in the data but 8 in the image, so one copy of the whole block would
      // skew the picture.
      for (int y = 0; y < h; ++y) std::memcpy(img.scanLine(y), bytes.data() + static_cast<size_t>(y) * w * bpp, w * bpp);
      return img;
    }
    case PRJ_IMAGE_JPEG: return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "JPEG");
    default: return {};
  }
}

// A point-list frame drawn on a transparent picture of the entry's size.
QImage Frame(const PRJ_IMAGE& e, std::span<const uint8_t> frame) {
  PRJ_POINT_FRAME head;
  std::span<const uint8_t> points;
  const uint32_t format = PrjImageFormat(e);
  // The loop below takes head.count as the number of points in the span, so nothing is drawn
  // unless the reader accepts the frame.
  if (!PrjReadPointFrame(frame, format, head, points)) return {};
  QImage img(e.width, e.height, QImage::Format_ARGB32);
  // A new QImage has undefined pixels; zero is fully transparent in ARGB32, so places without a
  // point stay clear.
  img.fill(0);
  for (uint32_t i = 0; i < head.count; ++i) {
    if (format == PRJ_IMAGE_POINTS_RGB565) {
      PRJ_POINT_RGB565 p;
      // Copied out because the points sit in a byte buffer that need not be aligned for the
      // struct.
      std::memcpy(&p, points.data() + i * sizeof p, sizeof p);
      // Points outside the picture are dropped, as setPixel must not be given such coordinates.
      if (p.x < e.width && p.y < e.height) img.setPixel(p.x, p.y, CProjSpecific::ToSYS_COLOR(p.color));
    } else {
      PRJ_POINT_ARGB p;
      std::memcpy(&p, points.data() + i * sizeof p, sizeof p);
      if (p.x < e.width && p.y < e.height) img.setPixel(p.x, p.y, p.color);
    }
  }
  return img;
}

// Needs both the image table and the image data. The main resource only tells the rotation, and
// without it pictures are written as not turned.
int WritePictures(IProjBinFileLoader* loader, const QString& folder) {
  std::vector<uint8_t> table, data, main;
  if (!ReadResource(loader, PRJ_RES_IMAGE_TABLE, table) || !ReadResource(loader, PRJ_RES_IMAGE_DATA, data)) {
    std::fprintf(stderr, "prjdump: no pictures\n");
    return 1;
  }
  bool turned = false;
  PRJ_MAIN_HEADER h;
  PRJ_INIT_PARAM init;
  if (ReadResource(loader, PRJ_RES_MAIN, main)) {
    const CPrjBytes m(main.data(), main.size());
    // The order matters: the header supplies the offset of the init record, and init holds nothing
    // until m.Read succeeds. Rotation values 1 and 3 are the quarter turns that swap the sides.
    turned = PrjReadMainHeader(m, h) && m.Read(h.initParam, init) && (init.Rotation == 1 || init.Rotation == 3);
  }
  const CPrjBytes t(table.data(), table.size()), d(data.data(), data.size());
  PRJ_TABLE_HEAD head;
  if (!PrjReadImageHead(t, head) || !QDir().mkpath(folder)) return 1;
  int failed = 0;
  for (UINT i = 0; i < head.count; ++i) {
    PRJ_IMAGE e;
    // An unreadable entry ends the run, whereas a picture that cannot be decoded or saved is
    // counted and the rest are still written.
    if (!PrjReadImage(t, head, i, e)) return 1;
    const bool points = PrjImageFormat(e) == PRJ_IMAGE_POINTS_RGB565 || PrjImageFormat(e) == PRJ_IMAGE_POINTS_ARGB;
    for (uint32_t f = 0; f < PrjImageFrames(e); ++f) {
      std::span<const uint8_t> bytes;
      // A frame that cannot be read becomes a null image, so reading, decoding and saving failures
      // share the one test below.
      const QImage img = PrjReadImageFrame(d, e, f, bytes) ? (points ? Frame(e, bytes) : Picture(e, bytes, turned))
                                                           : QImage();
      // Entry 12 gives 12_0.png, 12_1.png and so on as a point list, otherwise 12.png.
      const QString name = points ? QStringLiteral("%1_%2.png").arg(e.id).arg(f) : QStringLiteral("%1.png").arg(e.id);
      if (img.isNull() || !img.save(QDir(folder).filePath(name), "PNG")) {
        std::fprintf(stderr, "prjdump: picture %u frame %u cannot be written\n", e.id, f);
        ++failed;
      }
    }
  }
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fputs("usage: prjdump <file.vrkbin> [<id> <out-file> | --pictures <dir>]\n", stderr);
    return 2;
  }
  CVelObjPtr<IProjBinFileLoader> loader;
  HRESULT hr = CreateBinFileLoaderObject(&loader);
  if (FAILED(hr)) return Fail("create", hr);
  hr = loader->Open(QString::fromLocal8Bit(argv[1]));
  if (FAILED(hr)) return Fail("open", hr);
  std::vector<uint8_t> bytes;
  // Has to come before the id branch, which would try to parse the option as a number.
  if (argc == 4 && std::strcmp(argv[2], "--pictures") == 0)
    return WritePictures(loader.get(), QString::fromLocal8Bit(argv[3]));
  if (argc == 4) {
    UINT id = 0;
    // The id is read in base 10, and a malformed one gets the same message as a missing resource.
    if (!NumParse::ParseUInt32(argv[2], id, 10) || !ReadResource(loader.get(), id, bytes)) {
      std::fprintf(stderr, "prjdump: no resource %s\n", argv[2]);
      return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
      std::fprintf(stderr, "prjdump: cannot write %s\n", argv[3]);
      return 1;
    }
    return 0;
  }
  std::printf("target \"%s\" description \"%s\"\nresources:", loader->GetTarget().toUtf8().constData(),
              loader->GetDescription().toUtf8().constData());
  // Covers ids up to PRJ_RES_IMAGE_MD5 only; a resource with a higher id can still be copied out
  // by its number.
  for (UINT id = 0; id <= PRJ_RES_IMAGE_MD5; ++id)
    if (loader->HasResource(id)) std::printf(" %u(%u)", id, loader->GetResourceSize(id));
  std::printf("\n");
  if (ReadResource(loader.get(), PRJ_RES_MAIN_MD5, bytes)) {
    std::printf("main digest ");
    Hex(bytes.data(), bytes.size());
    std::printf("\n");
  }
  bool ok = true;
  // A missing table leaves ok as it was. In the next two lines the dump stands left of && so that
  // it runs even after an earlier table failed.
  if (ReadResource(loader.get(), PRJ_RES_MAIN, bytes)) ok = DumpMain(bytes);
  if (ReadResource(loader.get(), PRJ_RES_FONT_TABLE, bytes)) ok = DumpFonts(bytes) && ok;
  if (ReadResource(loader.get(), PRJ_RES_IMAGE_TABLE, bytes)) ok = DumpImages(bytes) && ok;
  return ok ? 0 : 1;
}
