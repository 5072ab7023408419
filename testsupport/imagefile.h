// Small compiled images for the loader's tests: resources built from the format's
// records and written through the container writer, and a reader stand-in whose
// sections can come back short.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <map>
#include <vector>

#include "modelcore/format/binfile.h"
#include "modelcore/format/prjbin.h"
#include "platform/msgbox.h"

using Bytes = std::vector<BYTE>;

// Grown, then copied: for an insert at the end GCC 12 reports the move of the elements
// after the insertion point, which are none, as a write past the new buffer.
template <class T>
void Append(Bytes& out, const T& record) {
  const size_t at = out.size();
  out.resize(at + sizeof(T));
  std::memcpy(out.data() + at, &record, sizeof(T));
}

inline PRJ_INIT_PARAM DefaultInit() {
  PRJ_INIT_PARAM init{};
  init.size = 44;
  init.NormalBrightness = 255;
  init.TouchEnable = 1;
  init.SoundEnable = 1;
  init.CmdHdr[0] = 0xA5;
  init.CmdHdr[1] = 0x5A;
  init.CmdHdrLen = 2;
  for (auto& c : init.CurveBuf) c = 1024;
  return init;
}

// Section 1: header, start-up record, page table, register table, then `extra`
// (blocks that records point at, from `ExtraOffset()` on).
struct TestMainData {
  PRJ_INIT_PARAM init = DefaultInit();
  std::vector<uint16_t> pageIds{0};
  uint16_t startPage = 0;
  std::vector<PRJ_REG> regs{
      {0, static_cast<uint8_t>(PRJ_REG_TYPE_U16 | kPrjRegAlways | kPrjRegWritable), 0, kPrjNone32, 7, 0, 100},
      {0xFF02, static_cast<uint8_t>(PRJ_REG_TYPE_U16 | kPrjRegAlways | kPrjRegWritable), 0, kPrjNone32, 0, 0, 4095}};
  Bytes extra;

  uint32_t ExtraOffset() const {
    return static_cast<uint32_t>(104 + pageIds.size() * sizeof(PRJ_PAGE) + regs.size() * sizeof(PRJ_REG));
  }
  Bytes Build() const {
    PRJ_MAIN_HEADER h{};
    h.headerSize = kPrjMainHeaderSize;
    h.version = kPrjFormatVersion;
    h.width = 800;
    h.height = 480;
    h.startPage = startPage;
    h.pageCount = static_cast<uint32_t>(pageIds.size());
    h.pageTable = 104;
    h.regCount = static_cast<uint32_t>(regs.size());
    h.regTable = static_cast<uint32_t>(104 + pageIds.size() * sizeof(PRJ_PAGE));
    h.initParamSize = 44;
    h.initParam = 56;
    h.constant24 = kPrjMainHeaderConst;
    h.ctrlIndexTable = ExtraOffset();
    Bytes out;
    Append(out, h);
    Append(out, init);
    out.resize(104, 0);
    for (uint16_t id : pageIds)
      Append(out, PRJ_PAGE{PRJ_PAGE_PAGE, id, kPrjNone16, 0, kPrjNone32, kPrjNone32, kPrjNone32, 0});
    for (const PRJ_REG& r : regs) Append(out, r);
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
  }
};

// A table section (fonts 3, images 6): the head, then the entries.
template <class T>
Bytes TableSection(const std::vector<T>& entries, uint32_t count = UINT32_MAX) {
  PRJ_TABLE_HEAD head{};
  head.entrySize = sizeof(T);
  head.count = count == UINT32_MAX ? static_cast<uint32_t>(entries.size()) : count;
  Bytes out;
  Append(out, head);
  for (const T& e : entries) Append(out, e);
  return out;
}

struct TestImageFile {
  QString target = QStringLiteral("VRK070T");
  QString description = QStringLiteral("测试工程");
  std::map<UINT, Bytes> resources;

  // Writes the file; its path, empty on failure.
  QString Save(const QString& path) const {
    CVelObjPtr<IProjBinFileCreator> creator;
    if (FAILED(CreateBinFileCreatorObject(&creator)) || FAILED(creator->SetTarget(target)) ||
        FAILED(creator->SetDescription(description)))
      return {};
    for (const auto& [id, bytes] : resources)
      if (!bytes.empty() && FAILED(creator->AddResource(bytes.data(), static_cast<UINT>(bytes.size()), id))) return {};
    return SUCCEEDED(creator->Save(path)) ? path : QString();
  }
};

// A reader over the file, or null.
inline CVelObjPtr<IProjBinFileLoader> OpenImageFile(const QString& path) {
  CVelObjPtr<IProjBinFileLoader> reader;
  if (FAILED(CreateBinFileLoaderObject(&reader)) || FAILED(reader->Open(path))) return {};
  return reader;
}

// A reader over sections in memory; a section in `shortSections` reads one byte
// less than its size.
class FakeReader : public CObjStaticImpl<IProjBinFileLoader> {
 public:
  std::map<UINT, Bytes> sections;
  std::vector<UINT> shortSections;

  HRESULT Open(const QString&) override { return S_OK; }
  QString GetTarget() const override { return QStringLiteral("VRK070T"); }
  QString GetDescription() const override { return {}; }
  HRESULT GetBuildTime(SYSTEMTIME*) const override { return E_NOTIMPL; }
  UINT GetResourceSize(UINT id) const override {
    const auto it = sections.find(id);
    return it == sections.end() ? 0 : static_cast<UINT>(it->second.size());
  }
  BOOL HasResource(UINT id) const override { return sections.count(id) != 0; }
  HRESULT OpenResource(UINT id, IProjBinFileRes** out) override {
    const auto it = sections.find(id);
    if (it == sections.end()) return E_FAIL;
    const bool cut = std::find(shortSections.begin(), shortSections.end(), id) != shortSections.end();
    *out = new Res(id, it->second, cut);
    return S_OK;
  }

 private:
  class Res : public CObjBaseImpl<IProjBinFileRes> {
   public:
    Res(UINT id, const Bytes& bytes, bool cut) : m_id(id), m_bytes(bytes), m_cut(cut) {}
    UINT GetID() const override { return m_id; }
    UINT GetSize() const override { return static_cast<UINT>(m_bytes.size()); }
    HRESULT Seek(UINT) override { return S_OK; }
    HRESULT Read(void* buffer, UINT count, UINT* done) override {
      const UINT n = std::min<UINT>(count, static_cast<UINT>(m_bytes.size()) - (m_cut ? 1 : 0));
      std::memcpy(buffer, m_bytes.data(), n);
      *done = n;
      return S_OK;
    }

   private:
    UINT m_id;
    const Bytes& m_bytes;
    bool m_cut;
  };
};

// Keeps the text of every message box instead of showing it.
class MessageLog {
 public:
  MessageLog() {
    SetMsgBoxPresenter([this](const QString& text, UINT) {
      texts.push_back(text);
      return IDOK;
    });
  }
  ~MessageLog() { SetMsgBoxPresenter({}); }
  std::vector<QString> texts;
};
