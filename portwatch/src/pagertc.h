// The date-and-time page: one button that writes the PC's local time into the
// module's clock registers, seven frames sent at once. It builds no command.
#pragma once

#include <QDateTime>

#include "pagebase.h"

class CPageRTC : public CPageBase {
 public:
  CPageRTC(CAppDlg& main, QWidget* parent);
  // The seven frames for that time, each through the current command.
  void SendDateTime(const QDateTime& now);

 protected:
  bool Build(CCommLink&) override { return false; }
};
