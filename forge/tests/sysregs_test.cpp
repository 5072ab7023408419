/*
 * Checks how sixteen system registers are laid over a project's register library and kept in its
 * sysregs.xml. The fixture starts from an empty library and a project folder, and its helpers feed
 * both inputs: registers of the project's own and the XML that a load reads. A load first sets the
 * table's values, then applies the file's entries as far as each register's edit mask allows.
 * Saving writes the system registers alone, with the one flag that a file can change.
 */
#include "modelext/sysregs.h"

#include "modelext_fixture.h"

namespace {

class SysRegs : public ::testing::Test {
 protected:
  void SetUp() override {
    regs = NewRegLib();
    ASSERT_TRUE(regs) << "varbank.so not loadable";
    service = QueryService<IProjSysRegLib>(IID_IProjSysRegLib);
    ASSERT_TRUE(service);
  }
  CVelObjPtr<IProjReg> At(UINT addr) {
    CVelObjPtr<IProjReg> reg;
    regs->GetRegByAddr(addr, &reg);
    return reg;
  }
  // Makes an S32 register named after its address in decimal: 0x10 gives own_16. At 0xFF01 name
  // and type both differ from the table's, so the take-over test can see them replaced.
  CVelObjPtr<IProjReg> AddOwn(UINT addr) {
    CVelObjPtr<IProjReg> reg;
    regs->CreateReg(&reg);
    reg->SetAddr(addr);
    reg->SetName(QStringLiteral("own_%1").arg(addr));
    reg->SetTypeS32(5, -10, 10);
    EXPECT_EQ(regs->AddReg(reg.get()), S_OK);
    return reg;
  }
  // The body goes straight inside Doc, so an empty one gives a document without Regs. A failed
  // assertion here leaves only this helper; the calling test goes on.
  void WriteSysRegs(const QByteArray& regsXml) {
    ASSERT_TRUE(WriteText(project.Config(QStringLiteral("sysregs.xml")),
                          "<?xml version=\"1.0\"?>\n<Doc>" + regsXml + "</Doc>"));
  }

  ProjectDir project;
  CVelObjPtr<IProjRegLib> regs;
  CVelObjPtr<IProjSysRegLib> service;
};

TEST_F(SysRegs, AllSixteenFollowTheLibrarysOwnRegistersInTableOrder) {
  AddOwn(0x10);
  AddOwn(0x11);
  ASSERT_EQ(service->LoadSysRegs(regs.get(), project.path.get()), S_OK);
  ASSERT_EQ(regs->GetCount(), 18);
  const auto table = ProjSysReg::SysRegDefTable();
  ASSERT_EQ(table.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    const ProjSysReg::SysRegDef& def = table[i];
    CVelObjPtr<IProjReg> reg;
    // The two own registers keep places 0 and 1, so table row i is found at 2 + i.
    ASSERT_EQ(regs->GetRegAt(2 + i, &reg), S_OK);
    SCOPED_TRACE(QString::fromUtf16(def.name).toStdString());
    EXPECT_EQ(reg->GetAddr(), static_cast<int>(0xFF00 + i));
    EXPECT_EQ(reg->GetName(), QString::fromUtf16(def.name));
    EXPECT_EQ(reg->GetComment(), ForgeStr(def.comment));
    EXPECT_EQ(reg->GetType(), def.type);
    EXPECT_TRUE(reg->GetMarked());
    EXPECT_EQ(reg->GetReadable(), def.readable);
    EXPECT_EQ(reg->GetWritable(), def.writable);
    EXPECT_EQ(reg->GetNotify(), def.notify);
    // 0xFF00 to 0xFF09 let a file change notify and nothing else; the last six allow no change.
    EXPECT_EQ(reg->GetEditMask(), i < 10 ? 0x200u : 0u);
  }
}

TEST_F(SysRegs, RowsCarryTheirTypesAndRanges) {
  ASSERT_EQ(service->LoadSysRegs(regs.get(), project.path.get()), S_OK);
  struct Row {
    UINT addr;
    UINT type;
    UINT initial, min, max;
  };
  // Where a range starts above 0, the initial value is its minimum, as with 1601. 0xFF0B starts at
  // 1 although 0 is allowed.
  const Row rows[] = {
      {0xFF01, PROJ_REG_U8, 0, 0, 255}, {0xFF02, PROJ_REG_U16, 0, 0, 4095},  {0xFF03, PROJ_REG_U16, 1601, 1601, 30827},
      {0xFF04, PROJ_REG_U8, 1, 1, 12},  {0xFF05, PROJ_REG_U8, 1, 1, 31},     {0xFF0A, PROJ_REG_U16, 0, 0, 65535},
      {0xFF0B, PROJ_REG_U8, 1, 0, 1},   {0xFF0C, PROJ_REG_U16, 0, 0, 65534},
  };
  for (const Row& r : rows) {
    CVelObjPtr<IProjReg> reg = At(r.addr);
    ASSERT_TRUE(reg) << std::hex << r.addr;
    UINT v = 0, lo = 0, hi = 0;
    EXPECT_EQ(reg->GetType(), r.type);
    EXPECT_TRUE(reg->GetValueUInt(&v) && reg->GetMinUInt(&lo) && reg->GetMaxUInt(&hi));
    EXPECT_EQ(v, r.initial) << std::hex << r.addr;
    EXPECT_EQ(lo, r.min);
    EXPECT_EQ(hi, r.max);
  }
  CVelObjPtr<IProjReg> power = At(0xFF00);
  EXPECT_EQ(power->GetType(), PROJ_REG_STR);
  EXPECT_EQ(power->GetMaxStrLength(), 16u);
  EXPECT_EQ(power->GetLcid(), 1033u);
  EXPECT_TRUE(power->GetValueStr().isEmpty());
}

TEST_F(SysRegs, AProjectRegisterAtASystemAddressIsTakenOver) {
  CVelObjPtr<IProjReg> own = AddOwn(0xFF01);
  own->SetNotify(TRUE);
  ASSERT_EQ(service->LoadSysRegs(regs.get(), project.path.get()), S_OK);
  EXPECT_EQ(regs->GetCount(), 16);
  CVelObjPtr<IProjReg> reg = At(0xFF01);
  // The project's own object is refilled, not swapped for a new one, so pointers taken before the
  // load still refer to the library's register.
  EXPECT_EQ(reg.get(), own.get());
  EXPECT_EQ(reg->GetName(), QStringLiteral("SYS_REG_CURRENT_SCREEN_BRIGHTNESS"));
  EXPECT_EQ(reg->GetComment(), QStringLiteral("当前屏幕亮度"));
  EXPECT_EQ(reg->GetType(), PROJ_REG_U8);
  EXPECT_TRUE(reg->GetMarked());
  EXPECT_FALSE(reg->GetNotify());
  EXPECT_EQ(reg->GetEditMask(), 0x200u);
}

TEST_F(SysRegs, LoadingTwiceKeepsOneSetWithTheTablesValues) {
  ASSERT_EQ(service->LoadSysRegs(regs.get(), project.path.get()), S_OK);
  At(0xFF03)->SetNotify(TRUE);
  // Nothing was saved in between, so this load puts the flag back to the table's value.
  ASSERT_EQ(service->LoadSysRegs(regs.get(), project.path.get()), S_OK);
  EXPECT_EQ(regs->GetCount(), 16);
  EXPECT_FALSE(At(0xFF03)->GetNotify());
}

// 65281 is 0xFF01 and 65291 is 0xFF0B. Fields outside the mask are skipped without an error: the
// load returns S_OK and 0xFF0B keeps the TRUE of its table row.
TEST_F(SysRegs, TheFileChangesOnlyWhatTheMaskAllows) {
  // 0xFF01 allows notify only: its name is kept; 0xFF0B allows nothing.
  WriteSysRegs(
      "<Regs>"
      "<Reg><Addr>65281</Addr><Name>renamed</Name><Notify>1</Notify></Reg>"
      "<Reg><Addr>65291</Addr><Notify>0</Notify></Reg>"
      "</Regs>");
  ASSERT_EQ(service->LoadSysRegs(regs.get(), project.path.get()), S_OK);
  EXPECT_TRUE(At(0xFF01)->GetNotify());
  EXPECT_EQ(At(0xFF01)->GetName(), QStringLiteral("SYS_REG_CURRENT_SCREEN_BRIGHTNESS"));
  EXPECT_TRUE(At(0xFF0B)->GetNotify());
}

TEST_F(SysRegs, BadFilesFailAfterApplyingWhatCameBefore) {
  struct Case {
    const char* what;
    QByteArray body;
  };
  // 65282 is 0xFF02, a good entry placed before the bad one so that its flag shows how far the
  // load got.
  const Case cases[] = {
      {"entry at a non-system address",
       "<Regs><Reg><Addr>65282</Addr><Notify>1</Notify></Reg><Reg><Addr>16</Addr></Reg></Regs>"},
      {"entry without address", "<Regs><Reg><Addr>65282</Addr><Notify>1</Notify></Reg><Reg/></Regs>"},
      {"no Regs", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSysRegs(c.body);
    EXPECT_EQ(service->LoadSysRegs(regs.get(), project.path.get()), E_FAIL);
    // The table's registers go in whatever the file holds, so a failed load still leaves the full
    // set.
    EXPECT_EQ(regs->GetCount(), 16);
    // The rounds share one library, so the empty body also shows that a load clears the flag set
    // by the round before.
    EXPECT_EQ(At(0xFF02)->GetNotify(), !c.body.isEmpty());
  }
  ASSERT_TRUE(WriteText(project.Config(QStringLiteral("sysregs.xml")), "not xml"));
  EXPECT_EQ(service->LoadSysRegs(regs.get(), project.path.get()), E_FAIL);
}

TEST_F(SysRegs, SavingWritesSixteenEntriesTheFirstTenWithNotify) {
  AddOwn(0x20)->SetMarked(TRUE);  // marked but not a system address: left out
  ASSERT_EQ(service->LoadSysRegs(regs.get(), project.path.get()), S_OK);
  At(0xFF04)->SetNotify(TRUE);
  ASSERT_EQ(service->SaveSysRegs(regs.get(), project.path.get()), S_OK);

  const QString file = project.Config(QStringLiteral("sysregs.xml"));
  EXPECT_TRUE(XmlLintOk(file));
  CVelXmlDoc doc;
  ASSERT_EQ(doc.Load(file), S_OK);
  ASSERT_EQ(doc.Root().Name(), QStringLiteral("Doc"));
  const CVelXmlNode group = doc.Root().FindChild(QStringLiteral("Regs"));
  ASSERT_FALSE(group.IsNull());
  int n = 0;
  for (CVelXmlNode reg = group.FirstChild(); !reg.IsNull(); reg = reg.NextSibling()) {
    // White space between entries must not advance n, which also gives the expected address.
    if (reg.Kind() != XML_NODE_ELEMENT) continue;
    SCOPED_TRACE(n);
    EXPECT_EQ(reg.Name(), QStringLiteral("Reg"));
    int32_t addr = 0;
    EXPECT_TRUE(reg.ReadInt(QStringLiteral("Addr"), addr));
    EXPECT_EQ(addr, 0xFF00 + n);
    EXPECT_TRUE(reg.FindChild(QStringLiteral("Name")).IsNull());
    EXPECT_TRUE(reg.FindChild(QStringLiteral("Comment")).IsNull());
    BOOL notify = FALSE;
    // The last six have no Notify: ReadBool returns false and leaves the variable FALSE. The first
    // ten carry it even when it is FALSE.
    EXPECT_EQ(reg.ReadBool(QStringLiteral("Notify"), notify), n < 10);
    EXPECT_EQ(notify, n == 4);
    ++n;
  }
  EXPECT_EQ(n, 16);

  // What was saved comes back into a fresh library.
  CVelObjPtr<IProjRegLib> again = NewRegLib();
  // The library is new, so the flag on 0xFF04 can only have come from the file.
  ASSERT_EQ(service->LoadSysRegs(again.get(), project.path.get()), S_OK);
  CVelObjPtr<IProjReg> month;
  ASSERT_EQ(again->GetRegByAddr(0xFF04, &month), S_OK);
  EXPECT_TRUE(month->GetNotify());
}

TEST_F(SysRegs, ALibraryWithoutSystemRegistersSavesADocWithoutRegs) {
  AddOwn(0x30);
  ASSERT_EQ(service->SaveSysRegs(regs.get(), project.path.get()), S_OK);
  CVelXmlDoc doc;
  ASSERT_EQ(doc.Load(project.Config(QStringLiteral("sysregs.xml"))), S_OK);
  EXPECT_TRUE(doc.Root().FindChild(QStringLiteral("Regs")).IsNull());
}

TEST_F(SysRegs, FailuresAndNullArguments) {
  EXPECT_EQ(service->LoadSysRegs(nullptr, project.path.get()), E_INVALIDARG);
  EXPECT_EQ(service->LoadSysRegs(regs.get(), nullptr), E_INVALIDARG);
  EXPECT_EQ(service->SaveSysRegs(nullptr, project.path.get()), E_INVALIDARG);
  EXPECT_EQ(service->SaveSysRegs(regs.get(), nullptr), E_INVALIDARG);
  EXPECT_EQ(regs->GetCount(), 0);
  // No config folder to write into.
  ASSERT_TRUE(QDir(project.Root()).rmdir(QStringLiteral("config")));
  // The folder could be removed only because it was empty: the refused calls above wrote nothing
  // into it.
  ASSERT_EQ(service->LoadSysRegs(regs.get(), project.path.get()), S_OK);  // no file: table only
  EXPECT_EQ(service->SaveSysRegs(regs.get(), project.path.get()), E_FAIL);
}

}  // namespace
