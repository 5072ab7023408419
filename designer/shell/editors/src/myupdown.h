// An up-down pair of arrow buttons attached to a digits-only edit: the arrows
// step the edit's number within the range and write it without separators;
// the position is read back from the edit's text.
#pragma once

#include <QWidget>

class QLineEdit;

class CMyUpDown : public QWidget {
 public:
  // Restricts `buddy` to digits.
  CMyUpDown(QLineEdit* buddy, QWidget* parent = nullptr);

  void SetRange(int low, int high);
  // The value clamped to the range, written into the edit.
  void SetPos(int value);
  // The edit's number; `error` is set when the edit does not hold a whole
  // number within the range (the result is then clamped to the range).
  int GetPos(bool* error) const;

 private:
  void Step(int delta);

  QLineEdit* m_buddy;
  int m_low = 0;
  int m_high = 100;
};
