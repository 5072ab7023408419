// A table resource headed by PRJ_TABLE_HEAD, with the data resource its entries
// point into: the font and image packs. The head's digest covers the table after
// the digest and then the whole data, so a module can tell an unchanged part.
// The data is kept on disk: it grows with the pictures and glyphs of a project,
// and the image writer reads it from there.
#pragma once

#include "build/dataspool.h"
#include "modelcore/format/prjbin.h"
#include "modelcore/graphics/packdata.h"

struct IProjBinFileCreator;

class CTablePack {
 public:
  explicit CTablePack(UINT entrySize);
  CTablePack(const CTablePack&) = delete;
  CTablePack& operator=(const CTablePack&) = delete;

  CProjPackData& Table() { return m_table; }
  CDataSpool& Data() { return m_data; }
  const CProjPackData& Table() const { return m_table; }
  const CDataSpool& Data() const { return m_data; }
  // Where the data is kept: the folder of the image being built.
  void SetSpoolFolder(const QString& folder) { m_data.SetFolder(folder); }

  // What its resources take in the compiled image as they stand: the digest,
  // the table and the data, each padded to the next resource.
  quint64 ImageBytes() const;

  UINT GetCount() const;
  // Entry `index`, null outside the table.
  const BYTE* GetEntry(UINT index) const;

  // Writes the MD5 over the table from its byte 16 and then the data over the
  // table's first 16 bytes.
  void Digest();

 protected:
  // Appends one entry, the head before the first.
  void AppendEntry(const void* entry);
  // With at least one entry and some data: the digest, then the resources
  // (first 16 bytes of the table, the table, the data). A refused resource ends
  // the build.
  void WriteResources(IProjBinFileCreator* creator, UINT digestId, UINT tableId, UINT dataId);

 private:
  UINT m_entrySize;
  CProjPackData m_table;
  CDataSpool m_data{kPrjBlockAlign};
};
