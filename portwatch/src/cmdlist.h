// The command tree: one root item per command page, in page order; an item's
// data is its page's index.
#pragma once

#include <QTreeWidget>

class CCmdList : public QTreeWidget {
 public:
  explicit CCmdList(QWidget* parent = nullptr);
  void AddPage(const QString& title, int index);
  // The page index of an item; -1 for none.
  static int PageOf(const QTreeWidgetItem* item);
};
