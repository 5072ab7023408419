// Register checks and records, with the real register library and compile
// objects that stand where widgets will be.
#include <deque>
#include <vector>

#include "build/regmgr.h"
#include "build/regowner.h"
#include "buildtest_util.h"

namespace {

// A widget on page `page` at control index `ctrl`.
class CUser final : public ProjBuild::CRegUser {
 public:
  CUser(int page, int ctrl) : m_page(page), m_ctrl(ctrl) {}
  int GetRegUserPageId() const override { return m_page; }
  int GetRegUserCtrlIndex() const override { return m_ctrl; }
  // Built with this object's address, so a CUser has to stay where it was constructed.
  ProjBuild::CRegOwner owner{this};

 private:
  int m_page, m_ctrl;
};

class RegMgr : public BuildStep {
 protected:
  void SetUp() override {
    BuildStep::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test uses regs without its
    // library.
    ASSERT_EQ(regs.LoadPlugin(QStringLiteral(PROJ_BIN_DIR "/varbank.so")), S_OK) << regs.GetLoadError().toStdString();
  }

  // A register added at `addr` and typed by `type`.
  template <class Type>
  CVelObjPtr<IProjReg> Add(UINT addr, Type type) {
    CVelObjPtr<IProjReg> r;
    EXPECT_EQ(regs->CreateReg(&r), S_OK);
    EXPECT_EQ(r->SetAddr(addr), S_OK);
    EXPECT_EQ(type(r.get()), S_OK);
    // The caller keeps a pointer to the same register, so it can still change flags or add owners
    // until Compile emits it.
    EXPECT_EQ(regs->AddReg(r.get()), S_OK);
    return r;
  }
  CVelObjPtr<IProjReg> AddU8(UINT addr) {
    return Add(addr, [](IProjReg* r) { return r->SetTypeU8(1, 0, 9); });
  }

  // Emits, merges with pages whose ids give the indexes, relinks; the table.
  std::vector<PRJ_REG> Compile(std::initializer_list<uint16_t> pageIds = {}) {
    regs.Emit(pack);
    PRJ_PAGE page{};
    for (uint16_t id : pageIds) {
      page.id = id;
      pack.Plain(CMainPack::kPageArea).Add(&page, sizeof page);
    }
    pack.Merge();
    // User lists hold page indexes, not ids, so this has to wait until Merge has set the page
    // table.
    pack.RelinkRegisters();
    std::vector<PRJ_REG> table;
    for (UINT i = 0; i < pack.Header().regCount; ++i)
      table.push_back(pack.ReadRecord<PRJ_REG>(pack.Header().regTable + i * sizeof(PRJ_REG)));
    return table;
  }
  std::vector<std::pair<int, int>> Users(const PRJ_REG& r) {
    std::vector<std::pair<int, int>> users;
    PRJ_REG_USER u;
    // The loop ends when the read fails past the last user; tests compare userCount separately.
    for (UINT i = 0; PrjReadRegUser(pack.View(), r, i, u); ++i) users.emplace_back(u.page, u.ctrl);
    return users;
  }

  // A compile object that outlives every register holding it.
  CUser& User(int page, int ctrl) { return users.emplace_back(page, ctrl); }

  // A deque keeps references to its elements valid as it grows, so User's results can be held
  // together. Declared before regs, it is also destroyed after it.
  std::deque<CUser> users;
  ProjBuild::CRegMgr regs;
};

TEST_F(RegMgr, ValueCellsFlagsAndTypes) {
  // Signed values are expected in two's complement at the type's own width, not widened to 32
  // bits: -3 becomes 0xFD here, and -300 becomes 0xFED4 in the 16-bit register below.
  Add(0x10, [](IProjReg* r) { return r->SetTypeS8(-3, -128, 127); });
  Add(0x11, [](IProjReg* r) { return r->SetTypeU16(65535, 1, 65535); });
  Add(0x12, [](IProjReg* r) { return r->SetTypeS16(-2, -300, 300); });
  Add(0x13, [](IProjReg* r) { return r->SetTypeS32(-5, INT32_MIN, 7); });
  // A float is kept as its bit pattern: 0.25 is 0x3E800000.
  Add(0x14, [](IProjReg* r) { return r->SetTypeR32(0.25f, -1.5f, 1e6f); });
  CVelObjPtr<IProjReg> str = Add(0x15, [](IProjReg* r) { return r->SetTypeStr(QStringLiteral("abc"), 10, 0x0409); });
  CVelObjPtr<IProjReg> bin = Add(0x16, [](IProjReg* r) { return r->SetTypeBin("\x01\x02", 2, 4); });
  Add(0x17, [](IProjReg*) { return S_OK; });  // untyped
  CVelObjPtr<IProjReg> u8 = Add(0x18, [](IProjReg* r) {
    r->SetWritable(FALSE);
    r->SetNotify(FALSE);
    return r->SetTypeU8(200, 100, 250);
  });
  // Clearing notify alone turns the upper flag digit from 7 to 3, so notify is 0x40. Register 0x18
  // clears writable too and is left with 1, so writable is 0x20. The lower digit tells the type.
  str->SetNotify(FALSE);

  const std::vector<PRJ_REG> t = Compile();
  // Nine registers were added and two drop out. The loop below indexes want by the size of t, so a
  // wrong size has to stop the test.
  ASSERT_EQ(t.size(), 7u) << "the byte-string and the untyped register have no record";
  const struct {
    uint16_t addr;
    uint8_t flags;
    uint32_t value, min, max;
  } want[] = {
      {0x10, 0x71, 0xFD, 0x80, 0x7F},
      {0x11, 0x74, 0xFFFF, 1, 0xFFFF},
      {0x12, 0x73, 0xFFFE, 0xFED4, 300},
      {0x13, 0x75, 0xFFFFFFFB, 0x80000000, 7},
      {0x14, 0x77, 0x3E800000, 0xBFC00000, 0x49742400},
      {0x15, 0x38, 0 /* checked below */, 0, 10},
      {0x18, 0x12, 200, 100, 250},
  };
  for (size_t i = 0; i < t.size(); ++i) {
    EXPECT_EQ(t[i].addr, want[i].addr);
    EXPECT_EQ(t[i].flags, want[i].flags) << std::hex << t[i].addr;
    if (t[i].addr != 0x15) {
      EXPECT_EQ(t[i].value, want[i].value) << std::hex << t[i].addr;
    }
    EXPECT_EQ(t[i].min, want[i].min) << std::hex << t[i].addr;
    EXPECT_EQ(t[i].max, want[i].max) << std::hex << t[i].addr;
    EXPECT_EQ(t[i].userCount, 0);
    EXPECT_EQ(t[i].users, kPrjNone32);
  }
  uint16_t capacity = 0;
  std::span<const uint8_t> cells;
  // For a string the value is an offset to its cell, which starts with a 16-bit capacity: the 10
  // characters asked for plus a terminator, 11.
  ASSERT_TRUE(pack.View().ReadU16(t[5].value, capacity));
  EXPECT_EQ(capacity, 11);
  ASSERT_TRUE(PrjReadStrValue(pack.View(), t[5].value, cells));
  EXPECT_EQ(std::vector<uint8_t>(cells.begin(), cells.end()),
            (std::vector<uint8_t>{'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(RegMgr, UserListsByPageThenControlIndexDescending) {
  CVelObjPtr<IProjReg> a = AddU8(1), b = AddU8(2), c = AddU8(3);
  // Page ids 30 and 60 sit at page indexes 2 and 5.
  CUser &w3 = User(30, 3), &w7 = User(30, 7), &w0 = User(60, 0);
  // The two registers get their owners in different orders, so the equal lists expected below
  // cannot come from the order of adding.
  for (CUser* w : {&w3, &w0, &w7}) a->AddOwner(&w->owner);
  a->AddOwner(&w7.owner);  // bound twice: one pair
  for (CUser* w : {&w7, &w0, &w3}) b->AddOwner(&w->owner);
  c->AddOwner(&w0.owner);

  // The ids are given unsorted. The merged table has them ascending, 0, 10, 30, 40, 50, 60, which
  // puts 30 at index 2 and 60 at index 5.
  const std::vector<PRJ_REG> t = Compile({60, 10, 30, 40, 0, 50});
  ASSERT_EQ(t.size(), 3u);
  const std::vector<std::pair<int, int>> order{{2, 7}, {2, 3}, {5, 0}};
  EXPECT_EQ(t[0].userCount, 3);
  EXPECT_EQ(Users(t[0]), order);
  EXPECT_EQ(t[1].users, t[0].users) << "the same users share one list";
  EXPECT_EQ(Users(t[1]), order);
  EXPECT_EQ(Users(t[2]), (std::vector<std::pair<int, int>>{{5, 0}}));
  EXPECT_EQ(t[2].users % 4, 0u);
}

TEST_F(RegMgr, ChecksAddressesAndUserCounts) {
  // 65534 is the highest address accepted; the next one, 65535, gives the first error below.
  AddU8(0xFFFE);
  AddU8(0xFFFF);
  CVelObjPtr<IProjReg> full = AddU8(5), over = AddU8(6);
  for (int i = 0; i < 256; ++i) {
    CUser& user = User(0, i);
    // full stops at 255 users, the most allowed, and over gets all 256, so only over is reported.
    if (i < 255) full->AddOwner(&user.owner);
    over->AddOwner(&user.owner);
  }
  regs.Check();
  EXPECT_EQ(shell.reporter.errors, (QStringList{QStringLiteral("寄存器地址(65535)不是合法寄存器地址。"),
                                                QStringLiteral("寄存器的引用数（使用者）256超出上限255。")}));
  EXPECT_EQ(ProjBuild::g_build.errors, 2) << "counted, and the check goes on";
}

TEST_F(RegMgr, AStringThatCannotBeConvertedEndsTheBuild) {
  // The character is set after the register was typed and added, so the failure shows only when
  // Emit converts the text. Address 0x20 appears in the message as 32.
  Add(0x20, [](IProjReg* r) { return r->SetTypeStr(QString(), 4, 0x0409); })->SetValueStr(QStringLiteral("中"));
  EXPECT_EQ(Fatal([&] { regs.Emit(pack); }),
            QStringLiteral("字符串型寄存器“32”的初始字符串转换失败：初始字符串转换失败。"));
}

TEST_F(RegMgr, SystemAddressesSortAfterTheProjectsOwn) {
  // Added out of order, so the ascending table has to come from sorting; the 0xFF00 addresses end
  // up behind 0 and 7.
  AddU8(0xFF00);
  AddU8(7);
  AddU8(0xFF0F);
  AddU8(0);
  std::vector<uint16_t> addrs;
  for (const PRJ_REG& r : Compile()) addrs.push_back(r.addr);
  EXPECT_EQ(addrs, (std::vector<uint16_t>{0, 7, 0xFF00, 0xFF0F}));
}

}  // namespace
