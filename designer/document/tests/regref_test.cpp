/*
 * Checks how a register reference binds to the registers of a loaded project, which types it
 * accepts, how owner counts follow the binding and which texts it produces. The fixture first puts
 * four registers into the project's library, one U16, two strings and one S16. The tests bind by
 * address and then read the owner count back from the library, so a count shows what the register
 * knows and not what the reference believes. The last tests cover the type table, the hand-off to
 * the register dialog and the owner object itself.
 */
#include "document/regref.h"

#include "docfixture.h"
#include "document/drawobj.h"
#include "document/regowner.h"
#include "document/regtypes.h"
#include "document/shellservices.h"
#include "standinkinds.h"

namespace {

using CWidget = CStandInObj;

// Answers the register dialog as told and remembers the reference it got.
class CRegAskShell : public IShellServices {
 public:
  int RunRegisterDialog(CRegRef& ref) override {
    m_asked = &ref;
    return m_answer;
  }
  // Starts as a refusal, so the first question put to this shell fails until the test sets IDOK.
  int m_answer = IDCANCEL;
  CRegRef* m_asked = nullptr;
};

class RegRef : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    ASSERT_TRUE(Project().Load(WriteProject(QStringLiteral("regs"), QStringLiteral("Target=\"VRK070T\""))));
    m_lib = Project().GetRegLib();
    ASSERT_NE(m_lib, nullptr);
    // Two string registers are needed so that a reference limited to strings can move from one to
    // the other; the U16 one serves as the refused type.
    AddReg(0x0010, [](IProjReg* r) { return r->SetTypeU16(0, 0, 65535); });
    AddReg(0x0011, [](IProjReg* r) { return r->SetTypeStr(QString(), 16, 0x0804); });
    AddReg(0x0012, [](IProjReg* r) { return r->SetTypeStr(QString(), 16, 0x0804); });
    AddReg(0x0013, [](IProjReg* r) { return r->SetTypeS16(0, -5, 5); });
  }

  template <class F>
  void AddReg(UINT addr, F type) {
    // The ASSERT macros return from the function they stand in, which is why the result is void
    // and the register comes back by way of the library.
    CVelObjPtr<IProjReg> reg;
    ASSERT_TRUE(SUCCEEDED(m_lib->CreateReg(&reg)));
    ASSERT_TRUE(SUCCEEDED(reg->SetAddr(addr)));
    ASSERT_TRUE(SUCCEEDED(type(reg.get())));
    ASSERT_TRUE(SUCCEEDED(m_lib->AddReg(reg.get())));
  }

  // Gives -1 when no register has the address, which keeps a missing register apart from one with
  // 0 owners.
  int Owners(UINT addr) {
    CVelObjPtr<IProjReg> reg;
    return SUCCEEDED(m_lib->GetRegByAddr(addr, &reg)) ? reg->GetOwnerCount() : -1;
  }

  IProjRegLib* m_lib = nullptr;
  CWidget m_widget;
  CRegOwner m_owner{&m_widget};
};

TEST_F(RegRef, ATypeOutsideTheAcceptedOnesIsRefused) {
  CRegRef ref;
  EXPECT_EQ(ref.GetAllowedTypes(), 0x1FFu);
  // The owner is handed over before any register is bound; it is attached once SetAddress
  // succeeds.
  ref.Set(PROJ_REG_STR, nullptr, &m_owner);
  ASSERT_TRUE(ref.SetAddress(0x0011));
  // A refused address leaves the earlier binding whole: 0x0011 stays bound with its one owner, and
  // 0x0010 never gains one.
  EXPECT_FALSE(ref.SetAddress(0x0010));  // U16
  EXPECT_FALSE(ref.SetAddress(0x0100));  // no register there
  EXPECT_EQ(ref.GetReg()->GetAddr(), 0x0011);
  EXPECT_EQ(ref.GetOwner(), &m_owner);
  EXPECT_EQ(Owners(0x0011), 1);
  EXPECT_EQ(Owners(0x0010), 0);

  EXPECT_TRUE(ref.SetAddress(0x0011));  // the one held: nothing changes
  EXPECT_EQ(Owners(0x0011), 1);
}

TEST_F(RegRef, RebindingMovesTheOwner) {
  CRegRef ref;
  ref.Set(PROJ_REG_STR, nullptr, &m_owner);
  ASSERT_TRUE(ref.SetAddress(0x0011));
  ASSERT_TRUE(ref.SetAddress(0x0012));
  EXPECT_EQ(Owners(0x0011), 0);
  EXPECT_EQ(Owners(0x0012), 1);

  // Copying into another reference attaches the owner a second time.
  CRegRef copy;
  copy.Set(ref.GetAllowedTypes(), ref.GetReg(), ref.GetOwner());
  EXPECT_EQ(Owners(0x0012), 2);
  // Clearing gives back only the copy's own attachment, so the count falls from 2 to 1 and the
  // first reference stays bound.
  copy.Clear();
  EXPECT_EQ(copy.GetReg(), nullptr);
  EXPECT_EQ(Owners(0x0012), 1);

  // A new register is held without the owner; the old one is let go.
  ASSERT_TRUE(ref.CreateReg());
  EXPECT_EQ(ref.GetReg()->GetAddr(), -1);
  EXPECT_EQ(ref.GetReg()->GetOwnerCount(), 0);
  EXPECT_EQ(Owners(0x0012), 0);
}

TEST_F(RegRef, Texts) {
  CRegRef ref;
  // Without a register the address reads as -1, printed unsigned: FFFFFFFF hex is 4294967295.
  EXPECT_EQ(ref.FormatAddress(), QStringLiteral("FFFFFFFFH(4294967295)"));
  EXPECT_EQ(ref.GetTypeName(), QString());
  ASSERT_TRUE(ref.SetAddress(0x0010));
  EXPECT_EQ(ref.FormatAddress(), QStringLiteral("0010H(16)"));
  EXPECT_EQ(ref.GetTypeName(), QStringLiteral("U16"));
  EXPECT_EQ(ref.FormatOwnerCount(), QStringLiteral("0"));
  EXPECT_EQ(ref.FormatMarked(), QStringLiteral("否"));
  ASSERT_TRUE(ref.SetAddress(0xFF00));  // a system register of the model
  EXPECT_EQ(ref.FormatMarked(), QStringLiteral("是"));

  CRegRef allowed;
  allowed.Set(PROJ_REG_U16 | PROJ_REG_S16, nullptr, nullptr);
  QString text = QStringLiteral("old");
  // The old text is replaced, and each row begins with a line break, the first one included. S16
  // comes first although the mask names U16 first, as a mask carries no order.
  allowed.GetAllowedTypesText(text);
  EXPECT_EQ(text, QStringLiteral("\nS16\t16位有符号整数\nU16\t16位无符号整数"));
}

TEST_F(RegRef, TheTypeTable) {
  const RegTypeInfo* rows = nullptr;
  ASSERT_EQ(GetRegTypeTable(&rows), 8);
  // A null pointer is allowed when only the number of rows is wanted.
  EXPECT_EQ(GetRegTypeTable(nullptr), 8);
  const UINT order[] = {1, 2, 4, 8, 16, 32, 64, 128};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(rows[i].type, order[i]);
  EXPECT_EQ(GetRegTypeName(64), QStringLiteral("FLOAT"));
  EXPECT_EQ(GetRegTypeName(128), QStringLiteral("TEXT"));
  // The default mask 0x1FF is 255 + 256, so it also holds the bit 256, which has no row in the
  // table and therefore an empty name.
  EXPECT_EQ(GetRegTypeName(256), QString());
  EXPECT_EQ(LoadStr(rows[0].rangeId), QStringLiteral("[-128, +127]"));
}

TEST_F(RegRef, ChooseAsksTheShell) {
  CRegRef ref;
  EXPECT_FALSE(ref.Choose());  // no shell registered
  CRegAskShell shell;
  SetShellServices(&shell);
  EXPECT_FALSE(ref.Choose());
  EXPECT_EQ(shell.m_asked, &ref);
  shell.m_answer = IDOK;
  EXPECT_TRUE(ref.Choose());
  // The shell is a local object, so it must be unregistered before the test returns.
  SetShellServices(nullptr);
}

TEST_F(RegRef, TheOwnerNamesItsWidget) {
  // Starts at 5 so that the -1 read afterwards is known to have been written by the call.
  int id = 5;
  EXPECT_TRUE(m_owner.GetObjectId(&id));
  EXPECT_EQ(id, -1);
  EXPECT_FALSE(m_owner.GetObjectId(nullptr));
  // AddRef and Release both answer 1: the owner is a plain member of the fixture, and its life
  // does not hang on a count.
  EXPECT_EQ(m_owner.AddRef(), 1);
  EXPECT_EQ(m_owner.Release(), 1);
}

}  // namespace
