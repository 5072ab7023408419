// The grid dialog ("网格设置"): the editor grid's cell width (edit 5020 with its
// up-down 5021) and height (5022 with 5023), each a whole number 1..128. OK
// refuses a value outside that range with 4140 (width) or 4141 (height) and
// otherwise sets the project's grid spacing. No position is kept.
#pragma once

#include "uilib/wuxdlgbase.h"

class CMyUpDown;
class CProject;
class QLineEdit;

class CDlgGrid : public CWuxDlgBase {
 public:
  explicit CDlgGrid(CProject& project, QWidget* parent = nullptr);

  void accept() override;

 private:
  CProject& m_project;
  QLineEdit* m_width;
  QLineEdit* m_height;
  CMyUpDown* m_widthUpDown;
  CMyUpDown* m_heightUpDown;
};
