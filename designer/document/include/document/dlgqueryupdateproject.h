// The question asked before a project file of an older version is upgraded.
// Results: kBackupAndUpgrade, kUpgradeOnly, or 0 for Cancel (also Esc and
// closing the window); Enter chooses nothing.
#pragma once

#include "uilib/wuxdlgbase.h"

class CDlgQueryUpdateProject : public CWuxDlgBase {
 public:
  static constexpr int kBackupAndUpgrade = 1;  // button 1649
  static constexpr int kUpgradeOnly = 2;       // button 1648

  explicit CDlgQueryUpdateProject(QWidget* parent = nullptr);
};
