// A drop-down list whose entries carry a number.
#pragma once

#include <QComboBox>

class CWuxComboBox : public QComboBox {
 public:
  explicit CWuxComboBox(QWidget* parent = nullptr);

  // Appends an entry; returns its index.
  int AddItem(const QString& text, qlonglong data);
  // Selects the first entry carrying `data`; none (-1) when no entry does.
  int SelectByData(qlonglong data);
  // The number of the selected entry, or `fallback` with no selection.
  qlonglong GetSelData(qlonglong fallback = -1) const;
};
