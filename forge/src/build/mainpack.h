// The main-data packer: while a project is emitted every record of the main data
// goes into one of thirteen areas, with offsets relative to its own area; Merge
// lays the areas out into the main data and writes its header, the link pass
// then moves offsets into the main data and turns ids into table indexes, and
// Write adds the main data with its digest and summary to the compiled image.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>

#include "modelcore/format/prjbinreader.h"
#include "modelcore/graphics/packdata.h"

struct IProjBinFileCreator;

class CMainPack {
 public:
  enum EPlainArea {
    kInitParamArea,
    kStrValueArea,
    kReservedArea,  // never written
    kRegArea,
    kPageArea,
    kCtrlArea,
    kDetailArea,
    kPlainAreaCount
  };
  // Areas that store identical blocks once.
  enum ESharedArea {
    kCtrlIndexArea,
    kStringArea,
    kByteArea,
    kSendDataArea,
    kUserListArea,
    kClockNameArea,
    kSharedAreaCount
  };

  static constexpr UINT kAreaGrowBy = 8192;

  CMainPack();
  CMainPack(const CMainPack&) = delete;
  CMainPack& operator=(const CMainPack&) = delete;

  CProjPackData& Plain(EPlainArea area) { return m_plain[area]; }
  CProjPackDataShared& Shared(ESharedArea area) { return m_shared[area]; }
  const CProjPackData& Plain(EPlainArea area) const { return m_plain[area]; }
  const CProjPackDataShared& Shared(ESharedArea area) const { return m_shared[area]; }

  // The page record under construction; its control count is the control
  // counter that every widget's emission takes its index from.
  PRJ_PAGE& PageRecord() { return m_page; }

  // What the header needs from the project: the device model's resolution as the
  // model declares it, and the start page id (-1 none). Set before Merge.
  void SetScreen(UINT width, UINT height);
  void SetStartPageId(int id) { m_startPageId = id; }

  // Offset of a PRJ_STRING block in the string area, or -1 with the reason left
  // in the build's formatter.
  int AddString(UINT codePage, const QString& text);
  // Offset of a PRJ_STR_VALUE block of capacity maxLength + 1 (maxLength
  // 1..kPrjMaxStringBytes), or -1 likewise.
  int AddStrValue(UINT codePage, const QString& text, int maxLength);
  // Offset of a PRJ_BYTES block, or -1 likewise.
  int AddBytes(const void* bytes, UINT length);
  // Offset of a PRJ_SEND_DATA block in the send-data area; 0xFFFFFFFF (none)
  // for no bytes or more than a block holds.
  UINT AddSendData(const void* bytes, UINT length);

  // Builds the main data from the areas, writes the header, sorts the tables and
  // finds the start page (an unknown one ends the build). The areas' buffers are
  // freed; their base addresses stay for the link pass.
  void Merge();

  // Lookups in the merged tables.
  UINT FindPageIndex(int id) const;   // 0xFFFF when absent
  int FindRegIndex(UINT addr) const;  // -1 when absent

  // An area offset stored during emission, moved into the main data; "none"
  // stays "none".
  UINT Relink(EPlainArea area, UINT offset) const { return Moved(m_plain[area], offset); }
  UINT Relink(ESharedArea area, UINT offset) const { return Moved(m_shared[area], offset); }

  // The register table in place: value offsets of STR registers and user lists
  // moved into the main data, each list's page ids turned into page indexes.
  void RelinkRegisters();
  // The PRJ_IMAGE_REF pair of a button detail record (offsets 4 and 12), and of
  // a text detail record with an image background (offsets 12 and 20): register
  // addresses become register indexes. `record` is a main-data offset.
  void RelinkButtonRefs(UINT record);
  void RelinkTextRefs(UINT record);
  // One PRJ_IMAGE_REF at a main-data offset, when it is register-driven.
  void RelinkImageRef(UINT offset);

  // The merged main data; records are edited in place by the link pass.
  const CProjPackData& MainData() const { return m_main; }
  const PRJ_MAIN_HEADER& Header() const { return m_header; }
  CPrjBytes View() const { return CPrjBytes(m_main.GetData(), m_main.GetSize()); }
  // A record of T at a main-data offset; the internal error when it does not fit.
  template <class T>
  T ReadRecord(UINT offset) const {
    T v;
    if (!View().Read(offset, v)) FailInternal();
    return v;
  }
  template <class T>
  void WriteRecord(UINT offset, const T& v) {
    if (!View().Contains(offset, sizeof(T))) FailInternal();
    std::memcpy(m_main.GetData(offset), &v, sizeof(T));
  }

  // What resources 2, 0 and 1 take in the compiled image, each padded to the
  // next resource; before the merge, with the main data as the merge would lay
  // out the areas now.
  quint64 ImageBytes() const;
  // Resources 2 (digest), 0 (summary) and 1 (main data).
  void Write(IProjBinFileCreator* creator);

 private:
  static UINT Moved(const CProjPackData& area, UINT offset) {
    return offset == kPrjNone32 ? offset : offset + area.GetBaseAddress();
  }
  [[noreturn]] static void FailInternal();
  // Copies the text without carriage returns and converts it: the byte count, or
  // -1 with message 4210 left in the formatter.
  int Convert(UINT codePage, const QString& text);
  template <class T, class Key>
  void SortTable(UINT table, UINT count, Key key);

  std::array<CProjPackData, kPlainAreaCount> m_plain;
  std::array<CProjPackDataShared, kSharedAreaCount> m_shared;
  CProjPackData m_main;
  PRJ_MAIN_HEADER m_header{};
  PRJ_PAGE m_page{};
  UINT m_width = 0;
  UINT m_height = 0;
  int m_startPageId = -1;
  // Reused by the string and byte operations so that they allocate only once.
  QString m_text;
  QByteArray m_converted;
  QByteArray m_block;
};
