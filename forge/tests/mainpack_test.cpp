// The main-data packer: string and byte blocks, the merge into the main data, the
// lookups and relinking, and resources 2, 0 and 1.
#include <QCryptographicHash>
#include <QTemporaryDir>
#include <vector>

#include "buildtest_util.h"
#include "modelcore/format/binfile.h"

namespace {

// Tests append bare records to the packer's areas with these helpers, then call Merge and read the
// result back from the main data. Filling must come first: Merge sorts the tables and frees the
// areas' buffers, so an offset obtained before it has to go through Relink afterwards.
class MainPack : public BuildStep {
 protected:
  // The bytes of the block at `offset` of an area, `n` long.
  static QByteArray Block(const CProjPackData& area, int offset, int n) {
    return QByteArray(reinterpret_cast<const char*>(area.GetData(static_cast<UINT>(offset))), n);
  }
  static QByteArray Le16(uint16_t v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); }

  // Only the count follows ctrls; firstCtrl keeps the none value, so a count above zero would
  // claim controls that the record does not locate. The tests here leave it at zero.
  void AddPage(uint16_t id, uint16_t ctrls = 0) {
    PRJ_PAGE p{};
    p.id = id;
    p.defaultCtrl = kPrjNone16;
    p.ctrlCount = ctrls;
    p.firstCtrl = p.showData = p.hideData = kPrjNone32;
    pack.Plain(CMainPack::kPageArea).Add(&p, sizeof p);
  }
  void AddReg(uint16_t addr) {
    PRJ_REG r{};
    r.addr = addr;
    r.flags = PRJ_REG_TYPE_U8 | kPrjRegAlways;
    r.users = kPrjNone32;
    pack.Plain(CMainPack::kRegArea).Add(&r, sizeof r);
  }
  void AddInit() {
    PRJ_INIT_PARAM init{};
    init.size = sizeof init;
    pack.Plain(CMainPack::kInitParamArea).Add(&init, sizeof init);
  }
  // The table argument is a byte offset in the main data, so this works only after Merge. The step
  // is sizeof(T): with 24-byte page records, row 2 is read at table + 48.
  template <class T>
  std::vector<T> Table(UINT table, UINT count) {
    std::vector<T> rows(count);
    for (UINT i = 0; i < count; ++i) rows[i] = pack.ReadRecord<T>(table + i * sizeof(T));
    return rows;
  }
};

// A stored string is a 16-bit byte count that includes the terminator, then the text and its NUL.
// Dropping the carriage return from the second case leaves 3 bytes, hence the count 4; an empty
// string still has count 1.
TEST_F(MainPack, StringBlocksAndTheirLimits) {
  const QString han1023 = QString(511, QChar(0x4E2D)) + u'x';  // 1022 + 1 bytes in GBK
  // The long cases meet different limits. 1024 letters convert but exceed 1023, so the message
  // gives their size; 5000 letters are cut first, so it gives 1031. 600 Chinese characters need
  // 1200 bytes in GBK and already fail in the conversion.
  const struct {
    const char* what;
    UINT codePage;
    QString text;
    QByteArray block;  // empty: refused with `message`
    QString message;
  } cases[] = {
      {"empty", 936, QString(), Le16(1) + QByteArray(1, '\0'), {}},
      {"carriage returns dropped", 1252, QStringLiteral("A\r\nB"), Le16(4) + QByteArray("A\nB", 4), {}},
      {"stops at a NUL",
       1252,
       QStringLiteral("ab") + QChar(0) + QStringLiteral("cd"),
       Le16(3) + QByteArray("ab", 3),
       {}},
      {"GBK", 936, QStringLiteral("中文"), Le16(5) + QByteArray("\xD6\xD0\xCE\xC4", 5), {}},
      {"1024 bytes",
       1252,
       QString(1024, u'a'),
       {},
       QStringLiteral("初始字符串长度(1024字节)超过了允许的最大数值(1023字节)。")},
      {"cut at 1031 characters",
       1252,
       QString(5000, u'a'),
       {},
       QStringLiteral("初始字符串长度(1031字节)超过了允许的最大数值(1023字节)。")},
      {"needs more than 1033 bytes", 936, QString(600, QChar(0x4E2D)), {}, QStringLiteral("初始字符串转换失败。")},
      {"unmappable", 1252, QStringLiteral("a中"), {}, QStringLiteral("初始字符串转换失败。")},
      {"unknown code page", 12345, QStringLiteral("a"), {}, QStringLiteral("初始字符串转换失败。")},
  };
  for (const auto& c : cases) {
    const int at = pack.AddString(c.codePage, c.text);
    if (!c.message.isEmpty()) {
      EXPECT_EQ(at, -1) << c.what;
      EXPECT_EQ(format.GetString(), c.message) << c.what;
      continue;
    }
    ASSERT_GE(at, 0) << c.what;
    EXPECT_EQ(at % 4, 0) << c.what;
    EXPECT_EQ(Block(pack.Shared(CMainPack::kStringArea), at, static_cast<int>(c.block.size())), c.block) << c.what;
  }
  const int at = pack.AddString(936, han1023);
  ASSERT_GE(at, 0) << "1023 bytes are accepted";
  // The count is 1023 text bytes plus the terminator, behind a 2-byte prefix. Ending in x and NUL
  // shows that the single-byte character after the 511 double-byte ones was not cut off.
  const QByteArray block = Block(pack.Shared(CMainPack::kStringArea), at, 2 + 1024);
  EXPECT_EQ(block.left(2), Le16(1024));
  EXPECT_EQ(block.right(2), QByteArray("x\0", 2));
  EXPECT_TRUE(shell.reporter.errors.isEmpty()) << "the caller reports";
  EXPECT_EQ(pack.AddString(936, QStringLiteral("中文")), pack.AddString(936, QStringLiteral("中文")));
}

// A string value reserves room for its longest text, not just the initial one. The prefix is the
// maximum plus one and unused room is zero: abc with maximum 10 gives count 11, 3 letters and 8
// zeros, 13 bytes together.
TEST_F(MainPack, StringValueBlocks) {
  const int empty = pack.AddStrValue(936, QString(), 5);
  ASSERT_GE(empty, 0);
  EXPECT_EQ(Block(pack.Plain(CMainPack::kStrValueArea), empty, 8), Le16(6) + QByteArray(6, '\0'));
  const int abc = pack.AddStrValue(1252, QStringLiteral("abc"), 10);
  ASSERT_GE(abc, 0);
  EXPECT_EQ(abc % 4, 0);
  EXPECT_EQ(Block(pack.Plain(CMainPack::kStrValueArea), abc, 13), Le16(11) + QByteArray("abc") + QByteArray(8, '\0'));
  EXPECT_GE(pack.AddStrValue(1252, QString(1023, u'a'), 1023), 0);

  // The buffer length is checked even when the text is empty. The text limit counts converted
  // bytes, not characters: two Chinese characters take 4 bytes in GBK and do not fit a maximum of
  // 3.
  const struct {
    QString text;
    int max;
    QString message;
  } refused[] = {
      {QString(), 1024, QStringLiteral("字符串预分配缓冲区长度(1024字节)不正确，范围是[1-1023]。")},
      {QString(), 0, QStringLiteral("字符串预分配缓冲区长度(0字节)不正确，范围是[1-1023]。")},
      {QStringLiteral("中文"), 3, QStringLiteral("初始字符串长度(4字节)超过了用户设定的上限(3字节)。")},
  };
  for (const auto& r : refused) {
    EXPECT_EQ(pack.AddStrValue(936, r.text, r.max), -1);
    EXPECT_EQ(format.GetString(), r.message);
  }
  EXPECT_EQ(pack.AddStrValue(1252, QStringLiteral("中"), 3), -1);
  EXPECT_EQ(format.GetString(), QStringLiteral("初始字符串转换失败。"));
}

TEST_F(MainPack, ByteBlocks) {
  const QByteArray big(16384, '\x5A');
  const int at = pack.AddBytes(big.constData(), 16384);
  ASSERT_GE(at, 0);
  // The data is preceded by its length, written twice as 16-bit values. 16384 is the largest size
  // accepted.
  EXPECT_EQ(Block(pack.Shared(CMainPack::kByteArea), at, 4), Le16(16384) + Le16(16384));
  EXPECT_EQ(pack.AddBytes(big.constData(), 16385), -1);
  EXPECT_EQ(format.GetString(), QStringLiteral("初始字节数据长度(16385字节)超过了允许的最大数值(16384字节)。"));
  const int a = pack.AddBytes("\x01\x02\x03", 3);
  const int b = pack.AddBytes("\x01\x02\x03", 3);
  EXPECT_EQ(a, b) << "identical blocks are stored once";
  EXPECT_NE(pack.AddBytes("\x01\x02", 2), a);
}

// The header takes 56 bytes and the 44-byte init record follows directly, 56 being a multiple of
// 8. The end is not rounded up to 104. A table without rows has offset 0, whereas a missing start
// page is 0xFFFF.
TEST_F(MainPack, AnEmptyProjectHasEmptyTablesAndNoPadding) {
  pack.SetScreen(800, 480);
  AddInit();
  pack.Merge();
  const PRJ_MAIN_HEADER h = pack.ReadRecord<PRJ_MAIN_HEADER>(0);
  EXPECT_EQ(h.headerSize, 56u);
  EXPECT_EQ(h.version, 0x00010003u);
  EXPECT_EQ(h.reserved0, 0u);
  EXPECT_EQ(h.width, 800);
  EXPECT_EQ(h.height, 480);
  EXPECT_EQ(h.startPage, 0xFFFF);
  EXPECT_EQ(h.pageCount, 0u);
  EXPECT_EQ(h.pageTable, 0u);
  EXPECT_EQ(h.regCount, 0u);
  EXPECT_EQ(h.regTable, 0u);
  EXPECT_EQ(h.initParamSize, 44u);
  EXPECT_EQ(h.initParam, 56u);
  EXPECT_EQ(h.constant24, 24u);
  EXPECT_EQ(h.ctrlIndexCount, 0u);
  EXPECT_EQ(h.ctrlIndexTable, 0u);
  EXPECT_EQ(pack.MainData().GetSize(), 100u) << "empty areas, the reserved one included, take no room";
}

// Areas start at multiples of 8. Three 8-byte index rows run from 56 to 80, the string ends at 86
// and pads to 88, the 44-byte init record ends at 132 and pads to 136, three 20-byte registers end
// at 196, and three 24-byte pages run from 200 to 272.
TEST_F(MainPack, MergePlacesAreasInOrderAndSortsTheTables) {
  pack.SetScreen(480, 272);
  const PRJ_CTRL_INDEX rows[] = {{9, 7, 0}, {3, 2, 0}, {5, 5, 1}};
  for (const PRJ_CTRL_INDEX& r : rows) pack.Shared(CMainPack::kCtrlIndexArea).Add(&r, sizeof r);
  const int str = pack.AddString(1252, QStringLiteral("abc"));  // 6 bytes: the next area pads to 8
  AddInit();
  // Address 0xFF00 goes in first and must come out last, so addresses have to be compared as
  // unsigned; as a signed 16-bit number it would sort before 2.
  AddReg(0xFF00);
  AddReg(4);
  AddReg(2);
  AddPage(7);
  AddPage(2);
  AddPage(5);
  pack.Merge();
  const PRJ_MAIN_HEADER h = pack.ReadRecord<PRJ_MAIN_HEADER>(0);
  EXPECT_EQ(h.ctrlIndexTable, 56u);
  EXPECT_EQ(pack.Relink(CMainPack::kStringArea, static_cast<UINT>(str)), 80u);
  EXPECT_EQ(h.initParam, 88u);
  EXPECT_EQ(h.regTable, 136u);
  EXPECT_EQ(h.pageTable, 200u) << "196 rounded up to 8";
  EXPECT_EQ(pack.MainData().GetSize(), 272u);
  EXPECT_EQ(h.startPage, 0) << "no start page: the first page in id order";

  std::vector<uint16_t> ids;
  for (const PRJ_PAGE& p : Table<PRJ_PAGE>(h.pageTable, h.pageCount)) ids.push_back(p.id);
  EXPECT_EQ(ids, (std::vector<uint16_t>{2, 5, 7}));
  ids.clear();
  for (const PRJ_REG& r : Table<PRJ_REG>(h.regTable, h.regCount)) ids.push_back(r.addr);
  EXPECT_EQ(ids, (std::vector<uint16_t>{2, 4, 0xFF00}));
  std::vector<uint32_t> ctrls;
  for (const PRJ_CTRL_INDEX& r : Table<PRJ_CTRL_INDEX>(h.ctrlIndexTable, h.ctrlIndexCount)) ctrls.push_back(r.id);
  EXPECT_EQ(ctrls, (std::vector<uint32_t>{3, 5, 9}));

  // Lookups return positions in the sorted tables, so page 5, added last, is at 1. The two lookups
  // report a miss differently: 0xFFFF for a page, -1 for a register.
  EXPECT_EQ(pack.FindPageIndex(5), 1u);
  EXPECT_EQ(pack.FindPageIndex(-1), 0xFFFFu);
  EXPECT_EQ(pack.FindPageIndex(6), 0xFFFFu);
  EXPECT_EQ(pack.FindRegIndex(0xFF00), 2);
  EXPECT_EQ(pack.FindRegIndex(3), -1);
  EXPECT_EQ(pack.Relink(CMainPack::kStringArea, kPrjNone32), kPrjNone32);
  EXPECT_EQ(pack.Shared(CMainPack::kStringArea).GetSize(), 0u) << "the areas' buffers are freed";
}

// Pages go in as 7, 2, 5 and are sorted to 2, 5, 7, so id 5 gives index 1. With -1 the first page
// starts. Id 6 is absent, which stops the merge instead of falling back to the first page.
TEST_F(MainPack, StartPage) {
  const struct {
    int startId;
    uint16_t index;  // 0xFFFF: the build ends with 2031
  } cases[] = {{-1, 0}, {5, 1}, {7, 2}, {6, 0xFFFF}};
  for (const auto& c : cases) {
    CMainPack p;
    ProjBuild::g_build.mainPack = &p;
    PRJ_PAGE page{};
    for (uint16_t id : {7, 2, 5}) {
      page.id = id;
      p.Plain(CMainPack::kPageArea).Add(&page, sizeof page);
    }
    p.SetStartPageId(c.startId);
    if (c.index == 0xFFFF) {
      EXPECT_EQ(Fatal([&] { p.Merge(); }), QStringLiteral("未能找到启动页面，请检查启动页面设置。"));
      continue;
    }
    p.Merge();
    EXPECT_EQ(p.Header().startPage, c.index) << c.startId;
  }
}

// Users name pages by id until relinking puts the page's index there: 30, 30, 40 become 1, 1, 2.
// Registers 5 and 6 share the list, so it must be converted a single time; a second pass would
// look up index 1 as an id, and no page has it.
TEST_F(MainPack, RegistersAreRelinkedAndSharedListsConvertedOnce) {
  for (uint16_t id : {40, 10, 30}) AddPage(id);  // page indexes: 10 -> 0, 30 -> 1, 40 -> 2
  const PRJ_REG_USER list[] = {{30, 7}, {30, 3}, {40, 0}};
  const UINT users = pack.Shared(CMainPack::kUserListArea).AddAligned(list, sizeof list);
  EXPECT_EQ(pack.Shared(CMainPack::kUserListArea).AddAligned(list, sizeof list), users);
  const int value = pack.AddStrValue(1252, QStringLiteral("hi"), 4);
  PRJ_REG r{};
  r.users = users;
  r.userCount = 3;
  r.flags = PRJ_REG_TYPE_U8 | kPrjRegAlways;
  for (uint16_t addr : {5, 6}) {
    r.addr = addr;
    pack.Plain(CMainPack::kRegArea).Add(&r, sizeof r);
  }
  r = {};
  r.addr = 9;
  r.flags = PRJ_REG_TYPE_STR | kPrjRegAlways;
  r.value = static_cast<UINT>(value);
  r.max = 4;
  r.users = kPrjNone32;
  pack.Plain(CMainPack::kRegArea).Add(&r, sizeof r);
  AddInit();
  pack.Merge();
  pack.RelinkRegisters();

  const PRJ_MAIN_HEADER h = pack.Header();
  const std::vector<PRJ_REG> regs = Table<PRJ_REG>(h.regTable, h.regCount);
  ASSERT_EQ(regs.size(), 3u);
  EXPECT_EQ(regs[0].users, regs[1].users) << "one list for both registers";
  EXPECT_EQ(regs[0].users, pack.Relink(CMainPack::kUserListArea, users));
  std::vector<std::pair<int, int>> pairs;
  for (const PRJ_REG_USER& u : Table<PRJ_REG_USER>(regs[0].users, 3)) pairs.emplace_back(u.page, u.ctrl);
  EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 7}, {1, 3}, {2, 0}}));
  EXPECT_EQ(regs[2].users, kPrjNone32);
  EXPECT_EQ(regs[2].value, pack.Relink(CMainPack::kStrValueArea, static_cast<UINT>(value)));
  // Reading returns the whole reserved buffer, the maximum of 4 plus the terminator, not only the
  // two letters.
  std::span<const uint8_t> text;
  ASSERT_TRUE(PrjReadStrValue(pack.View(), regs[2].value, text));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(text.data()), static_cast<int>(text.size())),
            QByteArray("hi\0\0\0", 5));
}

TEST_F(MainPack, ImageReferencesBoundToRegistersBecomeRegisterIndexes) {
  AddReg(2);
  AddReg(8);
  // A button record with two references at 4 and 12, a text record with its
  // background mode first and references at 12 and 20.
  std::vector<uint8_t> button(20), text(28), plainText(28);
  // In a reference, a first field of 2 binds it to a register whose address is in the last field;
  // 1 marks a fixed image with its id there. Address 8 becomes index 1 because register 2 sorts
  // before it.
  const PRJ_IMAGE_REF bound{2, 0, 0, 8}, fixed{1, 0, 0, 300};
  std::memcpy(&button[4], &bound, 8);
  std::memcpy(&button[12], &fixed, 8);
  text[0] = 2;
  std::memcpy(&text[12], &fixed, 8);
  std::memcpy(&text[20], &bound, 8);
  plainText[0] = 1;
  std::memcpy(&plainText[20], &bound, 8);
  const UINT b = pack.Plain(CMainPack::kDetailArea).AddAligned(button.data(), 20);
  const UINT t = pack.Plain(CMainPack::kDetailArea).AddAligned(text.data(), 28);
  const UINT p = pack.Plain(CMainPack::kDetailArea).AddAligned(plainText.data(), 28);
  AddInit();
  pack.Merge();
  const UINT bm = pack.Relink(CMainPack::kDetailArea, b), tm = pack.Relink(CMainPack::kDetailArea, t),
             pm = pack.Relink(CMainPack::kDetailArea, p);
  pack.RelinkButtonRefs(bm);
  pack.RelinkTextRefs(tm);
  pack.RelinkTextRefs(pm);
  EXPECT_EQ(pack.ReadRecord<PRJ_IMAGE_REF>(bm + 4).image, 1) << "register 8 is index 1";
  EXPECT_EQ(pack.ReadRecord<PRJ_IMAGE_REF>(bm + 12).image, 300) << "a fixed image keeps its id";
  EXPECT_EQ(pack.ReadRecord<PRJ_IMAGE_REF>(tm + 20).image, 1);
  EXPECT_EQ(pack.ReadRecord<PRJ_IMAGE_REF>(pm + 20).image, 8) << "only an image background is relinked";

  // The first field 0 is neither kind used above, and 77 is no register's address; relinking this
  // ends the build. So does the none offset, or one at the very end of the main data, where no
  // record can start.
  PRJ_IMAGE_REF unknown{0, 0, 0, 77};
  pack.WriteRecord(bm + 4, unknown);
  EXPECT_EQ(Fatal([&] { pack.RelinkButtonRefs(bm); }), Text(2000));
  EXPECT_EQ(Fatal([&] { pack.RelinkButtonRefs(kPrjNone32); }), Text(2000));
  EXPECT_EQ(Fatal([&] { pack.RelinkTextRefs(pack.MainData().GetSize()); }), Text(2000)) << "outside the main data";
}

TEST_F(MainPack, WriteAddsDigestSummaryAndMainData) {
  pack.SetScreen(800, 480);
  AddReg(1);
  AddInit();
  pack.Merge();
  CVelObjPtr<IProjBinFileCreator> creator;
  ASSERT_EQ(CreateBinFileCreatorObject(&creator), S_OK);
  ASSERT_EQ(creator->SetTarget(QStringLiteral("VRK070T")), S_OK);
  pack.Write(creator.get());
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("x.vrkbin"));
  ASSERT_EQ(creator->Save(file), S_OK);

  CVelObjPtr<IProjBinFileLoader> loader;
  ASSERT_EQ(CreateBinFileLoaderObject(&loader), S_OK);
  ASSERT_EQ(loader->Open(file), S_OK);
  // The header is read from the raw file because the order of the entries is under test, while the
  // loader is asked by id. The digest and the summary lie ahead of the main data they describe.
  PRJBIN_HEADER header;
  QFile raw(file);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  ASSERT_EQ(raw.read(reinterpret_cast<char*>(&header), sizeof header), qint64(sizeof header));
  ASSERT_EQ(header.count, 3u);
  EXPECT_EQ(header.entries[0].id, 2u);
  EXPECT_EQ(header.entries[1].id, 0u);
  EXPECT_EQ(header.entries[2].id, 1u);

  auto read = [&](UINT id) {
    CVelObjPtr<IProjBinFileRes> res;
    EXPECT_EQ(loader->OpenResource(id, &res), S_OK);
    QByteArray b(static_cast<int>(res->GetSize()), '\0');
    UINT done = 0;
    res->Read(b.data(), res->GetSize(), &done);
    return b;
  };
  const QByteArray main = read(1);
  // The digest is recomputed from the stored bytes, so resource 2 and the copy in the summary must
  // both cover exactly what was written as resource 1.
  const QByteArray md5 = QCryptographicHash::hash(main, QCryptographicHash::Md5);
  EXPECT_EQ(read(2), md5);
  const QByteArray infoBytes = read(0);
  ASSERT_EQ(infoBytes.size(), 32);
  PRJ_INFO info;
  std::memcpy(&info, infoBytes.constData(), sizeof info);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(info.md5), 16), md5);
  EXPECT_EQ(info.version, 0x00010003u);
  EXPECT_EQ(info.reserved, 0u);
  EXPECT_EQ(info.mainSize, static_cast<uint32_t>(main.size()));
  EXPECT_EQ(info.width, 800);
  EXPECT_EQ(info.height, 480);
}

}  // namespace
