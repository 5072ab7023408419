/*
 * A table model that holds only headers and a row count and asks a callback for the text of each
 * cell when a view wants it. SetCount changes the count step by step, while Reset starts afresh.
 */
#include "uilib/rowcountmodel.h"

#include <algorithm>

CRowCountModel::CRowCountModel(QStringList headers, CellText cellText, QObject* parent)
    : QAbstractTableModel(parent), m_headers(std::move(headers)), m_cellText(std::move(cellText)) {}

int CRowCountModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_count; }

int CRowCountModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_headers.size());
}

QVariant CRowCountModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  return m_cellText(index.row(), index.column());
}

QVariant CRowCountModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_headers.size())
    return {};
  return m_headers[section];
}

void CRowCountModel::SetCount(int count) {
  count = std::max(count, 0);
  // Rows come and go at the end only: from 3 to 5 inserts rows 3 and 4, from 5 to 3 removes them.
  // Views thus keep their selection and position on the rows that remain.
  if (count > m_count) {
    beginInsertRows({}, m_count, count - 1);
    m_count = count;
    endInsertRows();
  } else if (count < m_count) {
    beginRemoveRows({}, count, m_count - 1);
    m_count = count;
    endRemoveRows();
  }
  // The texts live outside the model and may have changed even when the count did not, so every
  // row is reported as changed.
  if (m_count > 0) emit dataChanged(index(0, 0), index(m_count - 1, columnCount() - 1));
}

// A model reset makes attached views drop their selection and current row, unlike SetCount.
void CRowCountModel::Reset(int count) {
  beginResetModel();
  m_count = std::max(count, 0);
  endResetModel();
}
