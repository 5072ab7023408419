// The register text: value and placeholder, password, precision, input method
// and keyboards, register choice with undo, and save and reload.
#include "document/pagelist.h"
#include "grab.h"
#include "platform/velxml.h"
#include "regkindsfixture.h"
#include "widgets/drawtextdyn.h"
#include "widgets/drawtextdynprop.h"

namespace {

// Exercises the register-bound text widget through its own setters, its property page and the undo
// history. The fixture places one sized widget in the project; setters called directly leave no
// undo entry, while entries made on the page do. Register choices are answered from the queue
// m_regShell.picks, which a test fills before it clicks the link or activates the widget; an empty
// queue counts as a cancelled choice.
constexpr int kRegLink = 2090, kPrecision = 2091, kPassword = 2092, kInput = 2093, kAppend = 2094;

class TextDyn : public RegKindsTest {
 protected:
  // A failed ASSERT_TRUE is fatal, so gtest skips the test body and no test runs on a null m_obj.
  void SetUp() override {
    RegKindsTest::SetUp();
    m_obj = Place(new CDrawTextDyn(10, 20));
    ASSERT_TRUE(m_obj);
    m_obj->SetSize(160, 40);
    m_obj->SetFont(1);
  }
  CDrawTextDyn* m_obj = nullptr;
};

// Draw with a string id gives the picture to compare with, so equality means the placeholder is on
// show. Binding alone must replace it, and with precision -1 the value 7 appears without decimals.
TEST_F(TextDyn, ShowsThePlaceholderUntilBoundThenTheValue) {
  EXPECT_EQ(Draw(*m_obj), Draw(*m_obj, kStrTextDynHint));
  EXPECT_EQ(LoadStr(kStrTextDynHint), QStringLiteral("<参数录入，请选择寄存器>"));
  m_obj->SetReg(kU16);
  EXPECT_EQ(m_obj->GetPrecision(), -1);
  EXPECT_EQ(m_obj->ShownText(), QStringLiteral("7"));
  EXPECT_NE(Draw(*m_obj), Draw(*m_obj, kStrTextDynHint));
  QString label;
  m_obj->GetRegisterText(label);
  EXPECT_EQ(label, QStringLiteral("3F00H\n"));
}

// The mask depends on the flag and on the register's type together. Binding a number shows the
// plain value and clears and disables the box, yet the flag stays set in the widget.
TEST_F(TextDyn, PasswordHidesOnlyATextRegister) {
  auto* page = ShowPage<CDrawTextDynProp>(m_obj);
  m_obj->SetPassword(TRUE);
  m_obj->SetReg(kStr);
  page->UpdateFromObject(m_obj, DRAWOBJ_CHANGED_ALL);
  EXPECT_EQ(m_obj->ShownText(), QStringLiteral("***"));
  EXPECT_TRUE(Ctrl<QCheckBox>(kPassword)->isEnabled());
  EXPECT_TRUE(Ctrl<QCheckBox>(kPassword)->isChecked());
  m_obj->SetReg(kU16);
  // The register bit alone has to refresh the password box too, because its state follows from the
  // register although the password flag did not change.
  page->UpdateFromObject(m_obj, TEXTDYN_CHANGED_REG);
  EXPECT_EQ(m_obj->ShownText(), QStringLiteral("7"));
  EXPECT_FALSE(Ctrl<QCheckBox>(kPassword)->isEnabled());
  EXPECT_FALSE(Ctrl<QCheckBox>(kPassword)->isChecked());
  EXPECT_TRUE(m_obj->GetPassword());  // kept for a text register again
}

// Both ends of the range are taken and the values one past them, 25 and -2, refused.
TEST_F(TextDyn, PrecisionTakesMinusOneTo24) {
  EXPECT_FALSE(m_obj->SetPrecision(25));
  EXPECT_FALSE(m_obj->SetPrecision(-2));
  EXPECT_TRUE(m_obj->SetPrecision(24));
  EXPECT_TRUE(m_obj->SetPrecision(-1));
  ShowPage<CDrawTextDynProp>(m_obj);
  Enter(kPrecision, QStringLiteral("3"));
  EXPECT_EQ(m_obj->GetPrecision(), 3);
  for (const char* bad : {"25", "x"}) {
    // Without clearing, the message left by "25" would let "x" pass even if it reported nothing.
    m_status.clear();
    Enter(kPrecision, QString::fromLatin1(bad));
    EXPECT_EQ(m_obj->GetPrecision(), 3) << bad;
    EXPECT_EQ(Ctrl<CPropCtrlEdit>(kPrecision)->text(), QStringLiteral("3")) << bad;
    EXPECT_EQ(m_status, QStringLiteral("数值错误。")) << bad;
  }
  // Only the typed 3 is an entry: the direct setter calls and the two refused texts recorded
  // nothing, so one undo returns to -1.
  EXPECT_EQ(UndoAll(), 1);
  EXPECT_EQ(m_obj->GetPrecision(), -1);
}

// A new static text takes the last chosen colour; this kind must not, so red is made the last
// colour before the widget is built.
TEST_F(TextDyn, StartsBlackWhateverTheLastColour) {
  SetLastColor(0xFFFF0000);
  CDrawTextDyn fresh(0, 0);
  EXPECT_EQ(fresh.GetColor(), 0xFF000000u);
  EXPECT_EQ(fresh.GetBkMode(), CDrawTextBase::kBkColor);
  EXPECT_EQ(fresh.GetColorActive(), 0xFFFFFFFFu);
  EXPECT_EQ(fresh.GetBkColorActive(), 0xFF0000FFu);
  EXPECT_EQ(fresh.GetKeyboard(), CDrawTextDyn::kInputHostAndKeys);
}

// SetKeyboard gives no result to test, so a refusal shows as the starting value read back. The
// accepted value at the end proves that the setter does change something.
TEST_F(TextDyn, KeyboardValuesOutsideTheMethodsAreRefused) {
  for (int bad : {0, 4095, 5120, 0xFFFD, 0x10000}) {
    m_obj->SetKeyboard(bad);
    EXPECT_EQ(m_obj->GetKeyboard(), CDrawTextDyn::kInputHostAndKeys) << bad;
  }
  m_obj->SetKeyboard(CDrawTextDyn::kInputHost);
  EXPECT_EQ(m_obj->GetKeyboard(), CDrawTextDyn::kInputHost);
}

TEST_F(TextDyn, TheInputComboFollowsKeyboardsAndARemovedOneLeavesTheId) {
  CPageList* keyboards = Project().GetPageMgr().GetList(PAGE_KIND_KEYBOARD);
  ASSERT_GE(keyboards->GetCount(), 1);
  CPageObj* keyboard = keyboards->GetAt(0);
  ShowPage<CDrawTextDynProp>(m_obj);
  auto* combo = Ctrl<CPropCtrlCbx>(kInput);
  // Rows 0 and 1 are the fixed input methods and the keyboards follow in list order, so row 2 is
  // the first keyboard.
  EXPECT_EQ(combo->count(), 2 + keyboards->GetCount());
  EXPECT_EQ(combo->currentIndex(), 1);  // host and key buttons
  Choose(kInput, 2);
  EXPECT_EQ(m_obj->GetKeyboard(), keyboard->GetId());
  Choose(kInput, 0);
  EXPECT_EQ(m_obj->GetKeyboard(), CDrawTextDyn::kInputHost);
  Choose(kInput, 2);
  EXPECT_EQ(UndoAll(), 3);
  EXPECT_EQ(m_obj->GetKeyboard(), CDrawTextDyn::kInputHostAndKeys);
  // The three redos replay rows 2, 0 and 2, and the open page has to follow the history without
  // being told by the test.
  History().redo();
  History().redo();
  History().redo();
  EXPECT_EQ(combo->currentIndex(), 2);

  // Removal must not delete the keyboard: its id is read next and it is added back below.
  keyboards->RemoveAt(0);
  EXPECT_EQ(m_obj->GetKeyboard(), keyboard->GetId());
  EXPECT_EQ(combo->count(), 1 + keyboards->GetCount() + 1);
  // The kept id matches no row any longer, so nothing is selected; falling back to row 0 would
  // show a method the widget does not have.
  EXPECT_EQ(combo->currentIndex(), -1);
  keyboards->Add(keyboard);  // the list deletes it with the project
}

// Texts refer to a keyboard by id, so a new id must be carried into each of them. One text lies on
// a page and one on a menu to cover both lists.
TEST_F(TextDyn, RenumberingAKeyboardMovesTheIdOnPagesAndMenus) {
  CPageList* keyboards = Project().GetPageMgr().GetList(PAGE_KIND_KEYBOARD);
  CPageObj* keyboard = keyboards->GetAt(0);
  auto* onMenu = Place(new CDrawTextDyn(0, 0), PAGE_KIND_MENU);
  ASSERT_TRUE(onMenu);
  m_obj->SetKeyboard(keyboard->GetId());
  onMenu->SetKeyboard(keyboard->GetId());
  const int newId = keyboards->GetFreeId();
  ASSERT_TRUE(keyboard->SetId(newId));
  EXPECT_EQ(m_obj->GetKeyboard(), newId);
  EXPECT_EQ(onMenu->GetKeyboard(), newId);
}

// Three entries arise: the link binds kU16, the double click binds kStr and the clearing click
// unbinds. The undos therefore give kStr, kU16 and -1 in turn.
TEST_F(TextDyn, ARegisterChoiceIsOneUndoStepOnThePageAndByDoubleClick) {
  ShowPage<CDrawTextDynProp>(m_obj);
  m_regShell.picks = {kU16};
  ClickLink(kRegLink);
  EXPECT_EQ(m_obj->GetRegAddress(), kU16);
  EXPECT_NE(Ctrl<CPropCtrlLink>(kRegLink)->GetMarkup().indexOf(QStringLiteral("3F00H")), -1);
  m_regShell.picks = {kStr};
  m_obj->Activate(TRUE);
  EXPECT_EQ(m_obj->GetRegAddress(), kStr);
  m_obj->Activate(TRUE);  // cancelled: nothing recorded
  // The second argument clicks the clearing link, which needs no pick.
  ClickLink(kRegLink, true);
  EXPECT_EQ(m_obj->GetRegAddress(), -1);
  History().undo();
  EXPECT_EQ(m_obj->GetRegAddress(), kStr);
  History().undo();
  EXPECT_EQ(m_obj->GetRegAddress(), kU16);
  History().undo();
  EXPECT_EQ(m_obj->GetRegAddress(), -1);
  EXPECT_FALSE(History().can_undo());
  History().redo();
  EXPECT_EQ(m_obj->GetRegAddress(), kU16);
}

// The fields set here differ from a new widget's, so one that was not saved or loaded would show
// up in the copy.
TEST_F(TextDyn, SaveAndReloadKeepEveryFieldAndAStrangeRegisterLoadsUnbound) {
  m_obj->SetReg(kStr);
  m_obj->SetPrecision(2);
  m_obj->SetKeyboard(CDrawTextDyn::kInputHost);
  m_obj->SetPassword(TRUE);
  m_obj->SetKbAppendMode(TRUE);
  m_obj->SetColorActive(0xFF00FF00);
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString("<Item/>"), S_OK);
  CVelXmlNode item = doc.Root();
  m_obj->Save(item);
  EXPECT_TRUE(item.FindChild(QStringLiteral("ColorActive")));
  auto* loaded = Place(new CDrawTextDyn(0, 0));
  loaded->Load(item);
  EXPECT_EQ(loaded->GetRegAddress(), kStr);
  EXPECT_EQ(loaded->GetPrecision(), 2);
  EXPECT_EQ(loaded->GetKeyboard(), CDrawTextDyn::kInputHost);
  EXPECT_TRUE(loaded->GetPassword());
  EXPECT_TRUE(loaded->GetKbAppendMode());
  EXPECT_EQ(loaded->GetColorActive(), 0xFF00FF00u);
  EXPECT_EQ(loaded->GetBkColorActive(), m_obj->GetBkColorActive());

  // The saved node is removed first, so the unknown address is the only Reg the item holds.
  ASSERT_EQ(item.RemoveChild(item.FindChild(QStringLiteral("Reg"))), S_OK);
  item.WriteInt(QStringLiteral("Reg"), 0x7FFF);  // no register there
  auto* unbound = Place(new CDrawTextDyn(0, 0));
  unbound->Load(item);
  EXPECT_EQ(unbound->GetRegAddress(), -1);
  CVelXmlDoc other;
  ASSERT_EQ(other.LoadFromString("<Item/>"), S_OK);
  CVelXmlNode again = other.Root();
  unbound->Save(again);
  // Starts at 0 so that -1 can only come from the node: an unbound register is written out, not
  // left off.
  int reg = 0;
  EXPECT_TRUE(again.ReadInt(QStringLiteral("Reg"), reg));
  EXPECT_EQ(reg, -1);
}

TEST_F(TextDyn, Grab) {
  // Bound before the page opens, so the page's first fill already has the address to show.
  m_obj->SetReg(kU16);
  ShowPage<CDrawTextDynProp>(m_obj);
  EXPECT_TRUE(GrabShows(*m_page, QStringLiteral("CDrawTextDynProp"), QStringLiteral("3F00H")));
}

}  // namespace
