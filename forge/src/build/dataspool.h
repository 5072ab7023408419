// A data area of the compiled image kept on disk (CSpoolFile): blobs appended at
// the next multiple of the alignment, and a blob identical to an earlier one
// stored once, at the earlier one's offset, like CProjPackDataShared. Only a
// digest of each blob stays in memory; a digest that matches is confirmed
// against the stored bytes.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <functional>
#include <optional>
#include <unordered_map>

#include "build/spoolfile.h"
#include "modelcore/format/binfile.h"

class CDataSpool {
 public:
  // What the compiled image holds past its header: offsets stay 32-bit and the
  // image below 4 GiB.
  static constexpr quint64 kDefaultLimit = kPrjBinMaxEnd - kPrjBinHeaderSize;

  explicit CDataSpool(UINT align) : m_align(align ? align : 1) {}

  void SetFolder(const QString& folder) { m_file.SetFolder(folder); }
  const QString& Folder() const { return m_file.Folder(); }
  void SetLimit(quint64 limit) { m_limit = limit; }
  quint64 Limit() const { return m_limit; }
  // What the whole image holds as it stands, this area included: the limit is
  // the image's, and the other areas in it take from the same room. Unset, the
  // area is alone.
  void SetImageBytes(std::function<quint64()> imageBytes) { m_imageBytes = std::move(imageBytes); }
  // Tests give blobs one digest through `map`, so that only their stored bytes
  // tell them apart.
  void SetDigestMap(quint64 (*map)(quint64)) { m_digestMap = map; }

  UINT GetSize() const { return static_cast<UINT>(m_file.Size()); }
  // Whether a new blob of `n` bytes fits below the limit.
  bool HasRoom(quint64 n) const;

  // One blob: its offset, or none when it would pass the limit. An empty blob
  // takes no room and answers the current size.
  std::optional<UINT> AddAligned(const void* bytes, UINT n);

  // A blob written in pieces: Begin, then Append and AppendZeros, then End with
  // its offset, or none (and nothing kept) when it passed the limit.
  void Begin();
  void Append(const void* bytes, quint64 n);
  void AppendZeros(quint64 n);
  std::optional<UINT> End();

  // Stored bytes; the internal error outside the area.
  QByteArray Read(UINT offset, UINT n) const;
  // Every byte of the area into `hash`.
  void AddTo(QCryptographicHash& hash) const;
  QIODevice* Device() const { return m_file.Device(); }

 private:
  // A 64-bit digest of a blob's bytes, taken as they arrive.
  class CDigest {
   public:
    void Add(const BYTE* p, quint64 n);
    quint64 Value() const;

   private:
    void Mix(quint64 word);
    quint64 m_h = 0x9E3779B97F4A7C15ull;
    quint64 m_tail = 0;
    int m_tailBytes = 0;
    quint64 m_length = 0;
  };
  struct CBlob {
    UINT offset;
    UINT size;
  };

  // The image's bytes outside this area.
  quint64 Beside() const;
  // What a blob with this digest is filed under.
  quint64 Key(const CDigest& digest) const;
  // An earlier blob with this digest and size whose bytes `same` confirms.
  template <class Same>
  std::optional<UINT> Find(quint64 digest, UINT size, Same same) const;
  // Whether the stored bytes at `a` and `b` agree for `n` bytes.
  bool StoredEqual(UINT a, UINT b, UINT n) const;
  bool StoredEquals(UINT at, const BYTE* bytes, UINT n) const;
  quint64 Aligned(quint64 size) const { return (size + m_align - 1) / m_align * m_align; }

  UINT m_align;
  quint64 m_limit = kDefaultLimit;
  std::function<quint64()> m_imageBytes;
  quint64 (*m_digestMap)(quint64) = nullptr;
  CSpoolFile m_file;
  std::unordered_multimap<quint64, CBlob> m_blobs;
  // The blob being written: where the area ended before it, where it starts.
  quint64 m_before = 0;
  quint64 m_start = 0;
  bool m_overflow = false;
  CDigest m_digest;
};
