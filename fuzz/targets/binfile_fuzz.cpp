// The compiled-image container and the readers of its records. An input that
// starts with the container's magic is a whole file, taken as it stands (its
// header checks up to the digest); any other is an image case (imagecase.h),
// written through the container writer so that its mutated records get past the
// digest. The file is opened and verified, every resource read out, and the main
// data, font table and image table walked with the bounds-checked readers the way
// a consumer walks them. What was read, written anew by the creator, must read
// back the same.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "fuzzsupport.h"
#include "imagecase.h"
#include "modelcore/format/binfile.h"
#include "modelcore/format/prjbinreader.h"

namespace {

fuzz::ScratchDir* g_dir;

std::vector<uint8_t> ReadResource(IProjBinFileLoader* loader, UINT id) {
  std::vector<uint8_t> bytes;
  CVelObjPtr<IProjBinFileRes> res;
  if (FAILED(loader->OpenResource(id, &res))) return bytes;
  bytes.resize(res->GetSize());
  // In two reads, the second from a position of its own.
  const UINT half = res->GetSize() / 2;
  UINT done = 0;
  res->Read(bytes.data(), half, &done);
  if (res->GetSize() > half && SUCCEEDED(res->Seek(half))) res->Read(bytes.data() + half, res->GetSize() - half, &done);
  return bytes;
}

void WalkBlocks(const CPrjBytes& main, uint32_t offset) {
  std::span<const uint8_t> s;
  PrjReadString(main, offset, s);
  PrjReadStrValue(main, offset, s);
  PrjReadBytes(main, offset, s);
  PrjReadSendData(main, offset, s);
}

void WalkMain(const std::vector<uint8_t>& bytes) {
  const CPrjBytes main(bytes.data(), bytes.size());
  PRJ_MAIN_HEADER h;
  if (!PrjReadMainHeader(main, h)) return;
  for (uint32_t i = 0; i < h.pageCount; ++i) {
    PRJ_PAGE page;
    if (!main.ReadAt(h.pageTable, h.pageCount, i, page)) break;
    PrjFindPageIndex(main, h, page.id);
    WalkBlocks(main, page.showData);
    WalkBlocks(main, page.hideData);
    for (uint32_t c = 0; c < page.ctrlCount; ++c) {
      PRJ_CTRL ctrl;
      if (!main.ReadAt(page.firstCtrl, page.ctrlCount, c, ctrl)) break;
      PrjFindCtrlRow(main, h, ctrl.id);
      WalkBlocks(main, ctrl.detail);
    }
  }
  for (uint32_t i = 0; i < h.regCount; ++i) {
    PRJ_REG reg;
    if (!main.ReadAt(h.regTable, h.regCount, i, reg)) break;
    PrjFindRegIndex(main, h, reg.addr);
    WalkBlocks(main, reg.value);
    PRJ_REG_USER user;
    for (uint32_t u = 0; u < reg.userCount && PrjReadRegUser(main, reg, u, user); ++u) {
    }
  }
  for (uint32_t i = 0; i < h.ctrlIndexCount; ++i) {
    PRJ_CTRL_INDEX row;
    if (!main.ReadAt(h.ctrlIndexTable, h.ctrlIndexCount, i, row)) break;
  }
  PRJ_INIT_PARAM init;
  main.Read(h.initParam, init);
}

template <class Entry>
void WalkTable(const std::vector<uint8_t>& bytes) {
  const CPrjBytes table(bytes.data(), bytes.size());
  PRJ_TABLE_HEAD head;
  if (!table.Read(0, head)) return;
  Entry e;
  for (uint32_t i = 0; i < head.count && table.ReadAt(sizeof head, head.count, i, e); ++i) {
  }
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// What the loader read, written anew by the creator, reads back the same. (An image
// without resources is refused by design, so one is needed.)
void RoundTrip(IProjBinFileLoader* loader, const std::vector<std::pair<UINT, std::vector<uint8_t>>>& resources) {
  if (resources.empty()) return;
  CVelObjPtr<IProjBinFileCreator> creator;
  if (FAILED(CreateBinFileCreatorObject(&creator)) || FAILED(creator->SetTarget(loader->GetTarget())) ||
      FAILED(creator->SetDescription(loader->GetDescription())))
    return;
  for (const auto& [id, bytes] : resources)
    if (FAILED(creator->AddResource(bytes.data(), static_cast<UINT>(bytes.size()), id))) return;
  const QString path = g_dir->FilePath(QStringLiteral("copy.vrkbin"));
  if (FAILED(creator->Save(path))) return;
  CVelObjPtr<IProjBinFileLoader> copy;
  if (FAILED(CreateBinFileLoaderObject(&copy)) || FAILED(copy->Open(path))) Fail("a written image does not open");
  if (copy->GetTarget() != loader->GetTarget() || copy->GetDescription() != loader->GetDescription())
    Fail("a written image reads back other texts");
  for (const auto& [id, bytes] : resources)
    if (ReadResource(copy.get(), id) != bytes) Fail("a written image reads back other resources");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnsureApp();
  g_dir = new fuzz::ScratchDir;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = g_dir->FilePath(QStringLiteral("image.vrkbin"));
  const bool whole = size >= 8 && std::memcmp(data, "$PRJBIN$", 8) == 0;
  if (whole) {
    g_dir->Write(QStringLiteral("image.vrkbin"),
                 QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  } else if (!fuzz::WriteImageCase(data, size, path)) {
    return 0;
  }
  CVelObjPtr<IProjBinFileLoader> loader;
  if (FAILED(CreateBinFileLoaderObject(&loader))) return 0;
  if (FAILED(loader->Open(path))) {
    if (!whole) Fail("a written image does not open");
    return 0;
  }
  loader->GetTarget();
  loader->GetDescription();
  SYSTEMTIME st;
  loader->GetBuildTime(&st);
  std::vector<std::pair<UINT, std::vector<uint8_t>>> resources;
  for (UINT id = 0; id < 16; ++id) {
    if (!loader->HasResource(id)) continue;
    std::vector<uint8_t> bytes = ReadResource(loader.get(), id);
    if (id == PRJ_RES_MAIN) WalkMain(bytes);
    if (id == PRJ_RES_FONT_TABLE) WalkTable<PRJ_FONT>(bytes);
    if (id == PRJ_RES_IMAGE_TABLE) WalkTable<PRJ_IMAGE>(bytes);
    if (!bytes.empty()) resources.emplace_back(id, std::move(bytes));
  }
  RoundTrip(loader.get(), resources);
  return 0;
}
