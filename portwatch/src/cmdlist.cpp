/*
 * Fills the command tree and maps an item back to its page through the index stored under
 * Qt::UserRole; null or non-numeric data gives -1.
 */
#include "cmdlist.h"

#include <QHeaderView>

CCmdList::CCmdList(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setColumnCount(1);
}

void CCmdList::AddPage(const QString& title, int index) {
  auto* item = new QTreeWidgetItem(this, QStringList{title});
  item->setData(0, Qt::UserRole, index);
}

int CCmdList::PageOf(const QTreeWidgetItem* item) {
  bool ok = false;
  const int index = item ? item->data(0, Qt::UserRole).toInt(&ok) : -1;
  return ok ? index : -1;
}
