// Asks for one delay in milliseconds; OK refuses a value outside the bounds
// the caller gives.
#pragma once

#include <QDialog>

#include "platform/wintypes.h"

class QLineEdit;

class CDlgCmdDelay : public QDialog {
 public:
  CDlgCmdDelay(QWidget* parent, DWORD value, DWORD minimum, DWORD maximum);

  DWORD GetValue() const { return m_value; }
  void accept() override;

 private:
  DWORD m_value;
  DWORD m_min;
  DWORD m_max;
  QLineEdit* m_edit = nullptr;
};
