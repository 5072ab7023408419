// Shared pieces of tov's tests: compiled images made with the container writer,
// and a reader of ".vrktov" files of their own that goes by byte offsets, not by
// the writer's structures.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <map>
#include <ostream>
#include <vector>

#include "recordingreporter.h"
#include "modelcore/core/reporter.h"
#include "modelcore/format/binfile.h"

// Resource id -> bytes; each resource is filled with a pattern of its own.
using Resources = std::map<UINT, QByteArray>;

inline QByteArray Pattern(int size, int seed) {
  QByteArray b(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) b[i] = static_cast<char>((i * 7 + seed * 31 + i / 251) & 0xFF);
  return b;
}

inline bool MakeImage(const QString& path, const Resources& resources, const QString& target = "VRK-800480") {
  CVelObjPtr<IProjBinFileCreator> creator;
  if (FAILED(CreateBinFileCreatorObject(&creator)) || FAILED(creator->SetTarget(target))) return false;
  for (const auto& [id, bytes] : resources) {
    if (FAILED(creator->AddResource(bytes.constData(), static_cast<UINT>(bytes.size()), id))) return false;
  }
  return SUCCEEDED(creator->Save(path));
}

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The file names in a folder, so that tests see leftovers.
inline QStringList FilesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }

// One entry of the header, read from its bytes.
struct TovEntryView {
  uint32_t id = 0, zero = 0, crc = 0, offset = 0, size = 0;
};

class TovFileView {
 public:
  explicit TovFileView(QByteArray bytes) : m_bytes(std::move(bytes)) {}
  const QByteArray& Bytes() const { return m_bytes; }
  uint16_t U16(int at) const { return static_cast<uint16_t>(Byte(at) | Byte(at + 1) << 8); }
  uint32_t U32(int at) const { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }
  QByteArray Slice(qint64 at, qint64 size) const { return m_bytes.mid(at, size); }
  // Entry i: id+1 at 0, zero at 2, CRC low at 4, offset high at 6, size low at 8,
  // offset low at 10, CRC high at 12, size high at 14.
  TovEntryView Entry(int i) const {
    const int e = 88 + 16 * i;
    TovEntryView v;
    v.id = U16(e);
    v.zero = U16(e + 2);
    v.crc = U16(e + 4) | static_cast<uint32_t>(U16(e + 12)) << 16;
    v.offset = U16(e + 10) | static_cast<uint32_t>(U16(e + 6)) << 16;
    v.size = U16(e + 8) | static_cast<uint32_t>(U16(e + 14)) << 16;
    return v;
  }
  bool EntryIsZero(int i) const { return Slice(88 + 16 * i, 16) == QByteArray(16, '\0'); }

 private:
  uint32_t Byte(int at) const { return at < m_bytes.size() ? static_cast<uint8_t>(m_bytes[at]) : 0; }
  QByteArray m_bytes;
};

// The bytes of resource `id` as the container loader reads them.
inline QByteArray LoaderResource(const QString& image, UINT id) {
  CVelObjPtr<IProjBinFileLoader> loader;
  CVelObjPtr<IProjBinFileRes> res;
  if (FAILED(CreateBinFileLoaderObject(&loader)) || FAILED(loader->Open(image)) ||
      FAILED(loader->OpenResource(id, &res)))
    return {};
  QByteArray b(static_cast<qsizetype>(res->GetSize()), Qt::Uninitialized);
  UINT done = 0;
  if (FAILED(res->Read(b.data(), res->GetSize(), &done)) || done != res->GetSize()) return {};
  return b;
}
