// The window of the find-log pane: the results of the register dialogs'
// searches, with the clear command (context menu 126).
#pragma once

#include "shelllogs/mylogwnd.h"

namespace designer {

class CFindLogWnd : public CMyLogWnd {
 public:
  explicit CFindLogWnd(QWidget* parent = nullptr);
};

}  // namespace designer
