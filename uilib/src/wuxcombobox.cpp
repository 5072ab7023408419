/*
 * A combo box whose items each carry a number, by which they are selected and read back.
 */
#include "uilib/wuxcombobox.h"

CWuxComboBox::CWuxComboBox(QWidget* parent) : QComboBox(parent) {}

int CWuxComboBox::AddItem(const QString& text, qlonglong data) {
  addItem(text, data);
  return count() - 1;
}

int CWuxComboBox::SelectByData(qlonglong data) {
  const int index = findData(data);
  // An unknown number gives -1, which clears the selection; GetSelData then returns its fallback.
  setCurrentIndex(index);
  return index;
}

qlonglong CWuxComboBox::GetSelData(qlonglong fallback) const {
  return currentIndex() < 0 ? fallback : currentData().toLongLong();
}
