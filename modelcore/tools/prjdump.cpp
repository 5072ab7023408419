// Test helper: shows what a compiled image holds, or copies one resource out of
// it so that its bytes can be checked with md5sum and a hex dump.
//
//   prjdump <file.vrkbin>                  header, registers, fonts, init record
//                                          (exit status 1 when a table is damaged)
//   prjdump <file.vrkbin> <id> <out-file>  resource <id> into <out-file>
#include <QFile>
#include <cstdio>
#include <vector>

#include "modelcore/format/prjbinreader.h"
#include "modelcore/format/binfile.h"
#include "platform/hresult_text.h"
#include "platform/numparse.h"

namespace {

int Fail(const char* what, HRESULT hr) {
  std::fprintf(stderr, "prjdump: %s: 0x%08X %s\n", what, static_cast<unsigned>(hr),
               DescribeHResult(hr).toLocal8Bit().constData());
  return 1;
}

bool ReadResource(IProjBinFileLoader* loader, UINT id, std::vector<uint8_t>& bytes) {
  bytes.clear();
  CVelObjPtr<IProjBinFileRes> res;
  if (FAILED(loader->OpenResource(id, &res))) return false;
  bytes.resize(res->GetSize());
  UINT done = 0;
  return SUCCEEDED(res->Read(bytes.data(), res->GetSize(), &done)) && done == res->GetSize();
}

void Hex(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) std::printf("%02x", p[i]);
}

// Tables take their counts from the file: a listing stops at the first entry it
// cannot read, so a count far beyond the data ends at once.
bool Unreadable(const char* table, UINT index, UINT count) {
  std::fprintf(stderr, "prjdump: %s entry %u of %u cannot be read; the listing stops here\n", table, index, count);
  return false;
}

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
    std::printf("  reg 0x%04X flags 0x%02X users %u @%d value 0x%08X min 0x%08X max 0x%08X\n", r.addr, r.flags,
                r.userCount, static_cast<int>(r.users), r.value, r.min, r.max);
  }
  PRJ_INIT_PARAM p;
  if (v.Read(h.initParam, p)) {
    std::printf("  init: ");
    Hex(main.data() + h.initParam, sizeof p);
    std::printf("\n");
  }
  return true;
}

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
    if (f.id == kPrjFontNoId) continue;
    std::printf("  font %u charset %u mbc %ux%u x%u @%d  sbc %ux%u x%u @%d\n", f.id, f.charset, f.mbcWidth, f.mbcHeight,
                f.mbcCount, static_cast<int>(f.mbcData), f.sbcWidth, f.sbcHeight, f.sbcCount,
                static_cast<int>(f.sbcData));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fputs("usage: prjdump <file.vrkbin> [<id> <out-file>]\n", stderr);
    return 2;
  }
  CVelObjPtr<IProjBinFileLoader> loader;
  HRESULT hr = CreateBinFileLoaderObject(&loader);
  if (FAILED(hr)) return Fail("create", hr);
  hr = loader->Open(QString::fromLocal8Bit(argv[1]));
  if (FAILED(hr)) return Fail("open", hr);
  std::vector<uint8_t> bytes;
  if (argc == 4) {
    UINT id = 0;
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
  for (UINT id = 0; id <= PRJ_RES_IMAGE_MD5; ++id)
    if (loader->HasResource(id)) std::printf(" %u(%u)", id, loader->GetResourceSize(id));
  std::printf("\n");
  if (ReadResource(loader.get(), PRJ_RES_MAIN_MD5, bytes)) {
    std::printf("main digest ");
    Hex(bytes.data(), bytes.size());
    std::printf("\n");
  }
  bool ok = true;
  if (ReadResource(loader.get(), PRJ_RES_MAIN, bytes)) ok = DumpMain(bytes);
  if (ReadResource(loader.get(), PRJ_RES_FONT_TABLE, bytes)) ok = DumpFonts(bytes) && ok;
  return ok ? 0 : 1;
}
