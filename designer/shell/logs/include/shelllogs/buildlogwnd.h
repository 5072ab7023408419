// The window of the build-log pane: the compile task's messages, with the
// commands clear and cancel (context menu 125).
#pragma once

#include "shelllogs/mylogwnd.h"

namespace designer {

class CBuildLogWnd : public CMyLogWnd {
 public:
  explicit CBuildLogWnd(QWidget* parent = nullptr);

  // Cancels the project's running build and waits until its reader ended.
  void CancelTask() override;
  // Clear with at least one line; cancel while a project is open and a build runs.
  void UpdateCommands() override;
};

}  // namespace designer
