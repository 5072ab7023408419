// The project operations that the frame's commands run, one entry per command.
// DefaultProjectCommands gives the document's operations; tests replace single
// entries. Entries the document does not offer yet do nothing (see the .cpp).
#pragma once

#include <functional>

#include "platform/wintypes.h"

class QWidget;

struct CProjectCommands {
  std::function<void()> newProject;       // 10051
  std::function<void()> openProject;      // 10052
  std::function<void()> save;             // 10054
  std::function<void()> backup;           // 10055
  std::function<void()> compile;          // 10060
  std::function<void()> upload;           // 10061
  std::function<void()> simulate;         // 10062
  std::function<BOOL()> fontMgr;          // 10063: TRUE when the dialog ended with OK
  std::function<void()> registerMgr;      // 10064
  std::function<void()> deviceParams;     // 10065
  std::function<void()> projectProps;     // 10066
  std::function<void()> renumberObjIds;   // 20158, after the user confirmed
  std::function<void()> massProduction;   // 20126
  std::function<void()> versionQuery;     // 20128
  std::function<void()> serialAssistant;  // 20142
  // Opens the page, keyboard or menu of that id; -1 or an unknown id does nothing.
  std::function<void(int id)> openPageById;
};

// `parent` is the window of the operations' dialogs.
CProjectCommands DefaultProjectCommands(QWidget* parent);
