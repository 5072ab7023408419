/*
 * Checks the shell's status messages, event broadcasts and popup menus by putting recorders where
 * the frame, a listener and the user would be. The fixture's hook collects messages in m_messages,
 * CountEvent collects events, and a presenter picks a menu item without waiting for input. Hooks,
 * presenter and application data are shared by the process, so each test must leave them cleared.
 */
#include "shellbase/shellutil.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <array>

#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "shellbase/framehooks.h"
#include "testapp.h"

namespace {

class ShellUtil : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    SetProgramStringTable(&kDesignerStrings);
    CFrameHooks hooks;
    hooks.setMessageText = [this](const QString& text) { m_messages << text; };
    SetFrameHooks(hooks);
  }
  void TearDown() override {
    // The hook captures this fixture, so it must be gone before the fixture is destroyed.
    SetFrameHooks({});
    SetPopupMenuPresenter({});
    theApp.m_pAppData = nullptr;
  }
  QStringList m_messages;
};

// The user pointer is the one given to Register, here the test's vector; each call appends {event,
// p1, p2}.
long CountEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR p2) {
  auto* seen = static_cast<std::vector<std::array<ULONG_PTR, 3>>*>(user);
  seen->push_back({event, p1, p2});
  return 0;
}

TEST_F(ShellUtil, StatusMessagesGoThroughTheFrame) {
  // An empty text shows the ready message 就绪 instead of a blank.
  ShowStatusMessage(1, QString());
  ShowStatusMessageId(1, kStrAllImageTypes);
  ShowStatusMessage(3, QStringLiteral("数值错误。"));
  ShowStatusMessageFormat(1, kStrStartFailed, QStringLiteral("x"));
  EXPECT_EQ(m_messages, (QStringList{QStringLiteral("就绪"), QStringLiteral("所有支持的图像类型"),
                                     QStringLiteral("数值错误。"), QStringLiteral("启动编译器失败：x\n")}));
  SetFrameHooks({});
  ShowStatusMessage(1, QStringLiteral("no frame"));  // nothing, no failure
  EXPECT_EQ(m_messages.size(), 4);
}

TEST_F(ShellUtil, EventsReachTheListenersOfTheApplicationData) {
  int object = 0;
  BroadcastEvent(3, &object, 7);  // no application data yet: nothing
  CAppData data;
  theApp.m_pAppData = &data;
  std::vector<std::array<ULONG_PTR, 3>> seen;
  // Registered for event 3 alone, the listener does not see the broadcast of 4.
  const UINT events[] = {3};
  data.m_eventLib.Register(&seen, CountEvent, events, 1);
  BroadcastEvent(3, &object, 7);
  BroadcastEvent(4, &object, 7);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0][1], reinterpret_cast<ULONG_PTR>(&object));
  EXPECT_EQ(seen[0][2], 7u);
  // The vector is destroyed before data, so its registration is removed first.
  data.m_eventLib.Unregister(&seen);
}

TEST_F(ShellUtil, PopupMenusActThroughTheOwnersCommands) {
  static constexpr CMenuTableItem kBuildLog[] = {{20010, "清空(&D)"}, {0, nullptr}, {20011, "取消编译(&O)"}};
  RegisterMenuTable(125, kBuildLog);
  QWidget owner;
  owner.move(40, 30);
  owner.show();
  // Only 20010 gets an action on the owner; 20011 has none and is therefore shown disabled.
  auto* clear = new QAction(&owner);
  clear->setData(20010);
  int cleared = 0;
  QObject::connect(clear, &QAction::triggered, [&] { ++cleared; });
  QStringList items;
  QPoint shownAt;
  QString menuName;
  SetPopupMenuPresenter([&](QMenu& menu, const QPoint& at) -> QAction* {
    shownAt = at;
    menuName = menu.objectName();
    items.clear();
    for (QAction* a : menu.actions())
      items << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isEnabled() ? "" : " [off]"));
    return menu.actions().first();
  });
  // The position -1, -1 means the owner's top-left corner; 100, 80 below is used as screen
  // coordinates unchanged.
  EXPECT_TRUE(ShowPopupMenu(125, QStringLiteral("BuildLogPanePopup"), -1, -1, &owner));
  EXPECT_EQ(shownAt, owner.mapToGlobal(QPoint(0, 0)));
  EXPECT_EQ(menuName, QStringLiteral("BuildLogPanePopup"));
  EXPECT_EQ(items,
            (QStringList{QStringLiteral("清空(&D)"), QStringLiteral("-"), QStringLiteral("取消编译(&O) [off]")}));
  EXPECT_EQ(cleared, 1);

  clear->setEnabled(false);
  EXPECT_TRUE(ShowPopupMenu(125, QString(), 100, 80, &owner));
  EXPECT_EQ(shownAt, QPoint(100, 80));
  EXPECT_EQ(cleared, 1);  // a disabled command is not run
  // FALSE means that no menu could be shown, for want of an owner or of a registered table.
  EXPECT_FALSE(ShowPopupMenu(125, QString(), 0, 0, nullptr));
  EXPECT_FALSE(ShowPopupMenu(999, QString(), 0, 0, &owner));
}

}  // namespace
