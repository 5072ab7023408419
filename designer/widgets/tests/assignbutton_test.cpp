// The assign button and the menu item: the one-source rule, its history, the
// keyboard source following its keyboard, the pages and the file fields.
#include "buttonfixture.h"
#include "document/pagelist.h"
#include "document/pagemgr.h"
#include "document/propctrlpage.h"
#include "widgets/drawassignbutton.h"
#include "widgets/drawassignbuttonprop.h"
#include "widgets/drawmenuitem.h"
#include "widgets/drawmenuitemprop.h"

namespace {

// Each test starts with a fresh assign button in the project and its property page bound to it, so
// a change made through a page control can be read back from m_obj. Control 2142 picks the source
// type; 2143, 2144 and 2145 then edit the source for types 0, 1 and 2, and 2141 binds the target
// register. Register answers come from m_buttons.reg, and the recorded steps are walked back
// through History().
class AssignButton : public ButtonTest {
 protected:
  void SetUp() override {
    ButtonTest::SetUp();
    m_obj = Place(new CDrawAssignButton(0, 0));
    // A fatal failure in SetUp keeps the test body from running, so the tests may use m_obj
    // without checking it.
    ASSERT_TRUE(m_obj);
    Show(new CDrawAssignButtonProp, m_obj);
  }
  CDrawAssignButton* m_obj = nullptr;
};

TEST_F(AssignButton, StartsWithAnEmptyStaticSource) {
  EXPECT_EQ(m_obj->GetSrcType(), 0);
  EXPECT_TRUE(m_obj->GetSrcStatic().isEmpty());
  EXPECT_EQ(m_obj->GetSrcInput(), -1);
  // isVisibleTo asks whether the control would show once the page does, so the answer does not
  // depend on the window itself.
  EXPECT_TRUE(Ctrl<CPropCtrlEdit>(2143)->isVisibleTo(m_page.get()));
  EXPECT_FALSE(Ctrl<CPropCtrlLink>(2144)->isVisibleTo(m_page.get()));
  EXPECT_FALSE(Ctrl<CPropCtrlPage>(2145)->isVisibleTo(m_page.get()));
  EXPECT_EQ(Ctrl<CPropCtrlCbx>(2142)->currentText(), QStringLiteral("一个静态的数据"));
}

TEST_F(AssignButton, StaticToRegisterEmptiesTheTextAndUndoBringsItBack) {
  Enter(2143, QStringLiteral("12.5"));
  EXPECT_EQ(m_obj->GetSrcStatic(), QStringLiteral("12.5"));
  Choose(2142, 1);
  EXPECT_EQ(m_obj->GetSrcType(), 1);
  EXPECT_TRUE(m_obj->GetSrcStatic().isEmpty());
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(2144)->isVisibleTo(m_page.get()));
  m_buttons.reg = 32;  // any type: STR too
  Click(2144);
  EXPECT_EQ(RegAddressOf(m_obj->GetSrcReg()), 32);
  Click(2144, QStringLiteral("Clear"));  // no clear for the source
  EXPECT_EQ(RegAddressOf(m_obj->GetSrcReg()), 32);
  // One undo goes from register 32 to none, which shows that the Clear click above added no step.
  History().undo();
  EXPECT_EQ(RegAddressOf(m_obj->GetSrcReg()), -1);
  // The type change and the emptied text are one step: a single undo brings back type 0 together
  // with "12.5".
  History().undo();
  EXPECT_EQ(m_obj->GetSrcType(), 0);
  EXPECT_EQ(m_obj->GetSrcStatic(), QStringLiteral("12.5"));
  History().redo();
  EXPECT_EQ(m_obj->GetSrcType(), 1);
  EXPECT_TRUE(m_obj->GetSrcStatic().isEmpty());
}

TEST_F(AssignButton, TheKeyboardSourceComesBackAndFollowsItsKeyboard) {
  Choose(2142, 2);
  auto* keyboards = Ctrl<CPropCtrlPage>(2145);
  ASSERT_GT(keyboards->count(), 0);
  Choose(2145, 0);
  // Item 0 of this combo is the first keyboard; there is no leading entry for "none".
  CPageObj* keyboard = Project().GetPageMgr().GetList(PAGE_KIND_KEYBOARD)->GetAt(0);
  EXPECT_EQ(m_obj->GetSrcInput(), keyboard->GetId());
  Choose(2142, 0);
  EXPECT_EQ(m_obj->GetSrcInput(), -1);
  History().undo();
  EXPECT_EQ(m_obj->GetSrcType(), 2);
  EXPECT_EQ(m_obj->GetSrcInput(), keyboard->GetId());
  // The widget must take over the new number when its keyboard is renumbered, here by 3.
  ASSERT_TRUE(keyboard->SetId(keyboard->GetId() + 3));
  EXPECT_EQ(m_obj->GetSrcInput(), keyboard->GetId());
  // Only the target is labelled.
  m_buttons.reg = 1;
  Click(2141);
  QString label;
  m_obj->GetRegisterText(label);
  EXPECT_EQ(label, QStringLiteral("0001H\n"));
}

TEST_F(AssignButton, SaveAndReloadKeepOnlyTheCurrentSource) {
  m_obj->SetReg(16);
  m_obj->SetSrcType(1);
  m_obj->SetSrcReg(2);
  auto* item = Place(new CDrawMenuItem(0, 0), PAGE_KIND_MENU);
  ASSERT_TRUE(item);
  item->SetSrcStatic(QStringLiteral("on"));
  item->SetReg(3);
  // Reload closes the project and reads it back from the file, so the ids are taken first and the
  // widgets are looked up again by them.
  const int ids[] = {m_obj->GetId(), item->GetId()};
  Reload();
  auto* back = Find<CDrawAssignButton>(ids[0]);
  ASSERT_TRUE(back);
  EXPECT_EQ(RegAddressOf(back->GetReg()), 16);
  EXPECT_EQ(back->GetSrcType(), 1);
  EXPECT_EQ(RegAddressOf(back->GetSrcReg()), 2);
  auto* item2 = Find<CDrawMenuItem>(ids[1], PAGE_KIND_MENU);
  ASSERT_TRUE(item2);
  EXPECT_EQ(item2->GetSrcStatic(), QStringLiteral("on"));
  EXPECT_EQ(RegAddressOf(item2->GetReg()), 3);
}

using MenuItem = ButtonTest;

TEST_F(MenuItem, OffersTwoSourcesAndNoKeyboard) {
  auto* obj = Place(new CDrawMenuItem(0, 0), PAGE_KIND_MENU);
  ASSERT_TRUE(obj);
  Show(new CDrawMenuItemProp, obj);
  EXPECT_EQ(m_page->windowTitle(), QStringLiteral("属性-菜单项"));
  EXPECT_EQ(Ctrl<CPropCtrlCbx>(2541)->count(), 2);
  // Type 2, the keyboard source of the assign button, is refused here and leaves no step. The
  // three steps counted below are the text, the type and the register.
  EXPECT_FALSE(obj->SetSrcType(2));
  Enter(2543, QStringLiteral("abc"));
  Choose(2541, 1);
  m_buttons.reg = 18;
  Click(2542);
  EXPECT_EQ(RegAddressOf(obj->GetSrcReg()), 18);
  EXPECT_EQ(UndoAll(), 3);
  EXPECT_EQ(obj->GetSrcType(), 0);
  EXPECT_TRUE(obj->GetSrcStatic().isEmpty());
}

}  // namespace
