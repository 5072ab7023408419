/*
 * Stores blobs in one spool file and finds duplicates by digest, size and then bytes. AddAligned
 * has the whole blob in memory, so it looks for a twin before writing. Begin, Append and End write
 * first and cut the file back if a twin turns up or the limit is passed. Both ways share one index
 * and append to the same file, so AddAligned must not be called between Begin and End.
 */
#include "build/dataspool.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "build/builderext.h"

namespace {

// Bytes compared or hashed at a time when stored blobs are read back.
constexpr UINT kChunk = 1 << 20;

}  // namespace

// For a given state, different words give different states, as both steps can be undone: the
// multiplier is odd and the shift only folds high bits down.
void CDataSpool::CDigest::Mix(quint64 word) {
  m_h = (m_h ^ word) * 0xFF51AFD7ED558CCDull;
  m_h ^= m_h >> 29;
}

// The digest depends on the bytes, not on how they are split, so a blob added in pieces matches
// one added whole. With pieces of 3 and 7 bytes, five of the 7 complete the first word and two
// wait in the tail.
void CDataSpool::CDigest::Add(const BYTE* p, quint64 n) {
  m_length += n;
  while (n > 0 && m_tailBytes != 0) {
    m_tail |= quint64{*p++} << (8 * m_tailBytes);
    --n;
    if (++m_tailBytes == 8) {
      Mix(m_tail);
      m_tail = 0;
      m_tailBytes = 0;
    }
  }
  // Whole words are taken only with an empty tail: the loop above ends when the tail is empty or
  // the input is used up.
  for (; n >= 8; p += 8, n -= 8) {
    quint64 w;
    std::memcpy(&w, p, sizeof w);
    Mix(w);
  }
  for (; n > 0; --n) m_tail |= quint64{*p++} << (8 * m_tailBytes++);
}

// The length tells apart blobs that differ only in zero bytes at the end, whose tails can be
// equal.
quint64 CDataSpool::CDigest::Value() const {
  quint64 h = (m_h ^ m_tail ^ (m_length << 3)) * 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 32);
}

// With alignment 4, an area of 10 bytes counts as 12, so an image of 100 leaves 88. A smaller
// total gives 0 instead of wrapping around.
quint64 CDataSpool::Beside() const {
  if (!m_imageBytes) return 0;
  const quint64 all = m_imageBytes(), own = Aligned(m_file.Size());
  return all > own ? all - own : 0;
}

quint64 CDataSpool::Key(const CDigest& digest) const {
  return m_digestMap ? m_digestMap(digest.Value()) : digest.Value();
}

// Padding counts too: at size 10 and alignment 4, a blob of 5 needs 17 bytes besides the other
// areas. Reaching the limit exactly is allowed.
bool CDataSpool::HasRoom(quint64 n) const { return Beside() + Aligned(m_file.Size()) + n <= m_limit; }

template <class Same>
std::optional<UINT> CDataSpool::Find(quint64 digest, UINT size, Same same) const {
  const auto [first, last] = m_blobs.equal_range(digest);
  // Different blobs may share a digest, so each candidate is tried; the size test comes first and
  // spares reading the file.
  for (auto it = first; it != last; ++it)
    if (it->second.size == size && same(it->second.offset)) return it->second.offset;
  return std::nullopt;
}

bool CDataSpool::StoredEquals(UINT at, const BYTE* bytes, UINT n) const {
  std::vector<BYTE> chunk(std::min(n, kChunk));
  for (UINT done = 0; done < n;) {
    const UINT part = std::min(n - done, kChunk);
    m_file.Read(at + done, chunk.data(), part);
    if (std::memcmp(chunk.data(), bytes + done, part) != 0) return false;
    done += part;
  }
  return true;
}

bool CDataSpool::StoredEqual(UINT a, UINT b, UINT n) const {
  std::vector<BYTE> left(std::min(n, kChunk)), right(left.size());
  for (UINT done = 0; done < n;) {
    const UINT part = std::min(n - done, kChunk);
    m_file.Read(a + done, left.data(), part);
    m_file.Read(b + done, right.data(), part);
    if (std::memcmp(left.data(), right.data(), part) != 0) return false;
    done += part;
  }
  return true;
}

std::optional<UINT> CDataSpool::AddAligned(const void* bytes, UINT n) {
  if (!bytes || n == 0) return GetSize();
  const auto* p = static_cast<const BYTE*>(bytes);
  CDigest digest;
  digest.Add(p, n);
  const quint64 key = Key(digest);
  // Searched before the room test, so a duplicate still gets its offset when the area is full.
  if (const auto found = Find(key, n, [&](UINT at) { return StoredEquals(at, p, n); })) return found;
  if (!HasRoom(n)) return std::nullopt;
  // Padding is written only once the blob is known to fit, so a refusal leaves the file unchanged.
  m_file.AppendZeros(Aligned(m_file.Size()) - m_file.Size());
  const auto at = static_cast<UINT>(m_file.Size());
  m_file.Append(p, n);
  m_blobs.emplace(key, CBlob{at, n});
  return at;
}

void CDataSpool::Begin() {
  // The end before padding is kept so that End can remove the padding as well: size 10 with
  // alignment 4 gives m_before 10 and m_start 12.
  m_before = m_file.Size();
  m_start = Aligned(m_before);
  m_overflow = Beside() + m_start > m_limit;
  if (!m_overflow) m_file.AppendZeros(m_start - m_before);
  m_digest = CDigest();
}

void CDataSpool::Append(const void* bytes, quint64 n) {
  // Overflow lasts until the next Begin; a later, smaller piece that would fit must not be joined
  // on after a gap.
  if (m_overflow || n == 0) return;
  if (Beside() + m_file.Size() + n > m_limit) {
    m_overflow = true;  // nothing more is written: the blob is dropped at End
    return;
  }
  m_digest.Add(static_cast<const BYTE*>(bytes), n);
  m_file.Append(bytes, n);
}

void CDataSpool::AppendZeros(quint64 n) {
  // Going through Append puts the zeros under the limit and into the digest like other bytes.
  AppendZerosTo(n, [this](const void* bytes, quint64 part) { Append(bytes, part); });
}

std::optional<UINT> CDataSpool::End() {
  if (m_overflow) {
    m_file.Truncate(m_before);
    return std::nullopt;
  }
  const auto at = static_cast<UINT>(m_start);
  const auto n = static_cast<UINT>(m_file.Size() - m_start);
  if (n == 0) {
    m_file.Truncate(m_before);
    return static_cast<UINT>(m_before);
  }
  const quint64 key = Key(m_digest);
  // The new blob is not in the index yet, so it cannot match itself.
  if (const auto found = Find(key, n, [&](UINT other) { return StoredEqual(other, at, n); })) {
    m_file.Truncate(m_before);
    return found;
  }
  m_blobs.emplace(key, CBlob{at, n});
  return at;
}

QByteArray CDataSpool::Read(UINT offset, UINT n) const {
  QByteArray out(static_cast<qsizetype>(n), Qt::Uninitialized);
  m_file.Read(offset, out.data(), n);
  return out;
}

void CDataSpool::AddTo(QCryptographicHash& hash) const {
  std::vector<BYTE> chunk(kChunk);
  // Padding between blobs is hashed too, one chunk in memory at a time.
  for (quint64 done = 0, size = m_file.Size(); done < size;) {
    const auto part = static_cast<UINT>(std::min<quint64>(size - done, kChunk));
    m_file.Read(done, chunk.data(), part);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(chunk.data()), part));
    done += part;
  }
}
