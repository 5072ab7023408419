/*
 * Collects a project's records in separate areas and joins them into one block of main data.
 * During emission the Add functions return offsets counted from the start of their own area. Merge
 * copies the areas behind the header, keeps each one's position as its base address and sorts the
 * tables. Only then can the Relink functions add those bases and replace page ids and register
 * addresses by table positions. Write comes last, since its digest must cover the bytes as
 * relinking left them.
 */
#include "build/mainpack.h"

#include <QCryptographicHash>
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "build/builderext.h"
#include "modelcore/format/binfile.h"
#include "platform/codepage.h"

using namespace ProjBuild;

namespace {

constexpr UINT kMsgNoStartPage = 2031;  // "未能找到启动页面，请检查启动页面设置。"
constexpr UINT kMsgWriteOutput = 2004;  // "创建输出文件失败。%s"
constexpr UINT kMsgConvert = 4210;      // "初始字符串转换失败。"
constexpr UINT kMsgStringTooLong = 4211;  // "初始字符串长度(%lu字节)超过了允许的最大数值(%lu字节)。"
constexpr UINT kMsgStrValueBuffer = 4212;  // "字符串预分配缓冲区长度(%lu字节)不正确，范围是[1-%lu]。"
constexpr UINT kMsgStrValueTooLong = 4213;  // "初始字符串长度(%lu字节)超过了用户设定的上限(%lu字节)。"
constexpr UINT kMsgBytesTooLong = 4215;  // "初始字节数据长度(%lu字节)超过了允许的最大数值(%lu字节)。"

constexpr int kScratchChars = 1031;   // characters taken from a text
constexpr UINT kScratchBytes = 1033;  // room for the converted text

}  // namespace

CMainPack::CMainPack() {
  for (CProjPackData& a : m_plain) {
    a.SetAlign(kPrjBlockAlign);
    a.SetGrowBy(kAreaGrowBy);
  }
  for (CProjPackDataShared& a : m_shared) {
    a.SetAlign(kPrjBlockAlign);
    a.SetGrowBy(kAreaGrowBy);
  }
  m_main.SetAlign(kPrjMainAlign);
  m_text.reserve(kScratchChars);
  m_converted.reserve(kScratchBytes);
  m_block.reserve(sizeof(PRJ_BYTES) + kPrjMaxBytes + 2);
}

void CMainPack::SetScreen(UINT width, UINT height) {
  m_width = width;
  m_height = height;
}

void CMainPack::FailInternal() { BuildFailInternal(); }

int CMainPack::Convert(UINT codePage, const QString& text) {
  m_text.clear();
  for (const QChar c : text) {
    // The text ends at its first NUL or once the scratch limit is reached; carriage returns are
    // dropped and do not count towards it. "A\r\nB" is converted as "A\nB".
    if (c.unicode() == 0 || m_text.size() == kScratchChars) break;
    if (c.unicode() != 0x0D) m_text.append(c);
  }
  m_converted.clear();
  // Empty text is a valid result of no bytes and does not reach the converter.
  if (m_text.isEmpty()) return 0;
  if (!CodePage::FromUnicode(codePage, m_text, m_converted) || static_cast<UINT>(m_converted.size()) > kScratchBytes) {
    BuildFormat(kMsgConvert);
    return -1;
  }
  return static_cast<int>(m_converted.size());
}

int CMainPack::AddString(UINT codePage, const QString& text) {
  const int n = Convert(codePage, text);
  if (n < 0) return -1;
  // The limit applies to converted bytes, not characters, so it can be checked only after Convert.
  if (static_cast<UINT>(n) > kPrjMaxStringBytes) {
    BuildFormat(kMsgStringTooLong, static_cast<UINT>(n), kPrjMaxStringBytes);
    return -1;
  }
  // The stored length includes the terminator: two converted bytes give a length of 3, followed by
  // the two bytes and a zero.
  const PRJ_STRING head{Narrow<uint16_t>(n + 1)};
  m_block.clear();
  m_block.append(reinterpret_cast<const char*>(&head), sizeof head);
  m_block.append(m_converted);
  m_block.append('\0');
  return static_cast<int>(m_shared[kStringArea].AddAligned(m_block.constData(), static_cast<UINT>(m_block.size())));
}

int CMainPack::AddStrValue(UINT codePage, const QString& text, int maxLength) {
  // Tested while still signed, so that a negative length cannot pass as a large capacity.
  if (maxLength <= 0 || maxLength > static_cast<int>(kPrjMaxStringBytes)) {
    BuildFormat(kMsgStrValueBuffer, static_cast<UINT>(maxLength), kPrjMaxStringBytes);
    return -1;
  }
  const int n = Convert(codePage, text);
  if (n < 0) return -1;
  if (n > maxLength) {
    BuildFormat(kMsgStrValueTooLong, static_cast<UINT>(n), static_cast<UINT>(maxLength));
    return -1;
  }
  // The head holds the capacity, not the length of the text, so the block's size depends on
  // maxLength alone. For maxLength 10 and a text of 2 bytes the head is 11, then come the 2 bytes
  // and 9 zeros.
  const PRJ_STR_VALUE head{Narrow<uint16_t>(maxLength + 1)};
  m_block.clear();
  m_block.append(reinterpret_cast<const char*>(&head), sizeof head);
  m_block.append(m_converted);
  m_block.append(maxLength + 1 - n, '\0');
  return static_cast<int>(m_plain[kStrValueArea].AddAligned(m_block.constData(), static_cast<UINT>(m_block.size())));
}

int CMainPack::AddBytes(const void* bytes, UINT length) {
  if (length > kPrjMaxBytes) {
    BuildFormat(kMsgBytesTooLong, length, kPrjMaxBytes);
    return -1;
  }
  // A null pointer is accepted only with length 0, which yields a block made of the head alone.
  if (!bytes && length) FailInternal();
  const PRJ_BYTES head{Narrow<uint16_t>(length), Narrow<uint16_t>(length)};
  m_block.clear();
  m_block.append(reinterpret_cast<const char*>(&head), sizeof head);
  if (length) m_block.append(static_cast<const char*>(bytes), length);
  return static_cast<int>(m_shared[kByteArea].AddAligned(m_block.constData(), static_cast<UINT>(m_block.size())));
}

UINT CMainPack::AddSendData(const void* bytes, UINT length) {
  // No message is left in the formatter here, unlike in AddBytes. The upper bound also keeps the
  // copy below within the fixed stack buffer.
  if (length == 0 || length > kPrjMaxSendData) return kPrjNone32;
  if (!bytes) FailInternal();
  uint8_t block[sizeof(PRJ_SEND_DATA) + kPrjMaxSendData];
  const PRJ_SEND_DATA head{Narrow<uint16_t>(length), 0};
  std::memcpy(block, &head, sizeof head);
  std::memcpy(block + sizeof head, bytes, length);
  return m_shared[kSendDataArea].AddAligned(block, static_cast<UINT>(sizeof head) + length);
}

template <class T, class Key>
void CMainPack::SortTable(UINT table, UINT count, Key key) {
  // Leaving early also covers an empty area, which Merge gives no base address, so its table
  // offset must not be used.
  if (count < 2) return;
  std::vector<T> rows(count);
  const CPrjBytes view = View();
  if (!view.HoldsTable<T>(table, count)) FailInternal();
  std::memcpy(rows.data(), m_main.GetData(table), count * sizeof(T));
  // Rows with equal keys keep the order in which they were emitted.
  std::stable_sort(rows.begin(), rows.end(), [&](const T& a, const T& b) { return key(a) < key(b); });
  std::memcpy(m_main.GetData(table), rows.data(), count * sizeof(T));
}

void CMainPack::Merge() {
  // The sum ignores alignment gaps; it only serves as the growth step of the main data, not as its
  // final size.
  UINT total = kPrjMainHeaderSize;
  for (const CProjPackDataShared& a : m_shared) total += a.GetSize();
  for (const CProjPackData& a : m_plain) total += a.GetSize();

  m_main.Release();
  m_main.SetBaseAddress(0);
  m_main.SetGrowBy(total);
  m_main.SetAlign(kPrjMainAlign);
  // Reserves the header's space ahead of all areas. The header is written at the end, when table
  // offsets and start page are known.
  m_main.AddBytes(kPrjMainHeaderSize);
  auto place = [this](CProjPackData& area) {
    if (area.GetSize() == 0) return;
    // The base address is what Moved later adds: with an area placed at 512, its offset 40 becomes
    // 552 in the main data.
    area.SetBaseAddress(m_main.AddAligned(area.GetData(), area.GetSize()));
  };
  // ImageBytes repeats this order and rounding to predict the size, so the two must change
  // together.
  for (CProjPackDataShared& a : m_shared) place(a);
  for (CProjPackData& a : m_plain) place(a);

  // A reference to the member, because the page lookup further down already reads the table offset
  // and count from m_header.
  PRJ_MAIN_HEADER& h = m_header;
  h = {};
  h.headerSize = kPrjMainHeaderSize;
  h.version = kPrjFormatVersion;
  // The device model's resolution: its library takes at most 1024 x 854.
  h.width = Narrow<uint16_t>(m_width);
  h.height = Narrow<uint16_t>(m_height);
  h.startPage = kPrjNone16;
  h.pageCount = m_plain[kPageArea].GetSize() / sizeof(PRJ_PAGE);
  h.pageTable = m_plain[kPageArea].GetBaseAddress();
  h.regCount = m_plain[kRegArea].GetSize() / sizeof(PRJ_REG);
  h.regTable = m_plain[kRegArea].GetBaseAddress();
  h.initParamSize = sizeof(PRJ_INIT_PARAM);
  h.initParam = m_plain[kInitParamArea].GetBaseAddress();
  h.constant24 = kPrjMainHeaderConst;
  h.ctrlIndexCount = m_shared[kCtrlIndexArea].GetSize() / sizeof(PRJ_CTRL_INDEX);
  h.ctrlIndexTable = m_shared[kCtrlIndexArea].GetBaseAddress();

  // Must run before any lookup by index: the link pass stores positions in these tables, and
  // sorting afterwards would make them point at other rows.
  SortTable<PRJ_REG>(h.regTable, h.regCount, [](const PRJ_REG& r) { return r.addr; });
  SortTable<PRJ_PAGE>(h.pageTable, h.pageCount, [](const PRJ_PAGE& p) { return p.id; });
  SortTable<PRJ_CTRL_INDEX>(h.ctrlIndexTable, h.ctrlIndexCount, [](const PRJ_CTRL_INDEX& r) { return r.id; });

  if (h.pageCount != 0) {
    // Without a chosen start page the first row is taken, which after sorting is the page with the
    // lowest id. A project without pages keeps "none" and does not fail.
    if (m_startPageId == -1) {
      h.startPage = 0;
    } else {
      h.startPage = Narrow<uint16_t>(FindPageIndex(m_startPageId));
      if (h.startPage == kPrjNone16) BuildFailId(kMsgNoStartPage);
    }
  }
  WriteRecord(0, h);

  for (CProjPackDataShared& a : m_shared) a.Release();
  for (CProjPackData& a : m_plain) a.Release();
}

UINT CMainPack::FindPageIndex(int id) const {
  return PrjFindPageIndex(View(), m_header.pageTable, m_header.pageCount, id);
}

int CMainPack::FindRegIndex(UINT addr) const {
  return PrjFindRegIndex(View(), m_header.regTable, m_header.regCount, addr);
}

void CMainPack::RelinkRegisters() {
  std::unordered_set<UINT> convertedLists;  // a list several registers share is converted once
  for (UINT i = 0; i < m_header.regCount; ++i) {
    const UINT at = m_header.regTable + i * sizeof(PRJ_REG);
    PRJ_REG reg = ReadRecord<PRJ_REG>(at);
    // Only a STR register's value is an offset into the string values; for other types it is left
    // as it is.
    if ((reg.flags & kPrjRegTypeMask) == PRJ_REG_TYPE_STR) reg.value = Relink(kStrValueArea, reg.value);
    if (reg.userCount != 0 && reg.users != kPrjNone32) {
      reg.users = Relink(kUserListArea, reg.users);
      // The key is the list's offset in the main data. Converting a shared list twice would look
      // up an index as if it were a page id: with pages 10, 20 and 30, id 20 becomes 1, and a
      // second pass would search for page 1. For the same reason the whole function may run only
      // once per merge.
      if (convertedLists.insert(reg.users).second) {
        for (UINT u = 0; u < reg.userCount; ++u) {
          const UINT userAt = reg.users + u * sizeof(PRJ_REG_USER);
          PRJ_REG_USER user = ReadRecord<PRJ_REG_USER>(userAt);
          // A page that is not in the table is stored as 0xFFFF and does not end the build.
          user.page = Narrow<uint16_t>(FindPageIndex(user.page));
          WriteRecord(userAt, user);
        }
      }
    }
    WriteRecord(at, reg);
  }
}

void CMainPack::RelinkImageRef(UINT offset) {
  PRJ_IMAGE_REF ref = ReadRecord<PRJ_IMAGE_REF>(offset);
  // With mode bit 0 set, `image` is a picture's id and already final. Otherwise it is a register
  // address, replaced once by its index; a second call would take that index for an address.
  if (ref.mode & 1) return;
  const int index = FindRegIndex(ref.image);
  // A register missing from the table would leave the reference without a target, so this ends the
  // build.
  if (index < 0) FailInternal();
  ref.image = Narrow<uint16_t>(index);
  WriteRecord(offset, ref);
}

void CMainPack::RelinkButtonRefs(UINT record) {
  if (record == kPrjNone32) FailInternal();
  RelinkImageRef(record + 4);
  RelinkImageRef(record + 12);
}

void CMainPack::RelinkTextRefs(UINT record) {
  if (record == kPrjNone32) FailInternal();
  if (ReadRecord<uint8_t>(record) != 2) return;  // background mode 2: image
  RelinkImageRef(record + 12);
  RelinkImageRef(record + 20);
}

quint64 CMainPack::ImageBytes() const {
  quint64 main = m_main.GetSize();
  // An empty main block means Merge has not run yet, so its layout is computed from the areas'
  // present sizes.
  if (main == 0) {
    main = kPrjMainHeaderSize;
    const auto place = [&main](const CProjPackData& area) {
      // Rounds up to the alignment, then adds the area. If the alignment were 16, a position of
      // 100 would become 112. Empty areas add no gap, just as in Merge.
      if (area.GetSize() != 0) main = (main + kPrjMainAlign - 1) / kPrjMainAlign * kPrjMainAlign + area.GetSize();
    };
    for (const CProjPackDataShared& a : m_shared) place(a);
    for (const CProjPackData& a : m_plain) place(a);
  }
  return PrjBinSpan(sizeof(PRJ_INFO::md5)) + PrjBinSpan(sizeof(PRJ_INFO)) + PrjBinSpan(main);
}

void CMainPack::Write(IProjBinFileCreator* creator) {
  if (!creator) FailInternal();
  // Taken over the whole main data, header included, so every record must have its final value by
  // now. The same digest goes into the summary and into a resource of its own.
  const QByteArray md5 = QCryptographicHash::hash(
      QByteArrayView(reinterpret_cast<const char*>(m_main.GetData()), m_main.GetSize()), QCryptographicHash::Md5);
  PRJ_INFO info{};
  std::memcpy(info.md5, md5.constData(), sizeof info.md5);
  info.version = m_header.version;
  info.mainSize = m_main.GetSize();
  info.width = m_header.width;
  info.height = m_header.height;
  // A resource the writer refused would leave an image that looks complete.
  HRESULT hr = creator->AddResource(md5.constData(), sizeof info.md5, PRJ_RES_MAIN_MD5);
  if (SUCCEEDED(hr)) hr = creator->AddResource(&info, sizeof info, PRJ_RES_INFO);
  if (SUCCEEDED(hr)) hr = creator->AddResource(m_main.GetData(), m_main.GetSize(), PRJ_RES_MAIN);
  if (FAILED(hr)) BuildFailIdResult(kMsgWriteOutput, hr);
}
