// A short byte string with 32 bytes of storage inside the object: the command
// bytes of pages (on show, on hide) and of link and inching buttons.
#pragma once

#include <QString>

#include "platform/velxml.h"
#include "platform/wintypes.h"

class CBinData {
 public:
  static constexpr UINT kInlineSize = 32;
  // A Binary node is read back into this many bytes at most.
  static constexpr UINT kMaxLoadSize = 32;

  CBinData();
  CBinData(const CBinData& other);
  CBinData& operator=(const CBinData& other);
  ~CBinData();

  // Room for exactly `n` bytes, length `n`; the old content is not kept.
  BYTE* Alloc(UINT n);
  // Back to the empty state on the inline buffer.
  void Reset();

  UINT GetLength() const { return m_nLength; }
  UINT GetCapacity() const { return m_nCapacity; }
  const BYTE* GetData() const { return m_pData; }
  BYTE* GetData() { return m_pData; }
  bool IsEmpty() const { return m_nLength == 0; }
  // The same length and bytes (null with length 0 equals the empty string).
  BOOL IsEqual(const BYTE* data, UINT length) const;
  // Copies `length` bytes in.
  void Set(const BYTE* data, UINT length);

  // A Binary node `tag`; nothing is written for an empty string.
  void Save(CVelXmlNode& parent, const QString& tag) const;
  // FALSE and no change when `tag` is missing; else the first 32 bytes of its
  // value (none when the value is not a byte string).
  BOOL Load(const CVelXmlNode& parent, const QString& tag);

 private:
  bool IsInline() const { return m_pData == m_buf; }

  UINT m_nLength = 0;
  UINT m_nCapacity = kInlineSize;
  BYTE* m_pData = m_buf;
  BYTE m_buf[kInlineSize] = {};
};
