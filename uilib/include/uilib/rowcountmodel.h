// The rows of a report list whose owner keeps the data: the model holds only the
// row count and the header texts, and asks the owner for a cell's text when the
// view shows it.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

class CRowCountModel : public QAbstractTableModel {
 public:
  using CellText = std::function<QString(int row, int column)>;

  CRowCountModel(QStringList headers, CellText cellText, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Rows that stay keep their selection; the shown cells are read again.
  void SetCount(int count);
  // Other data altogether: nothing stays selected.
  void Reset(int count);

 private:
  QStringList m_headers;
  CellText m_cellText;
  int m_count = 0;
};
