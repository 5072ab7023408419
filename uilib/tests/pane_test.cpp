/*
 * Checks view switching through a host that allows one shown view at a time, and the layout and
 * focus handling of a dockable pane. The view test drives Activate and Deactivate and reads the
 * result from the host's counter and current view. The pane test docks a pane holding a toolbar
 * and a list, renders the frame, then compares widget geometry.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QToolBar>

#include "grab.h"
#include "testapp.h"
#include "uilib/mylistctrl.h"
#include "uilib/mypane.h"
#include "uilib/myview.h"

namespace {

class Host : public CMyViewHost {
 public:
  CMyView* GetShownView() const override { return m_shown; }
  // Counts each call, even one passing the current view or null, so a redundant request shows up
  // in the counter. The old view is hidden before the new one is shown.
  void SetView(CMyView* view) override {
    ++switches;
    if (m_shown) m_shown->HideView();
    m_shown = view;
    if (view) view->ShowView();
  }
  int switches = 0;

 private:
  CMyView* m_shown = nullptr;
};

}  // namespace

TEST(MyView, ActivateAndDeactivateGoThroughTheHost) {
  TestApp();
  Host host;
  auto* a = new CMyView(&host);
  auto* b = new CMyView(&host);
  host.show();
  EXPECT_FALSE(a->isVisible());
  a->Activate();
  a->Activate();  // already shown: no switch
  EXPECT_EQ(host.switches, 1);
  EXPECT_TRUE(a->isVisible());
  // While a is shown, b must not clear the host's view; only the shown view's Deactivate leaves
  // the host with null.
  b->Deactivate();  // not shown: nothing
  EXPECT_EQ(host.GetShownView(), a);
  b->Activate();
  EXPECT_FALSE(a->isVisible());
  b->Deactivate();
  EXPECT_EQ(host.GetShownView(), nullptr);
  EXPECT_FALSE(b->isVisible());
}

TEST(MyPane, ToolbarOverContentAndFocusGoesToTheContent) {
  TestApp();
  QMainWindow frame;
  auto* pane = new CMyPane(QStringLiteral("页面"), QStringLiteral("1101"), &frame);
  frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
  auto* bar = new QToolBar;
  for (const char* text : {"添加新项", "删除", "上移", "下移", "全部选择"}) bar->addAction(QString::fromUtf8(text));
  auto* list = new CMyListCtrl;
  QStandardItemModel model;
  model.setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("名称"), QStringLiteral("控件数")});
  for (int i = 0; i < 4; ++i) {
    model.appendRow({new QStandardItem(QString::number(i)), new QStandardItem(QStringLiteral("页面%1").arg(i)),
                     new QStandardItem(QString::number(i * 3))});
  }
  list->setModel(&model);
  pane->SetToolBar(bar);
  pane->SetContent(list);
  frame.setCentralWidget(new QWidget);
  frame.resize(520, 320);
  // A failed grab ends the test here, before the geometry checks.
  ASSERT_TRUE(WriteGrab(frame, QStringLiteral("uilib_mypane")));
  EXPECT_EQ(bar->geometry().top(), 0);
  // QRect::bottom() is top + height - 1, hence the + 1: a bar 30 pixels high at top 0 has bottom
  // 29, and the list starts at 30.
  EXPECT_EQ(list->geometry().top(), bar->geometry().bottom() + 1);
  EXPECT_EQ(list->width(), pane->widget()->width());
  pane->setFocus();
  EXPECT_EQ(pane->focusProxy(), list);
  EXPECT_EQ(pane->objectName(), QStringLiteral("1101"));
}
