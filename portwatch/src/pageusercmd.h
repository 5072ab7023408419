// The free-command page: the typed hex bytes are the command, sent as they are.
#pragma once

#include "pagebase.h"

class CPageUserCmd : public CPageBase {
 public:
  CPageUserCmd(CAppDlg& main, QWidget* parent);

 protected:
  bool Build(CCommLink& link) override;

 private:
  QPlainTextEdit* m_bytes;
};
