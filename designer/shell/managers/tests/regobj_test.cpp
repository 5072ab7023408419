/*
 * Drives the dialog that creates or edits one register, through its edits, check boxes and type
 * list, and checks the messages and the stored register. The reference passed in decides the mode:
 * an unbound one starts a new register, a bound one edits that register within its edit mask. For
 * a new register the type has to be chosen before values are typed, because choosing it brings up
 * the matching pane with that type's defaults. On accept the entries are checked, and a refused
 * one leaves the register library as it was.
 */
#include "shellmanagers/dlgregobj.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <cfloat>

#include "document/propctrllocale.h"
#include "managersfixture.h"
#include "shellmanagers/dlgregpane.h"
#include "uilib/wuxlistctrl.h"

namespace {

// Rows of the type list of a new register, in table order.
enum TypeRow { kS8, kU8, kS16, kU16, kS32, kU32, kFloat, kText };

class RegObj : public ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    OpenProject();
  }

  // The row numbers are those of TypeRow and fit only the eight-row list of a new register; an
  // existing one lists a single type.
  static void ChooseType(CDlgRegObj& dlg, int row) { Find<CWuxListCtrl>(dlg, 5080)->SelectItem(row); }
  static void Type(CDlgRegObj& dlg, int id, const QString& text) { Find<QLineEdit>(dlg, id)->setText(text); }
  static QString Text(CDlgRegObj& dlg, int id) { return Find<QLineEdit>(dlg, id)->text(); }

  // A new register of the row's type with the given edits; true when accepted.
  bool CreateNew(int row, std::initializer_list<std::pair<int, QString>> edits) {
    CRegRef ref;
    CDlgRegObj dlg(ref);
    ChooseType(dlg, row);
    // The edits come after the type, since choosing a type refills the limits and the initial
    // value and would overwrite them.
    for (const auto& [id, text] : edits) Type(dlg, id, text);
    dlg.accept();
    return dlg.result() == QDialog::Accepted;
  }
};

// Address 0 is taken, so the dialog proposes 1. No type is preselected, no pane is shown, and
// accepting in that state is refused.
TEST_F(RegObj, ANewRegisterStartsAtTheLowestFreeAddress) {
  ASSERT_NE(AddReg(0), nullptr);
  CRegRef ref;
  CDlgRegObj dlg(ref);
  EXPECT_EQ(Find<CWuxListCtrl>(dlg, 5080)->GetItemCount(), 8);
  EXPECT_EQ(Text(dlg, 5084), QStringLiteral("1"));
  EXPECT_TRUE(Find<QCheckBox>(dlg, 5087)->isChecked());
  EXPECT_TRUE(Find<QCheckBox>(dlg, 5086)->isChecked());
  EXPECT_EQ(dlg.GetShownPane(), nullptr);
  dlg.accept();
  EXPECT_EQ(LastMessage(), Message(kStrChooseRegType));
  // Taking 1 while the dialog is open shows that the button searches the library again and does
  // not reuse the earlier proposal.
  ASSERT_NE(AddReg(1), nullptr);
  Find<QPushButton>(dlg, 5085)->click();
  EXPECT_EQ(Text(dlg, 5084), QStringLiteral("2"));
}

TEST_F(RegObj, NumericEntriesAreChecked) {
  const struct {
    int row;
    // Each row breaks one rule: 256 and -129 lie just outside U8 and S8, the initial value 5 is
    // below the minimum 10, 65280 is the first system address, 65535 lies beyond both ranges, and
    // "ab" lacks the 0x prefix that hex needs.
    const char *initial, *min, *max, *address;
    QString message;
  } cases[] = {
      {kU8, "300", "0", "255", "16", Message(kStrBadRegInitial)},
      {kU8, "", "0", "255", "16", Message(kStrBadRegInitial)},
      {kU8, "5", "0", "256", "16", Message(kStrBadRegMax)},
      {kS8, "5", "-129", "5", "16", Message(kStrBadRegMin)},
      {kU16, "5", "10", "20", "16", Message(kStrRegInitialOutOfRange)},
      {kU16, "5", "0", "20", "65280",
       QStringLiteral("这个地址是为系统功能保留的，属于系统寄存器地址[65280-65534]，请选择另一个寄存器地址。")},
      {kU16, "5", "0", "20", "65535", QStringLiteral("请输入一个有效的寄存器地址[0 - 65279]。")},
      {kU16, "5", "0", "20", "ab", QStringLiteral("请输入一个有效的寄存器地址[0 - 65279]。")},
      {kU16, "5", "0", "20", "0",
       QStringLiteral("寄存器地址“0”已经分配。\n不能修改已分配的寄存器，请使用另一个未分配的地址再试。")},
  };
  // Occupies address 0 for the last case, which must be refused and not overwrite the register
  // there.
  ASSERT_NE(AddReg(0), nullptr);
  const int before = m_lib->GetCount();
  for (const auto& c : cases) {
    EXPECT_FALSE(CreateNew(c.row, {{5102, QString::fromLatin1(c.initial)},
                                   {5100, QString::fromLatin1(c.min)},
                                   {5101, QString::fromLatin1(c.max)},
                                   {5084, QString::fromLatin1(c.address)}}))
        << c.initial << " " << c.address;
    EXPECT_EQ(LastMessage(), c.message) << c.initial << " " << c.address;
  }
  EXPECT_EQ(m_lib->GetCount(), before);
}

TEST_F(RegObj, ANewRegisterTakesWhatWasTyped) {
  CRegRef ref;
  CDlgRegObj dlg(ref);
  ChooseType(dlg, kU16);
  // Address and initial value both accept hex with a 0x prefix, so 0x10 is stored as 16.
  Type(dlg, 5084, QStringLiteral("0x20"));
  Type(dlg, 5102, QStringLiteral("0x10"));
  Type(dlg, 5081, QStringLiteral("level"));
  Type(dlg, 5090, QStringLiteral("tank"));
  Find<QCheckBox>(dlg, 5086)->setChecked(false);
  dlg.accept();
  ASSERT_EQ(dlg.result(), QDialog::Accepted) << LastMessage().toStdString();
  IProjReg* reg = RegAt(0x20);
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(dlg.GetRef().GetReg(), reg);
  EXPECT_EQ(reg->GetValueU16(), 16);
  // Never typed: the maximum is the U16 default that the pane filled in.
  EXPECT_EQ(reg->GetMaxU16(), 65535);
  EXPECT_EQ(reg->GetName(), QStringLiteral("level"));
  EXPECT_EQ(reg->GetComment(), QStringLiteral("tank"));
  EXPECT_TRUE(reg->GetWritable());
  EXPECT_FALSE(reg->GetNotify());
  // Nothing in this test sets these last three, so they are the defaults of a new register:
  // readable, not marked and open to every edit.
  EXPECT_TRUE(reg->GetReadable());
  EXPECT_FALSE(reg->GetMarked());
  EXPECT_EQ(reg->GetEditMask(), static_cast<UINT>(PROJ_REG_EDIT_ALL));
}

TEST_F(RegObj, SwitchingTheTypeRefillsTheDefaults) {
  CRegRef ref;
  CDlgRegObj dlg(ref);
  ChooseType(dlg, kS16);
  EXPECT_EQ(Text(dlg, 5100), QStringLiteral("-32768"));
  EXPECT_EQ(Text(dlg, 5101), QStringLiteral("32767"));
  // The typed 7 must not survive the change of type: the initial value goes back to 0 along with
  // the new limits.
  Type(dlg, 5102, QStringLiteral("7"));
  ChooseType(dlg, kU16);
  EXPECT_EQ(Text(dlg, 5100), QStringLiteral("0"));
  EXPECT_EQ(Text(dlg, 5101), QStringLiteral("65535"));
  EXPECT_EQ(Text(dlg, 5102), QStringLiteral("0"));
  ChooseType(dlg, kText);
  EXPECT_EQ(dlg.GetShownPane()->objectName(), QStringLiteral("309"));
  EXPECT_EQ(Text(dlg, 5110), QStringLiteral("16"));
}

TEST_F(RegObj, AFloatRegisterTakesTheLimitsThePaneShows) {
  // Only the address is typed, so the limits are read from the text the pane shows. The exact
  // comparison below fails if that text loses precision on the way back.
  EXPECT_TRUE(CreateNew(kFloat, {{5084, QStringLiteral("40")}})) << LastMessage().toStdString();
  IProjReg* reg = RegAt(40);
  ASSERT_NE(reg, nullptr);
  EXPECT_EQ(reg->GetMinR32(), -FLT_MAX);
  EXPECT_EQ(reg->GetMaxR32(), FLT_MAX);
  EXPECT_EQ(reg->GetValueR32(), 0.0f);
}

TEST_F(RegObj, TextLengthsAreChecked) {
  const struct {
    const char* length;
    int answer;
    UINT stored;  // 0: refused
    QString message;
  } cases[] = {
      {"300", IDYES, 255, Message(kStrQueryRegTextLength)},
      {"300", IDNO, 300, Message(kStrQueryRegTextLength)},
      {"1024", IDYES, 0, QStringLiteral("文本长度最大值不能超过1023字节。")},
      {"0", IDYES, 0, Message(kStrBadRegTextLength)},
      {"", IDYES, 0, Message(kStrBadRegTextLength)},
      {"32", IDYES, 32, QString()},
  };
  // Each case gets its own address, because a register accepted earlier would block the next one.
  UINT address = 100;
  for (const auto& c : cases) {
    m_yesNo = c.answer;
    m_messages.clear();
    const bool accepted = CreateNew(
        kText,
        {{5084, QString::number(address)}, {5110, QString::fromLatin1(c.length)}, {5112, QStringLiteral("你好")}});
    EXPECT_EQ(accepted, c.stored != 0) << c.length;
    EXPECT_EQ(LastMessage(), c.message) << c.length;
    if (c.stored) {
      ASSERT_NE(RegAt(address), nullptr);
      EXPECT_EQ(RegAt(address)->GetMaxStrLength(), c.stored);
      EXPECT_EQ(RegAt(address)->GetValueStr(), QStringLiteral("你好"));
      // The locale is not touched here, so this is the one preset for a new text register.
      EXPECT_EQ(RegAt(address)->GetLcid(), 0x0804u);
    } else {
      EXPECT_EQ(RegAt(address), nullptr);
    }
    ++address;
  }
}

TEST_F(RegObj, AnExistingRegisterKeepsWhatItsMaskGuards) {
  IProjReg* reg = AddReg(0x30, 4);
  ASSERT_NE(reg, nullptr);
  reg->SetName(QStringLiteral("fixed"));
  // Clears only the name bit, so comment and value stay editable and show that the mask works
  // field by field.
  reg->SetEditMask(PROJ_REG_EDIT_ALL & ~PROJ_REG_EDIT_NAME);
  CRegRef ref;
  ref.Set(CRegRef::kAllTypes, reg, nullptr);
  CDlgRegObj dlg(ref);
  EXPECT_EQ(Find<CWuxListCtrl>(dlg, 5080)->GetItemCount(), 1);
  EXPECT_FALSE(Find<CWuxListCtrl>(dlg, 5080)->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>(dlg, 5084)->isEnabled());
  // The address is shown in decimal, 48 for 0x30, and cannot be changed for an existing register.
  EXPECT_EQ(Text(dlg, 5084), QStringLiteral("48"));
  EXPECT_FALSE(Find<QLineEdit>(dlg, 5081)->isEnabled());
  EXPECT_EQ(Text(dlg, 5081), QStringLiteral("fixed"));
  EXPECT_EQ(Text(dlg, 5102), QStringLiteral("4"));
  // setText works on a disabled edit as well, so accept itself has to obey the mask: this text is
  // dropped while the comment and the value are stored.
  Type(dlg, 5081, QStringLiteral("renamed"));
  Type(dlg, 5090, QStringLiteral("note"));
  Type(dlg, 5102, QStringLiteral("9"));
  dlg.accept();
  ASSERT_EQ(dlg.result(), QDialog::Accepted) << LastMessage().toStdString();
  EXPECT_EQ(reg->GetName(), QStringLiteral("fixed"));
  EXPECT_EQ(reg->GetComment(), QStringLiteral("note"));
  EXPECT_EQ(reg->GetValueU16(), 9);
}

TEST_F(RegObj, ValuesOfARegisterWithoutTheValueBitAreShownDisabled) {
  IProjReg* reg = AddReg(0x31, 0, [](IProjReg* r) { return r->SetTypeStr(QStringLiteral("abc"), 20, 0x0409); });
  ASSERT_NE(reg, nullptr);
  // Without the value bit the pane still has to show length, text and locale as stored, but the
  // text can no longer be edited.
  reg->SetEditMask(PROJ_REG_EDIT_ALL & ~PROJ_REG_EDIT_VALUE);
  CRegRef ref;
  ref.Set(CRegRef::kAllTypes, reg, nullptr);
  CDlgRegObj dlg(ref);
  EXPECT_EQ(Text(dlg, 5110), QStringLiteral("20"));
  EXPECT_EQ(Text(dlg, 5112), QStringLiteral("abc"));
  EXPECT_FALSE(Find<QLineEdit>(dlg, 5112)->isEnabled());
  LONG_PTR lcid = 0;
  ASSERT_TRUE(Find<CPropCtrlLocale>(dlg, 5111)->GetCurSelData(&lcid));
  EXPECT_EQ(lcid, 0x0409);
}

// Captures the three looks of the dialog: no type chosen yet, the numeric pane and the text pane.
TEST_F(RegObj, Grab) {
  CRegRef ref;
  CDlgRegObj dlg(ref);
  EXPECT_TRUE(GrabShows(dlg, QStringLiteral("shellmanagers_regobj_new"), QStringLiteral("帮我选择一个地址")));
  ChooseType(dlg, kS16);
  EXPECT_TRUE(GrabShows(dlg, QStringLiteral("shellmanagers_regobj_num"), QStringLiteral("-32768")));
  ChooseType(dlg, kText);
  EXPECT_TRUE(GrabShows(dlg, QStringLiteral("shellmanagers_regobj_str"), QStringLiteral("文本编码：")));
}

}  // namespace
