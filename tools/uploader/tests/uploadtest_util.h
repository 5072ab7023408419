// Shared pieces of the upload tests: compiled images written through the
// container writer from the format's records, a host that records what the
// extension shows, and a reporter that keeps every message.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QWidget>
#include <cstring>
#include <map>
#include <ostream>
#include <vector>

#include "recordingreporter.h"
#include "modelcore/core/reporter.h"
#include "modelcore/format/binfile.h"
#include "modelcore/format/prjbin.h"
#include "uploader/uploadext.h"

// Resource id -> bytes.
using Resources = std::map<UINT, QByteArray>;

inline QByteArray Pattern(int size, int seed) {
  QByteArray b(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) b[i] = static_cast<char>((i * 7 + seed * 31 + i / 251) & 0xFF);
  return b;
}

template <class T>
QByteArray Bytes(const T& record) {
  return QByteArray(reinterpret_cast<const char*>(&record), sizeof record);
}

// A table resource: its head (MD5 over the entries and the data), the entries.
inline QByteArray Table(uint32_t entrySize, const QByteArray& entries, const QByteArray& data) {
  PRJ_TABLE_HEAD head{};
  head.entrySize = entrySize;
  head.count = static_cast<uint32_t>(entries.size() / entrySize);
  QByteArray rest = Bytes(head).mid(16) + entries;
  const QByteArray md5 = QCryptographicHash::hash(rest + data, QCryptographicHash::Md5);
  return md5 + rest;
}

// An image with all three parts: 32 fonts of which the first has `fontBytes` of
// glyphs, two RGB565 images of 60 x 40, information and main data.
inline Resources FullImage(int fontBytes = 5000, int mainBytes = 3000) {
  Resources r;
  QByteArray fonts;
  for (uint8_t id = 0; id < kPrjFontCount; ++id) {
    PRJ_FONT f{};
    f.id = id;
    f.one = 1;
    f.charset = PRJ_CHARSET_ASCII;
    if (id == 0) {
      f.sbcCount = 95;
      f.sbcGlyphSize = static_cast<uint16_t>(fontBytes / 95);
    }
    fonts += Bytes(f);
  }
  r[PRJ_RES_FONT_DATA] = Pattern(fontBytes, 4);
  r[PRJ_RES_FONT_TABLE] = Table(sizeof(PRJ_FONT), fonts, r[PRJ_RES_FONT_DATA]);
  r[PRJ_RES_FONT_MD5] = r[PRJ_RES_FONT_TABLE].left(16);
  QByteArray images;
  for (uint16_t id = 0; id < 2; ++id) {
    const PRJ_IMAGE image{id, 0, 60, 40, 60 * 40 * 2, id * 4800u};
    images += Bytes(image);
  }
  r[PRJ_RES_IMAGE_DATA] = Pattern(2 * 4800, 7);
  r[PRJ_RES_IMAGE_TABLE] = Table(sizeof(PRJ_IMAGE), images, r[PRJ_RES_IMAGE_DATA]);
  r[PRJ_RES_IMAGE_MD5] = r[PRJ_RES_IMAGE_TABLE].left(16);
  r[PRJ_RES_MAIN] = Pattern(mainBytes, 1);
  PRJ_INFO info{};
  std::memcpy(info.md5, QCryptographicHash::hash(r[PRJ_RES_MAIN], QCryptographicHash::Md5).constData(), 16);
  info.version = kPrjFormatVersion;
  info.mainSize = static_cast<uint32_t>(mainBytes);
  info.width = 800;
  info.height = 480;
  r[PRJ_RES_INFO] = Bytes(info);
  r[PRJ_RES_MAIN_MD5] = QByteArray(reinterpret_cast<const char*>(info.md5), 16);
  return r;
}

inline bool MakeImage(const QString& path, const Resources& resources, const QString& target = "VRK070T",
                      const QString& description = "demo") {
  CVelObjPtr<IProjBinFileCreator> creator;
  if (FAILED(CreateBinFileCreatorObject(&creator)) || FAILED(creator->SetTarget(target)) ||
      FAILED(creator->SetDescription(description)))
    return false;
  for (const auto& [id, bytes] : resources) {
    if (FAILED(creator->AddResource(bytes.constData(), static_cast<UINT>(bytes.size()), id))) return false;
  }
  return SUCCEEDED(creator->Save(path));
}

inline CVelObjPtr<IProjBinFileLoader> OpenImage(const QString& path) {
  CVelObjPtr<IProjBinFileLoader> loader;
  EXPECT_EQ(CreateBinFileLoaderObject(&loader), S_OK);
  EXPECT_EQ(loader->Open(path), S_OK) << path.toStdString();
  return loader;
}

// The bytes of resource `id` as the container loader reads them.
inline QByteArray LoaderResource(IProjBinFileLoader* loader, UINT id) {
  CVelObjPtr<IProjBinFileRes> res;
  if (FAILED(loader->OpenResource(id, &res))) return {};
  QByteArray b(static_cast<qsizetype>(res->GetSize()), Qt::Uninitialized);
  UINT done = 0;
  if (FAILED(res->Read(b.data(), res->GetSize(), &done)) || done != res->GetSize()) return {};
  return b;
}

// A host that lives on the test's stack and records what the extension shows.
class FakeUploadHost final : public IProjUploadShell, public IProjUploadProgress {
 public:
  LONG AddRef() override { return ++refs; }
  LONG Release() override { return --refs; }
  QWidget* GetParentWindow() override { return parent; }
  HRESULT GetOwnerObject(IObjBase** out) override {
    *out = withOwner ? static_cast<IProjUploadShell*>(this) : nullptr;
    if (*out) AddRef();
    return *out ? S_OK : E_FAIL;
  }
  HRESULT GetReporter(IProjReporter** out) override {
    *out = reporter.get();
    reporter->AddRef();
    return S_OK;
  }
  HRESULT GetProgress(IProjUploadProgress** out) override {
    *out = withSink ? this : nullptr;
    if (*out) AddRef();
    return *out ? S_OK : E_FAIL;
  }
  void SetChildWindow(QWidget* window) override { children.push_back(window); }
  void SetStatusText(int, const QString& text) override { statuses.push_back(text); }
  void SetPercent(int percent) override { percents.push_back(percent); }

  LONG refs = 0;
  QWidget* parent = nullptr;
  bool withOwner = true;
  bool withSink = true;
  CVelObjPtr<CRecordingReporter> reporter = CRecordingReporter::Make();
  std::vector<QWidget*> children;
  std::vector<QString> statuses;
  std::vector<int> percents;
};
