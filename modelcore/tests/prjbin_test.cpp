// The readers of the compiled-image records: lookups over sorted tables and
// bounds checks that never leave the bytes they were given.
#include <gtest/gtest.h>

#include <vector>

#include "modelcore/format/prjbinreader.h"

namespace {

// Copies the raw bytes of v to offset at, growing the buffer with zeros when they do not fit.
// Passing b.size() appends, since the argument is evaluated before the resize. T must be trivially
// copyable.
template <class T>
void Put(std::vector<uint8_t>& b, size_t at, const T& v) {
  if (b.size() < at + sizeof(T)) b.resize(at + sizeof(T));
  std::memcpy(b.data() + at, &v, sizeof(T));
}

// Builds a main block: room for the header, a zeroed init parameter record, then the page,
// register and control tables. Each table's offset is taken from the buffer size just before its
// rows are appended, so the header can only be written at the end, over the space kept at 0. An
// empty table gets offset 0. Rows are stored as given, so callers must pass them in ascending key
// order for the lookups to work.
std::vector<uint8_t> MainWith(std::vector<PRJ_PAGE> pages, std::vector<PRJ_REG> regs,
                              std::vector<PRJ_CTRL_INDEX> rows) {
  std::vector<uint8_t> b(kPrjMainHeaderSize + sizeof(PRJ_INIT_PARAM));
  PRJ_MAIN_HEADER h{};
  h.headerSize = kPrjMainHeaderSize;
  h.version = kPrjFormatVersion;
  h.initParamSize = sizeof(PRJ_INIT_PARAM);
  h.initParam = kPrjMainHeaderSize;
  h.constant24 = kPrjMainHeaderConst;
  h.pageCount = static_cast<uint32_t>(pages.size());
  h.pageTable = pages.empty() ? 0 : static_cast<uint32_t>(b.size());
  for (const PRJ_PAGE& p : pages) Put(b, b.size(), p);
  h.regCount = static_cast<uint32_t>(regs.size());
  h.regTable = regs.empty() ? 0 : static_cast<uint32_t>(b.size());
  for (const PRJ_REG& r : regs) Put(b, b.size(), r);
  h.ctrlIndexCount = static_cast<uint32_t>(rows.size());
  h.ctrlIndexTable = rows.empty() ? 0 : static_cast<uint32_t>(b.size());
  for (const PRJ_CTRL_INDEX& r : rows) Put(b, b.size(), r);
  Put(b, 0, h);
  return b;
}

PRJ_PAGE Page(uint16_t id) {
  PRJ_PAGE p{};
  p.id = id;
  return p;
}
PRJ_REG Reg(uint16_t addr) {
  PRJ_REG r{};
  r.addr = addr;
  return r;
}

TEST(PrjBinLayout, LittleEndianScalarsAndRecordBounds) {
  const uint8_t bytes[] = {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A};
  const CPrjBytes v(bytes, sizeof bytes);
  uint16_t u16 = 7;
  uint32_t u32 = 7;
  EXPECT_TRUE(v.ReadU16(0, u16));
  EXPECT_EQ(u16, 0x1234);
  EXPECT_TRUE(v.ReadU32(2, u32));
  // The bytes from offset 2 are 78 56 BC 9A, lowest first.
  EXPECT_EQ(u32, 0x9ABC5678u);
  // Offset 3 plus 4 bytes ends at 7, one past the 6 bytes there are.
  EXPECT_FALSE(v.ReadU32(3, u32));
  EXPECT_EQ(u32, 0x9ABC5678u) << "a failed read leaves its output alone";
  // Adding 2 to this offset would wrap round to 1 and look valid, so the bounds check must not
  // rely on that sum.
  EXPECT_FALSE(v.ReadU16(UINT64_MAX, u16));
  PRJ_REG_USER user;
  // The arguments are the table's offset, its record count and the index wanted.
  EXPECT_TRUE(v.ReadAt(0, 1, 0, user));
  EXPECT_FALSE(v.ReadAt(0, 2, 1, user)) << "the second record runs past the end";
  EXPECT_FALSE(v.ReadAt(0, 1, 1, user)) << "index beyond the count";
  // The count times the record size must not wrap in 32 bits, or a huge table would seem to fit.
  EXPECT_FALSE(v.HoldsTable<PRJ_PAGE>(0, 0xFFFFFFFF));
  EXPECT_TRUE(v.HoldsTable<PRJ_PAGE>(6, 0)) << "an empty table at the end fits";
}

TEST(PrjBinLayout, MainHeaderNeedsItsConstantsAndTablesInside) {
  std::vector<uint8_t> b = MainWith({Page(1)}, {Reg(2)}, {});
  PRJ_MAIN_HEADER h;
  ASSERT_TRUE(PrjReadMainHeader(CPrjBytes(b), h));
  struct Row {
    size_t at;
    uint32_t value;
  } const broken[] = {{0, 55}, {36, 40}, {44, 25}, {20, 2}, {32, 0xFFFFFFF0}, {40, 0x10000}};
  // Each row damages one 32-bit field in a fresh copy, so a rejection can only come from that
  // field.
  for (const Row& row : broken) {
    std::vector<uint8_t> c = b;
    Put(c, row.at, row.value);
    EXPECT_FALSE(PrjReadMainHeader(CPrjBytes(c), h)) << "offset " << row.at;
  }
  EXPECT_FALSE(PrjReadMainHeader(CPrjBytes(b.data(), 55), h));
}

TEST(PrjBinLayout, LookupsBySortedKey) {
  // The keys ascend with gaps between them. A lookup returns the position in the table, not the
  // key: control 70000 is at position 2.
  std::vector<uint8_t> b =
      MainWith({Page(2), Page(5), Page(7)}, {Reg(3), Reg(0xFF00), Reg(0xFF0F)}, {{4, 0, 0}, {9, 2, 1}, {70000, 1, 0}});
  const CPrjBytes v(b);
  PRJ_MAIN_HEADER h;
  ASSERT_TRUE(PrjReadMainHeader(v, h));
  EXPECT_EQ(PrjFindPageIndex(v, h, 2), 0);
  EXPECT_EQ(PrjFindPageIndex(v, h, 7), 2);
  EXPECT_EQ(PrjFindPageIndex(v, h, 6), kPrjNone16);
  EXPECT_EQ(PrjFindPageIndex(v, h, -1), kPrjNone16);
  EXPECT_EQ(PrjFindPageIndex(v, h, 0xFFFF), kPrjNone16);
  EXPECT_EQ(PrjFindRegIndex(v, h, 0xFF00), 1);
  EXPECT_EQ(PrjFindRegIndex(v, h, 0xFF0F), 2);
  EXPECT_EQ(PrjFindRegIndex(v, h, 4), -1);
  // Cut to 16 bits, 0x1FF00 would become 0xFF00 and wrongly match position 1, so the whole value
  // must be compared.
  EXPECT_EQ(PrjFindRegIndex(v, h, 0x1FF00), -1);
  EXPECT_EQ(PrjFindCtrlRow(v, h, 70000), 2);
  EXPECT_EQ(PrjFindCtrlRow(v, h, 5), -1);

  const std::vector<uint8_t> empty = MainWith({}, {}, {});
  ASSERT_TRUE(PrjReadMainHeader(CPrjBytes(empty), h));
  EXPECT_EQ(PrjFindPageIndex(CPrjBytes(empty), h, 0), kPrjNone16);
  EXPECT_EQ(PrjFindRegIndex(CPrjBytes(empty), h, 0), -1);
}

TEST(PrjBinLayout, BlocksAreCheckedAgainstTheirLengths) {
  // The blocks start at offsets 0, 5, 9, 15 and 21, each with a 16-bit length. A string's length
  // counts its NUL, which the returned span leaves out. A bytes block holds its length twice, and
  // both must agree. Send data has one more byte between the length and the data.
  std::vector<uint8_t> b = {3, 0, 'a', 'b',  0,       // string "ab"
                            2, 0, 'a', 'b',           // string without its NUL
                            2, 0, 2,   0,    9,   8,  // bytes {9, 8}
                            2, 0, 3,   0,    9,   8,  // lengths that differ
                            2, 0, 0,   0x41, 0x42};   // send data
  const CPrjBytes v(b);
  std::span<const uint8_t> s;
  ASSERT_TRUE(PrjReadString(v, 0, s));
  EXPECT_EQ(std::string(s.begin(), s.end()), "ab");
  EXPECT_FALSE(PrjReadString(v, 5, s));
  ASSERT_TRUE(PrjReadBytes(v, 9, s));
  EXPECT_EQ(std::vector<uint8_t>(s.begin(), s.end()), (std::vector<uint8_t>{9, 8}));
  EXPECT_FALSE(PrjReadBytes(v, 15, s));
  ASSERT_TRUE(PrjReadSendData(v, 21, s));
  EXPECT_EQ(std::vector<uint8_t>(s.begin(), s.end()), (std::vector<uint8_t>{0x41, 0x42}));
  // Read from 23, the length bytes are 00 41, that is 0x4100 or 16640.
  EXPECT_FALSE(PrjReadSendData(v, 23, s)) << "a length that runs past the end";
}

}  // namespace
