// The button kinds' property pages driven as a user does, controls found by id.
#include "buttonfixture.h"
#include "document/designerevents.h"
#include "document/pagelist.h"
#include "document/pagemgr.h"
#include "document/propctrlpage.h"
#include "grab.h"
#include "widgets/drawbitbutton.h"
#include "widgets/drawbitbuttonprop.h"
#include "widgets/drawcheckbutton.h"
#include "widgets/drawcheckbuttonprop.h"
#include "widgets/drawinchingbutton.h"
#include "widgets/drawinchingbuttonprop.h"
#include "widgets/drawkeybutton.h"
#include "widgets/drawkeybuttonprop.h"
#include "widgets/drawlinkbutton.h"
#include "widgets/drawlinkbuttonprop.h"
#include "widgets/drawmenubutton.h"
#include "widgets/drawmenubuttonprop.h"
#include "widgets/drawspinbutton.h"
#include "widgets/drawspinbuttonprop.h"

namespace {

using ButtonPage = ButtonTest;

// The same link is clicked in three states: dialog cancelled, dialog confirmed and page detached.
// Only the second may change the button.
TEST_F(ButtonPage, TheLookLinkEditsTheLookInOneStep) {
  auto* obj = Place(new CDrawKeyButton(0, 0));
  Show(new CDrawKeyButtonProp, obj);
  EXPECT_EQ(m_page->windowTitle(), QStringLiteral("属性-按键按钮"));
  Click(2100);  // cancelled
  EXPECT_FALSE(History().can_undo());
  m_buttons.lookImage = ImagePath("button.png");
  Click(2100);
  EXPECT_TRUE(obj->GetLook().GetNormal().GetBkImage());
  EXPECT_EQ(UndoAll(), 1);
  m_page->Detach(obj);
  Click(2100);  // nothing bound
  // The count stays at 2 because a detached page must not open the dialog at all.
  EXPECT_EQ(m_buttons.lookCalls, 2);
}

TEST_F(ButtonPage, KeyButtonTakesACharacterOrAnEditingKey) {
  auto* obj = Place(new CDrawKeyButton(0, 0));
  Show(new CDrawKeyButtonProp, obj);
  auto* edit = Ctrl<CPropCtrlEdit>(2102);
  EXPECT_EQ(Ctrl<CPropCtrlCbx>(2101)->currentText(), QStringLiteral("字符"));
  EXPECT_TRUE(edit->isEnabled());
  // The code stored is the character's own value, 65 for "A".
  Enter(2102, QStringLiteral("A"));
  EXPECT_EQ(obj->GetCode(), 65);
  Choose(2101, 3);
  EXPECT_EQ(Ctrl<CPropCtrlCbx>(2101)->currentText(), QStringLiteral("确定 - Enter"));
  EXPECT_EQ(obj->GetCode(), 13);
  EXPECT_FALSE(edit->isEnabled());
  EXPECT_TRUE(edit->text().isEmpty());
  // Going back to the character entry only enables the edit. The code stays 13 until a character
  // is typed, so no step is recorded and the next undo goes straight to 65.
  Choose(2101, 0);  // the character comes next
  EXPECT_EQ(obj->GetCode(), 13);
  EXPECT_TRUE(edit->isEnabled());
  History().undo();
  EXPECT_EQ(obj->GetCode(), 65);
  History().undo();
  EXPECT_EQ(obj->GetCode(), 0);
}

TEST_F(ButtonPage, KeyButtonRefusesALoneSurrogate) {
  auto* obj = Place(new CDrawKeyButton(0, 0));
  Show(new CDrawKeyButtonProp, obj);
  // A valid character first gives the page something to fall back to when the next entry is
  // refused.
  Enter(2102, QStringLiteral("B"));
  auto* edit = Ctrl<CPropCtrlEdit>(2102);
  // This is the first half of a surrogate pair, which is no character without its second half. The
  // page must keep code 66, put "B" back and report the error in the status line.
  edit->setText(QString(QChar(0xD83D)));
  emit edit->EntryFinished();
  EXPECT_EQ(obj->GetCode(), 66);
  EXPECT_EQ(edit->text(), QStringLiteral("B"));
  EXPECT_EQ(m_status, QStringLiteral("数值错误。"));
}

TEST_F(ButtonPage, CheckButtonValueAndRegister) {
  auto* obj = Place(new CDrawCheckButton(0, 0));
  Show(new CDrawCheckButtonProp, obj);
  EXPECT_EQ(Ctrl<CPropCtrlEdit>(2122)->text(), QStringLiteral("1"));
  // A refused entry leaves the value alone, restores the text and records nothing.
  Enter(2122, QStringLiteral("x1"));
  EXPECT_EQ(obj->GetValue(), 1u);
  EXPECT_EQ(Ctrl<CPropCtrlEdit>(2122)->text(), QStringLiteral("1"));
  EXPECT_EQ(m_status, QStringLiteral("数值错误。"));
  EXPECT_FALSE(History().can_undo());
  Enter(2122, QStringLiteral("9"));
  EXPECT_EQ(obj->GetValue(), 9u);
  m_buttons.reg = 32;  // STR: not taken
  Click(2121);
  EXPECT_EQ(RegAddressOf(obj->GetReg()), -1);
  m_buttons.reg = 20;  // R32
  Click(2121);
  EXPECT_EQ(RegAddressOf(obj->GetReg()), 20);
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(2121)->GetMarkup().contains(QStringLiteral("Clear")));
  QString label;
  obj->GetRegisterText(label);
  // Address 20 is 14 in hexadecimal, padded to four digits.
  EXPECT_EQ(label, QStringLiteral("0014H\n"));
  Click(2121, QStringLiteral("Clear"));
  EXPECT_EQ(RegAddressOf(obj->GetReg()), -1);
  History().undo();
  EXPECT_EQ(RegAddressOf(obj->GetReg()), 20);
  // The undo above already took back the Clear, so two steps remain: the value 9 and the binding
  // to 20. The refused text register left none.
  EXPECT_EQ(UndoAll(), 2);
  EXPECT_EQ(obj->GetValue(), 1u);
}

TEST_F(ButtonPage, SpinButtonStoresTheTrimmedStepOnce) {
  auto* obj = Place(new CDrawSpinButton(0, 0));
  Show(new CDrawSpinButtonProp, obj);
  // The blanks are dropped before storing, so entering "-5" again below counts as unchanged. The
  // two steps are the delta and the wrap box.
  Enter(2132, QStringLiteral(" -5 "));
  EXPECT_EQ(obj->GetDelta(), QStringLiteral("-5"));
  Enter(2132, QStringLiteral("-5"));
  Ctrl<QCheckBox>(2133)->click();
  EXPECT_TRUE(obj->GetWrap());
  EXPECT_EQ(UndoAll(), 2);
  EXPECT_TRUE(obj->GetDelta().isEmpty());
  EXPECT_FALSE(obj->GetWrap());
}

TEST_F(ButtonPage, BitButtonMaskTypeAndRegister) {
  auto* obj = Place(new CDrawBitButton(0, 0));
  Show(new CDrawBitButtonProp, obj);
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(1676)->GetMarkup().contains(QStringLiteral("#00000001")));
  EXPECT_EQ(Ctrl<CPropCtrlCbx>(1675)->currentText(), QStringLiteral("置位"));
  // The fake dialog tests whether the optional is set and not its value, so 0 is a confirmed empty
  // mask and not a cancel.
  m_buttons.bits = 0;
  Click(1676);
  EXPECT_EQ(obj->GetMask(), 0u);
  // An empty mask is shown as a prompt instead of a number.
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(1676)->GetMarkup().contains(QStringLiteral("设置...")));
  Choose(1675, 2);
  EXPECT_EQ(obj->GetBitType(), 2);
  m_buttons.reg = 20;  // R32: not an integer register
  Click(1674);
  EXPECT_EQ(RegAddressOf(obj->GetReg()), -1);
  m_buttons.reg = 18;
  Click(1674);
  EXPECT_EQ(RegAddressOf(obj->GetReg()), 18);
  // Mask, type and register 18 make three steps; the refused register 20 is not among them.
  EXPECT_EQ(UndoAll(), 3);
  EXPECT_EQ(obj->GetMask(), 1u);
}

TEST_F(ButtonPage, LinkButtonTargetConditionAndData) {
  auto* obj = Place(new CDrawLinkButton(0, 0));
  auto* idle = Place(new CDrawLinkButton(0, 0));
  Show(new CDrawLinkButtonProp, obj);
  auto* target = Ctrl<CPropCtrlPage>(2111);
  EXPECT_EQ(Ctrl<CPropCtrlCbx>(2113)->currentText(), QStringLiteral("按下并抬起后执行"));
  EXPECT_EQ(target->currentIndex(), 0);
  const int pages = Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->GetCount();
  // The combo has one entry more than there are pages, because index 0 stands for no target. Page
  // n of the list, counted from 0, is therefore item n + 1.
  ASSERT_EQ(target->count(), pages + 1);
  // Item 2 is the page at list position 1.
  Choose(2111, 2);
  CPageObj* second = Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->GetAt(1);
  EXPECT_EQ(obj->GetTarget(), second->GetId());
  Choose(2111, 0);
  EXPECT_EQ(obj->GetTarget(), -1);
  EXPECT_EQ(UndoAll(), 2);
  Choose(2111, 2);
  Choose(2113, 8);
  EXPECT_EQ(obj->GetCtrl(), 0u);
  // Renumbering the page moves the link; a link without a target keeps -1.
  const int old = second->GetId();
  ASSERT_TRUE(second->SetId(old + 10));
  EXPECT_EQ(obj->GetTarget(), old + 10);
  EXPECT_EQ(idle->GetTarget(), -1);
  // The combo follows added and removed pages; the widget keeps its id.
  CPageObj* added = Project().GetPageMgr().AddPage();
  ASSERT_TRUE(added);
  EXPECT_EQ(target->count(), pages + 2);
  // Items are found by the page pointer they carry. The new page comes last: after the empty entry
  // and the earlier pages its index is pages + 1.
  EXPECT_EQ(target->FindItem(reinterpret_cast<LONG_PTR>(added)), pages + 1);
  CPageList* list = Project().GetPageMgr().GetList(PAGE_KIND_PAGE);
  // Position 1 is the page the button points to. The combo loses the entry, yet the button keeps
  // the number.
  list->RemoveAt(1);
  EXPECT_EQ(target->count(), pages + 1);
  EXPECT_EQ(obj->GetTarget(), old + 10);
  // Data: 17 bytes show 16 and "..."; clearing empty data still records.
  m_buttons.data = Bytes(17);
  Click(2112);
  EXPECT_EQ(obj->GetData().GetLength(), 17u);
  // The bytes run from 1 to 17 and are shown in hexadecimal, so the sixteenth and last one visible
  // is 10.
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(2112)->GetMarkup().contains(
      QStringLiteral(">01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10...</a>")))
      << Ctrl<CPropCtrlLink>(2112)->GetMarkup().toStdString();
  Click(2112, QStringLiteral("Clear"));
  EXPECT_TRUE(obj->GetData().IsEmpty());
  History().undo();
  EXPECT_EQ(obj->GetData().GetLength(), 17u);
  // The redo empties the data again, so that the next Clear meets data that is already empty.
  History().redo();
  sudo::SudoMgr& history = History();
  Click(2112, QStringLiteral("Clear"));
  // Two entries lie between 17 bytes and now: the first clear and the no-op pair.
  int undone = 0;
  // The first undo takes back the clear that changed nothing, so the data is still empty; the
  // second restores the 17 bytes and ends the loop. Checking can_undo stops it if the data never
  // came back. UndoAll would not do here, as older steps lie below.
  while (obj->GetData().IsEmpty() && history.can_undo()) {
    history.undo();
    ++undone;
  }
  EXPECT_EQ(undone, 2);
  EXPECT_EQ(obj->GetData().GetLength(), 17u);
}

TEST_F(ButtonPage, MenuButtonFollowsItsMenu) {
  auto* obj = Place(new CDrawMenuButton(0, 0));
  auto* idle = Place(new CDrawMenuButton(0, 0));
  Show(new CDrawMenuButtonProp, obj);
  auto* menus = Ctrl<CPropCtrlPage>(1056);
  // This combo has no entry for "none", so a button without a menu shows no selection and item 0
  // is the first menu.
  EXPECT_EQ(menus->currentIndex(), -1);
  ASSERT_GT(menus->count(), 0);
  Choose(1056, 0);
  CPageObj* menu = Project().GetPageMgr().GetList(PAGE_KIND_MENU)->GetAt(0);
  EXPECT_EQ(obj->GetMenu(), menu->GetId());
  ASSERT_TRUE(menu->SetId(menu->GetId() + 7));
  EXPECT_EQ(obj->GetMenu(), menu->GetId());
  // A button without a menu must keep -1 when some menu is renumbered.
  EXPECT_EQ(idle->GetMenu(), -1);
}

TEST_F(ButtonPage, InchingIntervalNeedsPulseBytes) {
  auto* obj = Place(new CDrawInchingButton(0, 0));
  Show(new CDrawInchingButtonProp, obj);
  auto* interval = Ctrl<CPropCtrlEdit>(2154);
  EXPECT_EQ(interval->text(), QStringLiteral("0"));
  // Without pulse bytes the interval has no use, so the page shows 0 and locks the edit.
  EXPECT_FALSE(interval->isEnabled());
  m_buttons.data = Bytes(2);
  Click(2153);
  EXPECT_TRUE(interval->isEnabled());
  EXPECT_EQ(interval->text(), QStringLiteral("50"));
  // 49 and 5001 lie just outside the accepted range of 50 to 5000, and "x" is no number. Each is
  // refused and the edit shows 50 again, instead of moving to the nearest limit.
  for (const char* bad : {"49", "5001", "x"}) {
    Enter(2154, QString::fromLatin1(bad));
    EXPECT_EQ(obj->GetInterval(), 50) << bad;
    EXPECT_EQ(interval->text(), QStringLiteral("50"));
  }
  EXPECT_EQ(m_status, QStringLiteral("数值错误。"));
  Enter(2154, QStringLiteral("5000"));
  EXPECT_EQ(obj->GetInterval(), 5000);
  Click(2153, QStringLiteral("Clear"));
  EXPECT_FALSE(interval->isEnabled());
  EXPECT_EQ(interval->text(), QStringLiteral("0"));
  // Only the display falls to 0 when the pulse bytes go; the button itself keeps 5000.
  EXPECT_EQ(obj->GetInterval(), 5000);
  Click(2152, QStringLiteral("Clear"));  // empty over empty: still one pair
  // The four steps are the pulse bytes, the interval, clearing the pulse bytes and clearing the
  // empty data behind 2152.
  EXPECT_EQ(UndoAll(), 4);
}

TEST_F(ButtonPage, InchingIntervalLoadsWithinItsRange) {
  auto* low = Place(new CDrawInchingButton(0, 0));
  auto* high = Place(new CDrawInchingButton(0, 0));
  // The two unusual values make each replacement below hit only the intended element in the file.
  low->SetInterval(77);
  high->SetInterval(4321);
  const int ids[] = {low->GetId(), high->GetId()};
  Project().SaveProject();
  const QString path = Project().GetPath();
  // The project is closed before its file is changed, so that opening it again reads the edited
  // text.
  ASSERT_TRUE(Project().Close());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString text = QString::fromUtf8(file.readAll());
  file.close();
  text.replace(QStringLiteral("<Interval>77</Interval>"), QStringLiteral("<Interval>10</Interval>"));
  text.replace(QStringLiteral("<Interval>4321</Interval>"), QStringLiteral("<Interval>9000</Interval>"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text.toUtf8());
  file.close();
  ASSERT_TRUE(Project().OpenPath(path));
  // The pointer is checked before it is dereferenced below.
  ASSERT_TRUE(Find<CDrawInchingButton>(ids[0]));
  // Loading differs from typing: a value out of range is moved to the nearest limit, 10 up to 50
  // and 9000 down to 5000.
  EXPECT_EQ(Find<CDrawInchingButton>(ids[0])->GetInterval(), 50);
  EXPECT_EQ(Find<CDrawInchingButton>(ids[1])->GetInterval(), 5000);
}

}  // namespace
