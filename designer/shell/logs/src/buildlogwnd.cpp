/*
 * Adds a cancel command for the project's compile task to the common log window and registers the
 * context menu that offers it.
 */
#include "shelllogs/buildlogwnd.h"

#include <QAction>

#include "document/project.h"
#include "shellbase/shellutil.h"

namespace designer {

namespace {

constexpr UINT kMenuId = 125;
constexpr CMenuTableItem kMenuItems[] = {
    {CMyLogWnd::kCmdClear, "清空(&D)"}, {0, nullptr}, {CMyLogWnd::kCmdCancel, "取消编译(&O)"}};

}  // namespace

CBuildLogWnd::CBuildLogWnd(QWidget* parent) : CMyLogWnd(kMenuId, QStringLiteral("BuildLogPanePopup"), parent) {
  static const bool registered = (RegisterMenuTable(kMenuId, kMenuItems), true);
  (void)registered;
  // The command calls the virtual CancelTask, so a derived window can replace what cancelling
  // does.
  AddCommand(kCmdCancel, [this] { CancelTask(); });
}

void CBuildLogWnd::CancelTask() {
  if (CProject* project = TheProject()) project->GetBuildTask().Cancel();
}

void CBuildLogWnd::UpdateCommands() {
  // The base call sets the clear command, which this override would otherwise leave stale.
  CMyLogWnd::UpdateCommands();
  CProject* project = TheProject();
  if (QAction* cancel = FindCommand(kCmdCancel))
    cancel->setEnabled(project && project->IsOpen() && project->GetBuildTask().IsRunning());
}

}  // namespace designer
