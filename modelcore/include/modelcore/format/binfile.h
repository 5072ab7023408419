// The compiled-image container (".vrkbin"): a 4096-byte header with an MD5
// digest, the device-model ID, a description, the build time and a table of up to
// 128 numbered resources whose bytes follow the header. Which resources exist and
// what they hold is the compiler's business; this is the container only.
#pragma once

#include <QString>
#include <bit>
#include <cstddef>

#include "modelcore/core/objbase.h"

class QIODevice;

static_assert(std::endian::native == std::endian::little, "the file layout is read and written in place");

inline constexpr UINT kPrjBinHeaderSize = 4096;
inline constexpr UINT kPrjBinFormat = 680;
inline constexpr UINT kPrjBinMaxResources = 128;
inline constexpr UINT kPrjBinMaxTarget = 35;       // characters, without the terminator
inline constexpr UINT kPrjBinMaxDescription = 63;  // characters, without the terminator
inline constexpr UINT kPrjBinTableOffset = 1024;
// Each resource starts at a multiple of kPrjBinAlign, and none ends past
// kPrjBinMaxEnd: offsets are 32-bit, and a loader refuses files of 4 GiB or more.
inline constexpr UINT kPrjBinAlign = 4;
inline constexpr unsigned long long kPrjBinMaxEnd = 0xFFFFFFFFULL;
// What a resource of `size` bytes takes in the file, the padding before the
// next one included.
constexpr unsigned long long PrjBinSpan(unsigned long long size) {
  return (size + kPrjBinAlign - 1) / kPrjBinAlign * kPrjBinAlign;
}
// The result of a digest mismatch or of a file too large to be one (Win32 error 23).
inline constexpr HRESULT kPrjBinCrcError = MakeHResult(0x80070017);

struct PRJBIN_ENTRY {
  UINT id = 0;
  UINT reserved0 = 0;
  UINT size = 0;
  UINT reserved1 = 0;
  UINT offset = 0;  // absolute, a multiple of 4
  UINT reserved2 = 0;
};
static_assert(sizeof(PRJBIN_ENTRY) == 24);

// All integers little-endian, texts UTF-16LE and NUL-terminated.
struct PRJBIN_HEADER {
  char magic[8];  // "$PRJBIN$"
  // MD5 over bytes 0..7 and 24..4095 of the header and the whole payload.
  BYTE digest[16];
  UINT format;
  UINT count;
  SYSTEMTIME buildTime;  // UTC, taken at save time
  BYTE reserved0[16];
  char16_t target[kPrjBinMaxTarget + 1];
  char16_t description[kPrjBinMaxDescription + 1];
  BYTE reserved1[760];
  PRJBIN_ENTRY entries[kPrjBinMaxResources];
};
static_assert(sizeof(PRJBIN_HEADER) == kPrjBinHeaderSize);
static_assert(offsetof(PRJBIN_HEADER, digest) == 8);
static_assert(offsetof(PRJBIN_HEADER, format) == 24);
static_assert(offsetof(PRJBIN_HEADER, count) == 28);
static_assert(offsetof(PRJBIN_HEADER, buildTime) == 32);
static_assert(offsetof(PRJBIN_HEADER, target) == 64);
static_assert(offsetof(PRJBIN_HEADER, description) == 136);
static_assert(offsetof(PRJBIN_HEADER, reserved1) == 264);
static_assert(offsetof(PRJBIN_HEADER, entries) == kPrjBinTableOffset);

// Collects resources and texts; nothing is written before Save.
struct IProjBinFileCreator : IObjBase {
  // Writes the whole file through a temporary file in the same folder that then
  // replaces the old one, so a failed save leaves the previous file intact.
  // E_INVALIDARG for an empty path; the Win32 error when the file cannot be
  // created; STG_E_CANTSAVE when writing fails. Rewrites time and digest each time.
  virtual HRESULT Save(const QString& path) = 0;
  // 1 to 35 characters, else E_INVALIDARG and the field is unchanged.
  virtual HRESULT SetTarget(const QString& modelId) = 0;
  // An empty text clears the field; 64 characters or more give E_INVALIDARG.
  virtual HRESULT SetDescription(const QString& text) = 0;
  // Appends a copy at the next multiple of 4. E_INVALIDARG for null data or size
  // 0; E_FAIL when 128 resources are present; E_OUTOFMEMORY when the payload
  // cannot grow or the file would reach 4 GiB.
  virtual HRESULT AddResource(const void* data, UINT size, UINT id) = 0;
  // The same for `size` bytes that `source` holds from its start, which are not
  // copied: every Save reads them again, so the device stays open and unchanged
  // until the last Save. A resource of any size then costs no memory.
  // E_INVALIDARG also for a null, unreadable or sequential device or one
  // shorter than size.
  virtual HRESULT AddResourceFrom(QIODevice* source, UINT size, UINT id) = 0;
};

// A reader over one resource with a read position of its own; it keeps its
// loader alive until it is released.
struct IProjBinFileRes : IObjBase {
  virtual UINT GetID() const = 0;
  virtual UINT GetSize() const = 0;
  // STG_E_INVALIDFUNCTION when position >= size (the position is unchanged).
  virtual HRESULT Seek(UINT position) = 0;
  // Reads up to count bytes at the read position and advances it by what was
  // read. STG_E_INVALIDPOINTER for a null buffer or done pointer.
  virtual HRESULT Read(void* buffer, UINT count, UINT* done) = 0;
};

struct IProjBinFileLoader : IObjBase {
  // Opens and verifies the file: E_INVALIDARG for an empty path; the Win32 error
  // when it cannot be opened or read; E_FAIL for a header that is not one or a
  // resource entry that lies outside the file; kPrjBinCrcError for a digest
  // mismatch or a file of 4 GiB or more. After a failure the loader is empty.
  virtual HRESULT Open(const QString& path) = 0;
  // Empty before a successful Open.
  virtual QString GetTarget() const = 0;
  virtual QString GetDescription() const = 0;
  // E_INVALIDARG for null.
  virtual HRESULT GetBuildTime(SYSTEMTIME* out) const = 0;
  // Size of the first entry with that id, 0 when there is none.
  virtual UINT GetResourceSize(UINT id) const = 0;
  // A reader over the first entry with that id: E_INVALIDARG for a null
  // out-pointer, E_FAIL (out-pointer null) when there is none.
  virtual HRESULT OpenResource(UINT id, IProjBinFileRes** out) = 0;
  virtual BOOL HasResource(UINT id) const = 0;
};

extern "C" HRESULT CreateBinFileCreatorObject(IProjBinFileCreator** out);
extern "C" HRESULT CreateBinFileLoaderObject(IProjBinFileLoader** out);
