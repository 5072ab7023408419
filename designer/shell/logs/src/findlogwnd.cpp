#include "shelllogs/findlogwnd.h"

#include "shellbase/shellutil.h"

namespace designer {

namespace {

constexpr UINT kMenuId = 126;
constexpr CMenuTableItem kMenuItems[] = {{CMyLogWnd::kCmdClear, "清空(&D)"}};

}  // namespace

CFindLogWnd::CFindLogWnd(QWidget* parent) : CMyLogWnd(kMenuId, QStringLiteral("FindLogPanePopup"), parent) {
  static const bool registered = (RegisterMenuTable(kMenuId, kMenuItems), true);
  (void)registered;
}

}  // namespace designer
