// The compiled-image container and the readers of its records. An input that
// starts with the container's magic is a whole file, taken as it stands (its
// header checks up to the digest); any other is an image case (imagecase.h),
// written through the container writer so that its mutated records get past the
// digest. The file is opened and verified, every resource read out, and the main
// data, font table and image table walked with the bounds-checked readers the way
// a consumer walks them. An image case must read back as it was written; what was
// read, written anew by the creator, must read back as that was written.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "fuzzsupport.h"
#include "imagecase.h"
#include "modelcore/format/binfile.h"
#include "modelcore/format/prjbinreader.h"

namespace {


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

using Resources = std::vector<std::pair<UINT, std::vector<uint8_t>>>;

// The texts and resources that `loader` reads are the ones written; a text field
// ends at its first NUL.
bool ReadsAsWritten(IProjBinFileLoader* loader, const QString& target, const QString& description,
                    const Resources& resources) {
  const auto stored = [](const QString& text) { return text.left(text.indexOf(QChar(0))); };
  if (loader->GetTarget() != stored(target) || loader->GetDescription() != stored(description)) return false;
  Resources read;
  for (UINT id = 0; id < 16; ++id)
    if (loader->HasResource(id)) read.emplace_back(id, ReadResource(loader, id));
  return read == resources;
}

void CheckCase(IProjBinFileLoader* loader, const fuzz::ImageCase& written) {
  Resources resources;
  for (const auto& [id, bytes] : written.resources)
    resources.emplace_back(id, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  if (!ReadsAsWritten(loader, written.target, written.description, resources))
    Fail("an image case reads back other than it was written");
}

// What the loader read, written anew by the creator, reads back as written. (An
// image without resources is refused by design, so one is needed.)
void RoundTrip(IProjBinFileLoader* loader, const Resources& resources) {
  const QString target = loader->GetTarget(), description = loader->GetDescription();
  if (resources.empty()) return;
  CVelObjPtr<IProjBinFileCreator> creator;
  if (FAILED(CreateBinFileCreatorObject(&creator)) || FAILED(creator->SetTarget(target)) ||
      FAILED(creator->SetDescription(description)))
    return;
  for (const auto& [id, bytes] : resources)
    if (FAILED(creator->AddResource(bytes.data(), static_cast<UINT>(bytes.size()), id))) return;
  const QString path = fuzz::Scratch().FilePath(QStringLiteral("copy.vrkbin"));
  if (FAILED(creator->Save(path))) return;
  CVelObjPtr<IProjBinFileLoader> copy;
  if (FAILED(CreateBinFileLoaderObject(&copy)) || FAILED(copy->Open(path))) Fail("a written image does not open");
  if (!ReadsAsWritten(copy.get(), target, description, resources))
    Fail("a written image reads back other than written");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnsureApp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = fuzz::Scratch().FilePath(QStringLiteral("image.vrkbin"));
  std::optional<fuzz::ImageCase> written;
  if (size >= 8 && std::memcmp(data, "$PRJBIN$", 8) == 0) {
    fuzz::Scratch().Write(QStringLiteral("image.vrkbin"),
                 QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  } else if (written = fuzz::ReadImageCase(data, size); !fuzz::WriteImageCase(*written, path)) {
    return 0;
  }
  CVelObjPtr<IProjBinFileLoader> loader;
  if (FAILED(CreateBinFileLoaderObject(&loader))) return 0;
  if (FAILED(loader->Open(path))) {
    if (written) Fail("a written image does not open");
    return 0;
  }
  SYSTEMTIME st;
  loader->GetBuildTime(&st);
  if (written) CheckCase(loader.get(), *written);
  Resources resources;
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
