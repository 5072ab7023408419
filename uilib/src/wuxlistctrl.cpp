/*
 * Shows a model as a flat list of whole rows. Row numbers are turned into model indices under the
 * view's root, and selections go through the selection model, so the view keeps no row state of
 * its own. Without a model the queries report an empty list and the selection methods do nothing.
 */
#include "uilib/wuxlistctrl.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <algorithm>

CWuxListCtrl::CWuxListCtrl(QWidget* parent) : QTreeView(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  // Equal row heights spare the view from measuring each row, and let GetCountPerPage take the
  // first row's height for all.
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The scroll bar counts rows rather than pixels, so one single step moves the list by one row.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  header()->setSectionsClickable(false);
  header()->setSectionsMovable(false);
}

// The model has to be set first, since the header has no sections to size before it knows the
// columns.
void CWuxListCtrl::SetHeader(std::span<const Column> columns) {
  bool stretch = false;
  for (size_t i = 0; i < columns.size(); ++i) {
    const int section = static_cast<int>(i);
    if (columns[i].width >= 0) {
      header()->resizeSection(section, columns[i].width);
    } else {
      // The stretched column never gets narrower than it is now: its title's width.
      header()->resizeSection(section, header()->sectionSizeHint(section));
      stretch = true;
    }
  }
  // Qt stretches the last section, whichever column asked for it, so a width of -1 belongs to the
  // last column.
  header()->setStretchLastSection(stretch);
}

QSize CWuxListCtrl::sizeHint() const {
  const QHeaderView* head = header();
  // Room for the vertical bar is counted even while it is hidden, so the columns still fit once it
  // appears.
  int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  for (int i = 0; i < head->count(); ++i) {
    const bool stretched = head->stretchLastSection() && i == head->count() - 1;
    // The present size of a stretched section only reflects the space it was given, so its title
    // and rows are measured instead.
    width += stretched ? std::max(head->sectionSizeHint(i), sizeHintForColumn(i)) : head->sectionSize(i);
  }
  return {width, QTreeView::sizeHint().height()};
}

int CWuxListCtrl::GetItemCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

std::vector<int> CWuxListCtrl::GetSelectedRows() const {
  std::vector<int> rows;
  if (!selectionModel()) return rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  // The selection model lists rows in no promised order; GetFirstSelected relies on the sorting to
  // find the topmost one.
  std::sort(rows.begin(), rows.end());
  return rows;
}

int CWuxListCtrl::GetSelectedCount() const { return static_cast<int>(GetSelectedRows().size()); }

int CWuxListCtrl::GetFirstSelected() const {
  const std::vector<int> rows = GetSelectedRows();
  return rows.empty() ? -1 : rows.front();
}

void CWuxListCtrl::SelectItem(int row, bool add) {
  if (!model() || row < 0 || row >= GetItemCount()) return;
  const QModelIndex index = model()->index(row, 0, rootIndex());
  auto flags = QItemSelectionModel::Rows | QItemSelectionModel::Select;
  // Without Clear the rows selected before stay selected.
  if (!add) flags |= QItemSelectionModel::Clear;
  // One call moves the current row and changes the selection together, so the two cannot drift
  // apart.
  selectionModel()->setCurrentIndex(index, flags);
  scrollTo(index);
}

void CWuxListCtrl::DeselectItem(int row) {
  if (!model() || row < 0 || row >= GetItemCount()) return;
  selectionModel()->select(model()->index(row, 0, rootIndex()),
                           QItemSelectionModel::Rows | QItemSelectionModel::Deselect);
}

void CWuxListCtrl::DeselectAll() {
  if (selectionModel()) selectionModel()->clearSelection();
}

void CWuxListCtrl::InvertSelection() {
  if (!model() || GetItemCount() == 0) return;
  const QModelIndex first = model()->index(0, 0, rootIndex());
  const QModelIndex last = model()->index(GetItemCount() - 1, 0, rootIndex());
  // Toggling the whole range in one call gives one selection change instead of one per row.
  selectionModel()->select(QItemSelection(first, last), QItemSelectionModel::Rows | QItemSelectionModel::Toggle);
}

int CWuxListCtrl::GetTopIndex() const {
  // The point just inside the corner hits the top row; an empty list has none there and reports 0.
  const QModelIndex top = indexAt(QPoint(1, 1));
  return top.isValid() ? top.row() : 0;
}

int CWuxListCtrl::GetCountPerPage() const {
  // An empty list has no row to measure, so the font's height is used below and the division is
  // not by zero.
  const int rh = GetItemCount() > 0 ? rowHeight(model()->index(0, 0, rootIndex())) : 0;
  const int h = rh > 0 ? rh : fontMetrics().height();
  // A row cut off at the bottom does not count: a viewport of 205 pixels with rows of 20 holds 10.
  // The result is at least 1, even for a tiny window.
  return std::max(1, viewport()->height() / h);
}
