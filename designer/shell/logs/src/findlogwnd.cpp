/*
 * Registers a context menu with the clear command alone, once for all windows; the command itself
 * comes from the base constructor.
 */
#include "shelllogs/findlogwnd.h"

#include "shellbase/shellutil.h"

namespace designer {

namespace {

constexpr UINT kFindMenuId = 126;
constexpr CMenuTableItem kFindMenuItems[] = {{CMyLogWnd::kCmdClear, "清空(&D)"}};

}  // namespace

CFindLogWnd::CFindLogWnd(QWidget* parent) : CMyLogWnd(kFindMenuId, QStringLiteral("FindLogPanePopup"), parent) {
  static const bool registered = (RegisterMenuTable(kFindMenuId, kFindMenuItems), true);
  (void)registered;
}

}  // namespace designer
