// A one-line edit. Its modified flag (QLineEdit::isModified) is set by typing and
// cleared whenever the program sets the text.
#pragma once

#include <QLineEdit>

class CWuxEdit : public QLineEdit {
 public:
  explicit CWuxEdit(QWidget* parent = nullptr);

  // Shows the value with at most `digits` digits after the point (C locale,
  // trailing zeros dropped).
  void SetFLOAT(double value, int digits);
  // The text as a float in the C locale; false when it is none.
  bool GetFLOAT(double* value) const;
  void SetINT(long long value);
  bool GetINT(long long* value) const;
};
