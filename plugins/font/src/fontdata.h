// Glyph data: the bytes of one glyph file, owned (read from a file) or borrowed
// (the caller's memory).
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "modelcore/interfaces/font.h"

class CFontDataFile : public CObjBaseImpl<IProjFontData> {
 public:
  CFontDataFile(std::unique_ptr<BYTE[]> bytes, UINT size) : m_bytes(std::move(bytes)), m_size(size) {}
  UINT GetSize() override { return m_size; }
  const BYTE* GetData(UINT offset, UINT size) override;

 private:
  std::unique_ptr<BYTE[]> m_bytes;
  UINT m_size;
};

class CFontDataMemory : public CObjBaseImpl<IProjFontData> {
 public:
  CFontDataMemory(const BYTE* bytes, UINT size) : m_bytes(bytes), m_size(size) {}
  UINT GetSize() override { return m_size; }
  const BYTE* GetData(UINT offset, UINT size) override;

 private:
  const BYTE* m_bytes;
  UINT m_size;
};

inline constexpr uint64_t kWholeFile = UINT64_MAX;

// Reads a whole file, or its first `maxBytes`, into a new CFontDataFile.
// Opening never blocks (a FIFO included); a file that is not a regular one is
// refused with E_ACCESSDENIED and `notRegular` set. With `noFollow` a link as
// the last component is refused. The file must be below 2 GiB.
HRESULT ReadFontDataFile(const QString& path, bool noFollow, IProjFontData** out, bool* notRegular = nullptr,
                         uint64_t maxBytes = kWholeFile);
