// A list in report form: rows of columns with a header, whole rows selected. The
// rows come from a model that the derived list or its owner sets.
#pragma once

#include <QTreeView>
#include <span>
#include <vector>

class CWuxListCtrl : public QTreeView {
 public:
  struct Column {
    int width;     // pixels; -1 stretches the column over the rest of the width
    QString text;  // header text
  };

  explicit CWuxListCtrl(QWidget* parent = nullptr);

  void SetHeader(std::span<const Column> columns);
  // Wide enough for every column at its set width, a stretched one at its
  // title's or its rows' width, beside the vertical scroll bar: at this width
  // no horizontal scroll bar shows.
  QSize sizeHint() const override;
  int GetItemCount() const;
  // Rows selected, in ascending order.
  std::vector<int> GetSelectedRows() const;
  int GetSelectedCount() const;
  // The first selected row, or -1.
  int GetFirstSelected() const;
  // Selects the row (keeping others selected when `add`), makes it current and
  // scrolls it into view; nothing for a row outside the list.
  void SelectItem(int row, bool add = false);
  void DeselectItem(int row);
  void DeselectAll();
  void InvertSelection();
  // The first row shown at the top, and how many whole rows fit.
  int GetTopIndex() const;
  int GetCountPerPage() const;
};
