/*
 * Builds a docked pane holding a tool bar and a three-column list, fills both with sample entries
 * and writes a picture of the whole frame. Beyond that picture it checks that the bar cannot be
 * moved and has icons of 24 by 24.
 */
#include "shellbase/mypanetoolbar.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QStyle>
#include <array>

#include "grab.h"
#include "testapp.h"
#include "uilib/mylistctrl.h"
#include "uilib/mypane.h"

TEST(PaneToolBar, GrabOfAListPane) {
  TestApp();
  QMainWindow frame;
  auto* pane = new CMyPane(QStringLiteral("页面"), QStringLiteral("1101"), &frame);
  auto* bar = new CMyPaneToolBar;
  const struct {
    QStyle::StandardPixmap icon;
    const char* tip;
    unsigned id;
  } buttons[] = {{QStyle::SP_FileDialogNewFolder, "添加新项", 20030},
                 {QStyle::SP_TrashIcon, "删除", 20031},
                 {QStyle::SP_ArrowUp, "上移", 20034},
                 {QStyle::SP_ArrowDown, "下移", 20035},
                 {QStyle::SP_DialogApplyButton, "全部选择", 20033}};
  for (const auto& b : buttons) {
    // Separators before 20034 and 20033 split the five buttons into groups of two, two and one.
    if (b.id == 20034 || b.id == 20033) bar->addSeparator();
    QAction* action = bar->addAction(frame.style()->standardIcon(b.icon), QString::fromUtf8(b.tip));
    action->setData(b.id);
    // One button is disabled so that the picture shows both states.
    action->setEnabled(b.id != 20031);
  }
  auto* list = new CMyListCtrl;
  // setModel takes no ownership, so this local must live until the picture is written.
  QStandardItemModel model;
  model.setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("名称"), QStringLiteral("控件数")});
  // The last row, i = 2, reads 2, 页面2 and 4.
  for (int i = 0; i < 3; ++i) {
    model.appendRow({new QStandardItem(QString::number(i)), new QStandardItem(QStringLiteral("页面%1").arg(i)),
                     new QStandardItem(QString::number(i * 2))});
  }
  list->setModel(&model);
  const std::array<CWuxListCtrl::Column, 3> columns{{{30, {}}, {80, {}}, {-1, {}}}};
  list->SetHeader(columns);
  pane->SetToolBar(bar);
  pane->SetContent(list);
  frame.addDockWidget(Qt::LeftDockWidgetArea, pane);
  frame.setCentralWidget(new QWidget);
  frame.resize(480, 300);
  EXPECT_TRUE(WriteGrab(frame, QStringLiteral("shellbase_pagepane")));
  EXPECT_FALSE(bar->isMovable());
  EXPECT_EQ(bar->iconSize(), QSize(24, 24));
}
