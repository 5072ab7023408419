/*
 * Drives the register manager dialog, and the clone and re-address dialogs it opens, against an
 * open project, then checks rows, selection, message texts and the registers left behind. A test
 * adds registers, selects rows by address and runs a command directly or through a widget. Where a
 * command opens a second dialog, WhenModal is given the code that fills it in beforehand, because
 * the command returns only once that dialog is done. A second fixture runs the backup button of
 * the re-address dialog with answers passed through an environment variable.
 */
#include "shellmanagers/dlgregmgr.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "document/objidtable.h"
#include "document/regowner.h"
#include "document/regref.h"
#include "managersfixture.h"
#include "shellbase/shellutil.h"
#include "shellmanagers/dlgregclone.h"
#include "shellmanagers/dlgregid.h"
#include "shellmanagers/dlgregobj.h"
#include "shellmanagers/managers.h"
#include "standinkinds.h"
#include "uilib/wuxlistctrl.h"

namespace {

// An open project already holds 16 system registers, 0xFF00 and 0xFF03 among them, so the counts
// expected below are 16 plus whatever the test added.
class RegMgr : public ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    OpenProject();
    // The filter is static and outlives a dialog, so a test that narrows it would otherwise change
    // which rows the next test sees.
    CDlgRegMgr::RegFilter = CDlgRegMgr::kFilterAll;
  }
  void TearDown() override {
    // Presenters set by the tests capture locals by reference; dropping the presenter here keeps a
    // later menu from calling into a finished test.
    SetPopupMenuPresenter({});
    ManagersTest::TearDown();
  }

  // Makes the selection exactly the given addresses; an empty list leaves nothing selected. An
  // address has to be visible under the current filter, since FindRow gives -1 for one without a
  // row.
  static void Select(CDlgRegMgr& dlg, std::initializer_list<int> addresses) {
    dlg.List()->DeselectAll();
    for (const int a : addresses) dlg.List()->SelectItem(dlg.FindRow(a), true);
  }

  // The enabled state of each command of the context menu, by id.
  std::map<UINT, bool> MenuStates(CDlgRegMgr& dlg) {
    std::map<UINT, bool> states;
    // The presenter stands in for the popup, so no menu waits for input. Returning null means that
    // no command was chosen, and the states are complete when ShowContextMenu returns.
    SetPopupMenuPresenter([&states](QMenu& menu, const QPoint&) -> QAction* {
      for (QAction* a : menu.actions())
        if (!a->isSeparator()) states[a->data().toUInt()] = a->isEnabled();
      return nullptr;
    });
    dlg.ShowContextMenu(QPoint(10, 10), false);
    return states;
  }

  // The addresses in display order, so one comparison checks both which rows the filter lets
  // through and how they are sorted.
  std::vector<int> RowAddresses(CDlgRegMgr& dlg) {
    std::vector<int> out;
    for (int i = 0; i < dlg.GetRowCount(); ++i) out.push_back(dlg.GetRowReg(i)->GetAddr());
    return out;
  }

  // The widget is declared before the owner that points to it, so it is built first and destroyed
  // last.
  CStandInObj m_widget;
  CRegOwner m_owner{&m_widget};
};

// One register for each outcome: 0xFF00 is a system register, 0x10 is in use and 0x11 is free to
// go. Only the last may disappear, and the two refusals must not stop it.
TEST_F(RegMgr, DeletingSkipsSystemAndUsedRegisters) {
  ASSERT_NE(AddReg(0x10), nullptr);
  ASSERT_NE(AddReg(0x11), nullptr);
  CRegRef user;
  user.Set(CRegRef::kAllTypes, nullptr, &m_owner);
  // Binding the reference raises the use count of 0x10, which is what protects it from deletion.
  ASSERT_TRUE(user.SetAddress(0x10));
  CDlgRegMgr dlg(nullptr);
  Select(dlg, {0xFF00, 0x10, 0x11});
  ASSERT_EQ(dlg.List()->GetSelectedCount(), 3);
  dlg.DeleteSelected();
  // Two messages are expected: the question before deleting, which counts the whole selection (3),
  // and the summary after it, which splits that into 1 deleted, 1 in use and 1 system register.
  ASSERT_EQ(m_messages.size(), 2u);
  EXPECT_EQ(m_messages[0].first, QStringLiteral("“3”个寄存器将要被删除。\n\n删除操作不可撤销！\n\n确定要继续吗？"));
  EXPECT_EQ(m_messages[0].second, MB_OKCANCEL | MB_ICONWARNING);
  EXPECT_EQ(m_messages[1].first,
            QStringLiteral("“1”个寄存器已删除。\n“1”个寄存器因为引用计数不为零被忽略。\n“1”个系统寄存器不能删除。"));
  EXPECT_EQ(RegAt(0x11), nullptr);
  EXPECT_NE(RegAt(0x10), nullptr);
  EXPECT_NE(RegAt(0xFF00), nullptr);
  EXPECT_EQ(dlg.FindRow(0x11), -1);
  // The registers that were refused lose their selection too, although their rows remain.
  EXPECT_EQ(dlg.List()->GetSelectedCount(), 0);
  EXPECT_TRUE(Project().IsModified());
}

TEST_F(RegMgr, DeletingAnsweredCancelKeepsEverything) {
  ASSERT_NE(AddReg(0x11), nullptr);
  // Cancel answers the confirmation, so it stays the only message and no summary follows.
  m_answer = IDCANCEL;
  CDlgRegMgr dlg(nullptr);
  Select(dlg, {0x11});
  dlg.DeleteSelected();
  EXPECT_EQ(m_messages.size(), 1u);
  EXPECT_NE(RegAt(0x11), nullptr);
  // This also shows that AddReg by itself does not mark the project modified, so in the other
  // tests the flag reflects what the dialogs did.
  EXPECT_FALSE(Project().IsModified());
}

TEST_F(RegMgr, PickModeRefusesATypeTheReferenceDoesNotAllow) {
  ASSERT_NE(AddReg(0x10), nullptr);  // U16
  ASSERT_NE(AddReg(0x11, 0, [](IProjReg* r) { return r->SetTypeU8(1, 0, 255); }), nullptr);
  CRegRef ref;
  // The reference accepts U8 only. The manager still lists the U16 register at 0x10 and checks the
  // type on accept.
  ref.Set(PROJ_REG_U8, nullptr, &m_owner);
  CDlgRegMgr dlg(&ref);
  // The dialog has to be shown first, or the later check that a refused accept leaves it open
  // could not succeed.
  dlg.show();
  Select(dlg, {0x10});
  dlg.accept();
  EXPECT_EQ(LastMessage(),
            QStringLiteral("本次操作只支持以下寄存器类型，请选择符合要求的寄存器。\n\nU8\t8位无符号整数"));
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(ref.GetReg(), nullptr);

  Select(dlg, {0x11});
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  ASSERT_NE(ref.GetReg(), nullptr);
  EXPECT_EQ(ref.GetReg()->GetAddr(), 0x11);
  // Picking changes only the register: the reference keeps its type mask and its owner, and the
  // owner is counted once on the chosen register.
  EXPECT_EQ(ref.GetAllowedTypes(), static_cast<UINT>(PROJ_REG_U8));
  EXPECT_EQ(ref.GetOwner(), &m_owner);
  EXPECT_EQ(ref.GetReg()->GetOwnerCount(), 1);
}

// Picking nothing and picking two registers are refused with different messages, and both leave
// the dialog open for another try.
TEST_F(RegMgr, PickModeWantsExactlyOneRegister) {
  ASSERT_NE(AddReg(0x10), nullptr);
  ASSERT_NE(AddReg(0x11), nullptr);
  CRegRef ref;
  CDlgRegMgr dlg(&ref);
  dlg.show();
  Select(dlg, {});
  dlg.accept();
  EXPECT_EQ(LastMessage(), Message(kStrSelectOneReg));
  Select(dlg, {0x10, 0x11});
  dlg.accept();
  EXPECT_EQ(LastMessage(), Message(kStrOnlyOneReg));
  EXPECT_TRUE(dlg.isVisible());
}

TEST_F(RegMgr, PickModeShowsTheBoundSystemRegisterWhateverTheFilter) {
  // With the user filter the bound register 0xFF03 would have no row to select. The constructor
  // therefore switches the shared filter to all, and its radio button with it.
  CDlgRegMgr::RegFilter = CDlgRegMgr::kFilterUser;
  ASSERT_NE(AddReg(0x10), nullptr);
  CRegRef ref;
  ref.Set(CRegRef::kAllTypes, nullptr, &m_owner);
  ASSERT_TRUE(ref.SetAddress(0xFF03));
  CDlgRegMgr dlg(&ref);
  EXPECT_EQ(CDlgRegMgr::RegFilter, CDlgRegMgr::kFilterAll);
  EXPECT_TRUE(Find<QRadioButton>(dlg, 1632)->isChecked());
  ASSERT_EQ(dlg.List()->GetSelectedRows().size(), 1u);
  EXPECT_EQ(dlg.GetRowReg(dlg.List()->GetFirstSelected())->GetAddr(), 0xFF03);
}

TEST_F(RegMgr, FilterButtonsChooseTheRows) {
  ASSERT_NE(AddReg(0x10), nullptr);
  CDlgRegMgr dlg(nullptr);
  // The tester watches the model's signals while the filter changes the rows and aborts on an
  // inconsistency, which the row counts alone would not reveal.
  QAbstractItemModelTester tester(dlg.List()->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  // 16 system registers plus 0x10. The user filter then leaves 1 row and the system filter 16, so
  // the two parts add up to the full list.
  EXPECT_EQ(dlg.GetRowCount(), 17);
  Find<QRadioButton>(dlg, 1628)->click();
  EXPECT_EQ(RowAddresses(dlg), std::vector<int>{0x10});
  EXPECT_EQ(CDlgRegMgr::RegFilter, CDlgRegMgr::kFilterUser);
  Find<QRadioButton>(dlg, 1629)->click();
  EXPECT_EQ(dlg.GetRowCount(), 16);
  EXPECT_EQ(dlg.FindRow(0x10), -1);
}

TEST_F(RegMgr, SortingByTheInitialValueOrdersAsText) {
  CDlgRegMgr::RegFilter = CDlgRegMgr::kFilterUser;
  // The values 9, 10 and 100 rise with the addresses, so the initial order by address is also the
  // numeric order and a text sort is the one that differs.
  ASSERT_NE(AddReg(0x20, 9), nullptr);
  ASSERT_NE(AddReg(0x21, 10), nullptr);
  ASSERT_NE(AddReg(0x22, 100), nullptr);
  CDlgRegMgr dlg(nullptr);
  dlg.show();
  EXPECT_EQ(RowAddresses(dlg), (std::vector<int>{0x20, 0x21, 0x22}));
  Select(dlg, {0x22});
  QHeaderView* header = dlg.List()->header();
  // A point just inside the left edge of column 4, in viewport coordinates, which is where the
  // header receives its mouse events.
  const QPoint column4(header->sectionViewportPosition(4) + 4, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, column4);
  EXPECT_EQ(dlg.GetSortColumn(), 4);
  EXPECT_EQ(RowAddresses(dlg), (std::vector<int>{0x21, 0x22, 0x20}));  // "10" < "100" < "9"
  // A second click on the same column reverses the direction.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, column4);
  EXPECT_FALSE(dlg.IsSortAscending());
  EXPECT_EQ(RowAddresses(dlg), (std::vector<int>{0x20, 0x22, 0x21}));
  // The selection follows the register and not the row number: 0x22 was selected in row 2 and is
  // now found in row 1.
  ASSERT_EQ(dlg.List()->GetSelectedCount(), 1);
  EXPECT_EQ(dlg.GetRowReg(dlg.List()->GetFirstSelected())->GetAddr(), 0x22);
}

TEST_F(RegMgr, CloningFillsUpwardsThenFromZero) {
  // The source sits one below the last user address, 0xFEFF, so three copies cannot all fit above
  // it.
  IProjReg* source = AddReg(0xFEFE, 0, [](IProjReg* r) { return r->SetTypeS16(-3, -10, 10); });
  ASSERT_NE(source, nullptr);
  source->SetName(QStringLiteral("speed"));
  source->SetNotify(FALSE);
  ASSERT_NE(AddReg(1), nullptr);
  CDlgRegClone dlg(source);
  Find<QLineEdit>(dlg, 1709)->setText(QStringLiteral("3"));
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  // The search goes up from the source and takes 0xFEFF. The next address belongs to the system
  // range, so it continues at 0, skips the occupied 1 and takes 2.
  EXPECT_EQ(dlg.GetAddresses(), (std::vector<UINT>{0xFEFF, 0, 2}));
  for (const UINT a : dlg.GetAddresses()) {
    IProjReg* copy = RegAt(a);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), static_cast<UINT>(PROJ_REG_S16));
    EXPECT_EQ(copy->GetValueS16(), -3);
    EXPECT_EQ(copy->GetMinS16(), -10);
    EXPECT_EQ(copy->GetName(), QStringLiteral("speed"));
    EXPECT_FALSE(copy->GetNotify());
    EXPECT_FALSE(copy->GetMarked());
  }
  EXPECT_TRUE(Project().IsModified());
}

// Text that is not a number and an empty field share one message, while 257, one above the limit
// of 256, has its own. A fresh dialog per case keeps the results apart.
TEST_F(RegMgr, CloneCountsAreChecked) {
  IProjReg* source = AddReg(0x10);
  ASSERT_NE(source, nullptr);
  const struct {
    const char* count;
    QString message;
  } cases[] = {{"abc", QStringLiteral("请输入一个有效的数值。")},
               {"", QStringLiteral("请输入一个有效的数值。")},
               {"257", QStringLiteral("一次最多只能克隆256份。")}};
  for (const auto& c : cases) {
    CDlgRegClone dlg(source);
    Find<QLineEdit>(dlg, 1709)->setText(QString::fromLatin1(c.count));
    dlg.accept();
    EXPECT_EQ(LastMessage(), c.message) << c.count;
    EXPECT_NE(dlg.result(), QDialog::Accepted);
  }
  // Still the 16 system registers and the source: a refused count creates no copies at all, not
  // even the first 256.
  EXPECT_EQ(m_lib->GetCount(), 17);
  EXPECT_EQ(CDlgRegClone::CountFreeAddresses(), 0xFEFF);  // 0..0xFEFF less 0x10
}

// The target range 6 to 8 overlaps the old range 5 to 7, so 6 and 7 are taken only by registers
// that are moving themselves and must not count as conflicts. The names show which register ended
// up where: r5 at 6 and r7 at 8.
TEST_F(RegMgr, ReaddressingMovesRegistersInOrder) {
  for (const UINT a : {5u, 6u, 7u}) {
    IProjReg* reg = AddReg(a);
    ASSERT_NE(reg, nullptr);
    reg->SetName(QStringLiteral("r%1").arg(a));
  }
  CDlgRegID dlg({5, 6, 7});
  Find<QLineEdit>(dlg, 1644)->setText(QStringLiteral("6"));
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.GetStart(), 6u);
  EXPECT_EQ(RegAt(5), nullptr);
  ASSERT_NE(RegAt(8), nullptr);
  EXPECT_EQ(RegAt(6)->GetName(), QStringLiteral("r5"));
  EXPECT_EQ(RegAt(8)->GetName(), QStringLiteral("r7"));
  EXPECT_TRUE(m_messages.empty());
}

// The new address is the start plus the position in the list. From 65278 the third register would
// land on 65280, one past the user range; from 8 the second would land on 9, which is occupied.
TEST_F(RegMgr, ReaddressingRefusesWhatCannotMove) {
  for (const UINT a : {5u, 6u, 7u, 9u}) ASSERT_NE(AddReg(a), nullptr);
  const struct {
    std::vector<UINT> addresses;
    const char* start;
    QString message;
  } cases[] = {
      {{5, 6, 7}, "65278", QStringLiteral("旧地址：7\n新地址：65280\n新的寄存器地址不在合法范围内[0 - 65279]。")},
      {{5, 6, 7}, "x", Message(kStrBadRegStart)},
      {{5, 0xFF00}, "20", QStringLiteral("“65280”，不是有效的用户寄存器地址（不能改变系统寄存器的地址）。")},
      {{5, 8}, "20", QStringLiteral("“8”，这个寄存器不存在。")},
      {{5, 6}, "8", QStringLiteral("旧地址：6\n新地址：9\n新地址已经被其他寄存器使用。")},
  };
  for (const auto& c : cases) {
    CDlgRegID dlg(c.addresses);
    Find<QLineEdit>(dlg, 1644)->setText(QString::fromLatin1(c.start));
    dlg.accept();
    EXPECT_EQ(LastMessage(), c.message) << c.start;
    EXPECT_NE(dlg.result(), QDialog::Accepted);
  }
  // The move is all or nothing. In the first and last case register 5 had a valid target of its
  // own, yet it stays where it was because a later one failed.
  for (const UINT a : {5u, 6u, 7u, 9u}) EXPECT_NE(RegAt(a), nullptr);
  EXPECT_FALSE(Project().IsModified());
}

TEST_F(RegMgr, TheContextMenuFollowsTheSelection) {
  ASSERT_NE(AddReg(0x10), nullptr);
  ASSERT_NE(AddReg(0x11), nullptr);
  CRegRef used;
  used.Set(CRegRef::kAllTypes, nullptr, &m_owner);
  ASSERT_TRUE(used.SetAddress(0x10));
  CDlgRegMgr dlg(nullptr);
  // add, modify, delete, list users, clone, re-address
  const struct {
    // Modify needs exactly one register and delete at least one. The user list needs one that is
    // in use, clone one user register, and re-addressing a selection made of user registers only.
    // Delete stays enabled for a system register, since the refusal comes later, in
    // DeleteSelected.
    std::initializer_list<int> selected;
    std::array<bool, 6> enabled;
  } cases[] = {
      {{}, {true, false, false, false, false, false}},     {{0x10}, {true, true, true, true, true, true}},
      {{0x11}, {true, true, true, false, true, true}},     {{0x10, 0x11}, {true, false, true, false, false, true}},
      {{0xFF00}, {true, true, true, false, false, false}}, {{0x11, 0xFF00}, {true, false, true, false, false, false}},
  };
  // In the same order as the columns of the table, so index i pairs a command with its expected
  // state.
  const UINT ids[] = {5070, 5071, 5072, 5074, 20152, 1633};
  for (const auto& c : cases) {
    Select(dlg, c.selected);
    std::map<UINT, bool> states = MenuStates(dlg);
    // An id that the menu does not contain reads as disabled here, because operator[] on the map
    // inserts false.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(states[ids[i]], c.enabled[i]) << ids[i] << " with " << c.selected.size();
    // The modify and delete buttons share their ids with the menu commands and must agree with
    // them after each change of selection.
    EXPECT_EQ(Find<QPushButton>(dlg, 5071)->isEnabled(), c.enabled[1]);
    EXPECT_EQ(Find<QPushButton>(dlg, 5072)->isEnabled(), c.enabled[2]);
  }
}

TEST_F(RegMgr, TheUsersReportListsEachWidget) {
  ASSERT_NE(AddReg(0x10), nullptr);
  CStandInObj first(10), second(22);
  ASSERT_EQ(Project().GetObjIdTable().Register(&first), CObjIdTable::kRegistered);
  ASSERT_EQ(Project().GetObjIdTable().Register(&second), CObjIdTable::kRegistered);
  // Objects, owners and references are declared in this order so that they are destroyed in
  // reverse, each reference going before the owner it points to.
  CRegOwner owner1(&first), owner2(&second);
  CRegRef ref1, ref2;
  ref1.Set(CRegRef::kAllTypes, nullptr, &owner1);
  ref2.Set(CRegRef::kAllTypes, nullptr, &owner2);
  ASSERT_TRUE(ref1.SetAddress(0x10));
  ASSERT_TRUE(ref2.SetAddress(0x10));

  CDlgRegMgr dlg(nullptr);
  dlg.show();
  Select(dlg, {0x10});
  dlg.OnListUsers();
  EXPECT_EQ(m_shell.m_shown, 1);
  // The report gives the address in hex and decimal, then a line per widget in the order the
  // references were bound. The ids are read back from the widgets and not written into the text.
  EXPECT_EQ(m_shell.m_text,
            QStringLiteral("查找寄存器0010H(16)的关联控件......\r\n(IID=%1)静态文本\r\n(IID=%2)位状态灯\r\n\r\n"
                           "查找结束，共找到2项。")
                .arg(first.GetId())
                .arg(second.GetId()));
  QApplication::processEvents();  // the posted Cancel
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_FALSE(dlg.isVisible());
}

TEST_F(RegMgr, AddingSelectsTheNewRegister) {
  CDlgRegMgr::RegFilter = CDlgRegMgr::kFilterUser;
  CDlgRegMgr dlg(nullptr);
  // Set up before OnAdd, which runs the register dialog to its end before it returns.
  WhenModal([](QDialog* regObj) {
    ASSERT_EQ(regObj->objectName(), QStringLiteral("307"));
    auto* types = regObj->findChild<CWuxListCtrl*>(QStringLiteral("5080"));
    types->SelectItem(3);  // U16
    regObj->findChild<QLineEdit*>(QStringLiteral("5084"))->setText(QStringLiteral("0x30"));
    regObj->accept();
  });
  dlg.OnAdd();
  ASSERT_NE(RegAt(0x30), nullptr);
  EXPECT_EQ(RegAt(0x30)->GetType(), static_cast<UINT>(PROJ_REG_U16));
  // The new row is found and selected in the refreshed list; the user filter set above lets 0x30
  // through.
  ASSERT_EQ(dlg.List()->GetSelectedCount(), 1);
  EXPECT_EQ(dlg.GetRowReg(dlg.List()->GetFirstSelected())->GetAddr(), 0x30);
  EXPECT_TRUE(Project().IsModified());
}

// No handler is queued for a second dialog, so both commands have to refuse the selection before
// they open anything. They use the same two messages as pick mode.
TEST_F(RegMgr, ModifyWantsOneRegister) {
  ASSERT_NE(AddReg(0x10), nullptr);
  ASSERT_NE(AddReg(0x11), nullptr);
  CDlgRegMgr dlg(nullptr);
  Select(dlg, {0x10, 0x11});
  dlg.OnModify();
  EXPECT_EQ(LastMessage(), Message(kStrOnlyOneReg));
  Select(dlg, {});
  dlg.OnListUsers();
  EXPECT_EQ(LastMessage(), Message(kStrSelectOneReg));
  EXPECT_EQ(m_shell.m_shown, 0);
}

TEST_F(RegMgr, DoubleClickEditsTheRegister) {
  ASSERT_NE(AddReg(0x10), nullptr);
  CDlgRegMgr dlg(nullptr);
  dlg.show();
  Select(dlg, {0x10});
  WhenModal([](QDialog* regObj) {
    regObj->findChild<QLineEdit*>(QStringLiteral("5081"))->setText(QStringLiteral("edited"));
    regObj->accept();
  });
  const QRect row = dlg.List()->visualRect(dlg.List()->model()->index(dlg.FindRow(0x10), 1));
  // The item view accepts a double click only on the item that was pressed before it, so a single
  // click on the same cell comes first.
  QTest::mouseClick(dlg.List()->viewport(), Qt::LeftButton, {}, row.center());
  QTest::mouseDClick(dlg.List()->viewport(), Qt::LeftButton, {}, row.center());
  EXPECT_EQ(RegAt(0x10)->GetName(), QStringLiteral("edited"));
  EXPECT_EQ(dlg.GetRowReg(dlg.List()->GetFirstSelected())->GetAddr(), 0x10);
  EXPECT_TRUE(Project().IsModified());
}

TEST_F(RegMgr, CloneAndReaddressSelectTheirResults) {
  CDlgRegMgr::RegFilter = CDlgRegMgr::kFilterUser;
  ASSERT_NE(AddReg(5), nullptr);
  ASSERT_NE(AddReg(6), nullptr);
  CDlgRegMgr dlg(nullptr);
  dlg.show();
  Select(dlg, {5});
  WhenModal([](QDialog* clone) {
    clone->findChild<QLineEdit*>(QStringLiteral("1709"))->setText(QStringLiteral("2"));
    clone->accept();
  });
  dlg.OnClone();
  // Cloning 5 twice skips the occupied 6 and yields 7 and 8. Both copies are selected, as rows 2
  // and 3.
  EXPECT_EQ(RowAddresses(dlg), (std::vector<int>{5, 6, 7, 8}));
  EXPECT_EQ(dlg.List()->GetSelectedRows(), (std::vector<int>{2, 3}));

  Select(dlg, {5, 6});
  WhenModal([](QDialog* readdress) {
    readdress->findChild<QLineEdit*>(QStringLiteral("1644"))->setText(QStringLiteral("20"));
    readdress->accept();
  });
  dlg.OnReaddress();
  EXPECT_EQ(RowAddresses(dlg), (std::vector<int>{7, 8, 20, 21}));
  // Unlike cloning, re-addressing selects only the first result: 5 and 6 became 20 and 21, and
  // just 20 is selected.
  ASSERT_EQ(dlg.List()->GetSelectedCount(), 1);
  EXPECT_EQ(dlg.GetRowReg(dlg.List()->GetFirstSelected())->GetAddr(), 20);
}

TEST_F(RegMgr, TheMenuOpensAtTheMouseOrTheFocusedRow) {
  ASSERT_NE(AddReg(0x10), nullptr);
  CDlgRegMgr dlg(nullptr);
  dlg.show();
  QPoint shownAt(-1, -1);
  int shown = 0;
  SetPopupMenuPresenter([&](QMenu&, const QPoint& at) -> QAction* {
    shownAt = at;
    ++shown;
    return nullptr;
  });
  // Without a current row a menu requested from the keyboard has no place to open, so the
  // presenter must not be called.
  dlg.List()->setCurrentIndex(QModelIndex());
  dlg.ShowContextMenu(QPoint(), true);
  EXPECT_EQ(shown, 0);
  Select(dlg, {0x10});
  dlg.ShowContextMenu(QPoint(), true);
  EXPECT_EQ(shown, 1);
  // Selecting the row also made it current. The menu opens at its lower left corner, converted to
  // screen coordinates.
  const QRect row = dlg.List()->visualRect(dlg.List()->currentIndex());
  EXPECT_EQ(shownAt, dlg.List()->viewport()->mapToGlobal(row.bottomLeft()));

  // A right-click opens it where the mouse is.
  QWidget* viewport = dlg.List()->viewport();
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
  // The event goes to the viewport, the child widget that receives mouse input in an item view,
  // and is handled before sendEvent returns.
  QApplication::sendEvent(viewport, &click);
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(shownAt, viewport->mapToGlobal(QPoint(5, 5)));
}

TEST_F(RegMgr, TheProviderEntryPicksARegister) {
  ASSERT_NE(AddReg(0x10), nullptr);
  CRegRef ref;
  ref.Set(PROJ_REG_U16, nullptr, &m_owner);
  WhenModal([](QDialog* manager) {
    // The cast holds because the modal dialog running at this point is the manager that
    // RunRegisterManager opened.
    auto* dlg = static_cast<CDlgRegMgr*>(manager);
    dlg->List()->SelectItem(dlg->FindRow(0x10));
    dlg->accept();
  });
  EXPECT_EQ(RunRegisterManager(&ref), IDOK);
  ASSERT_NE(ref.GetReg(), nullptr);
  EXPECT_EQ(ref.GetReg()->GetAddr(), 0x10);
}

TEST_F(RegMgr, ProviderEntryNeedsAnOpenProject) {
  // Undoes the OpenProject of SetUp. The entry must then return at once, since nothing is queued
  // here to close a dialog.
  Project().ForceClose();
  EXPECT_EQ(RunRegisterManager(nullptr), IDCANCEL);
}

TEST_F(RegMgr, Grab) {
  for (UINT a = 0; a < 6; ++a) {
    IProjReg* reg = AddReg(a, a * 7);
    ASSERT_NE(reg, nullptr);
    reg->SetName(QStringLiteral("温度%1").arg(a));
    reg->SetComment(QStringLiteral("传感器 %1").arg(a));
  }
  CDlgRegMgr dlg(nullptr);
  Select(dlg, {2});
  EXPECT_TRUE(GrabShows(dlg, QStringLiteral("shellmanagers_regmgr"), QStringLiteral("温度2")));
  IProjReg* source = RegAt(2);
  CDlgRegClone clone(source);
  EXPECT_TRUE(GrabShows(clone, QStringLiteral("shellmanagers_regclone"), QStringLiteral("克隆份数(&N)：")));
  CDlgRegID readdress({2, 3});
  EXPECT_TRUE(GrabShows(readdress, QStringLiteral("shellmanagers_regid"),
                        QStringLiteral("改变寄存器地址可能会导致上位机固件程序需要重写")));
}

}  // namespace

namespace {

// The re-address dialog's backup button runs the project backup, whose
// service here answers as DOCMODELEXT_BACKUP says.
class RegBackup : public ManagersTest {
 protected:
  // Environment variables belong to the whole process and would otherwise reach the tests that run
  // later.
  void TearDown() override {
    qunsetenv("DOCMODELEXT_BACKUP");
    qunsetenv("DOCMODELEXT_LOG");
    ManagersTest::TearDown();
  }
};

TEST_F(RegBackup, TheBackupButtonReportsTheOutcome) {
  // This fixture loads a project of its own, whose Target line names TESTEXT, instead of calling
  // OpenProject.
  const QString path = WriteProject(QStringLiteral("ext"), QStringLiteral("Target=\"TESTEXT\""));
  ASSERT_TRUE(Project().Load(path));
  const QString log = m_dir.filePath(QStringLiteral("backup.log"));
  qputenv("DOCMODELEXT_LOG", log.toUtf8());
  const struct {
    const char* answer;
    QString message;  // empty: none
    UINT style;
  } cases[] = {
      {"none", QStringLiteral("未能成功启动该功能。"), MB_ICONERROR},
      {"-2147467259", QStringLiteral("工程备份失败。"), 0},
      {"1", QString(), 0},
      {"0", QStringLiteral("工程已经成功备份到\n") + m_dir.filePath(QStringLiteral("ext_backup")), MB_ICONINFORMATION},
  };
  for (const auto& c : cases) {
    qputenv("DOCMODELEXT_BACKUP", c.answer);
    // Each case counts its own messages, so those of the previous answer have to go first.
    m_messages.clear();
    // The backup does not depend on the registers to be moved, so an empty address list is enough.
    CDlgRegID dlg({});
    Find<QPushButton>(dlg, 1645)->click();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(m_messages.empty()) << c.answer;
    } else {
      ASSERT_EQ(m_messages.size(), 1u) << c.answer;
      EXPECT_EQ(m_messages[0].first, c.message) << c.answer;
      EXPECT_EQ(m_messages[0].second, c.style) << c.answer;
    }
  }
  // The log holds one line per call, naming the project folder. Both paths are made canonical
  // because the same folder can be spelled in different ways.
  const QStringList folders = QString::fromUtf8(ReadFile(log)).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(folders.size(), 3);  // every answer but "none" reached the service
  EXPECT_EQ(QDir(folders[0]).canonicalPath(), QFileInfo(path).dir().canonicalPath());
}

}  // namespace
