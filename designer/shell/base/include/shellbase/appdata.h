// The designer's application data: what every part of the designer reaches
// through theApp.m_pAppData. Members are destroyed in reverse order, so the
// project goes before the event bus and the interfaces are released last
// (system paths, device models, reporter).
#pragma once

#include <memory>

#include "modelcore/core/eventlib.h"
#include "modelcore/core/objbase.h"
#include "modelcore/core/reporter.h"
#include "modelcore/project/devlib.h"
#include "modelcore/project/projpath.h"
#include "shellbase/myfilemgr.h"
#include "shellbase/myrecentfiles.h"

class CProject;

class CAppData {
 public:
  CAppData() = default;
  CAppData(const CAppData&) = delete;
  CAppData& operator=(const CAppData&) = delete;

  // Creates the reporter, the device-model library and the system paths rooted
  // at `installFolder` (the program's folder when empty), then loads every device model of "models" (a
  // missing or empty folder leaves the list empty). False when a factory or the
  // root fails.
  bool Init(const QString& installFolder = QString());

  CVelObjPtr<IProjReporter> m_reporter;
  CVelObjPtr<IProjDevLib> m_devLib;
  CVelObjPtr<IProjSysPath> m_sysPath;
  CProjEventLib m_eventLib;
  // The project document; the program hangs it here (it lives for the whole run).
  std::shared_ptr<CProject> m_project;
  CMyFileMgr m_fileMgr;
  CMyRecentFiles m_recentFiles;
  // Set by the layout-reset command; the layout is then dropped at exit.
  BOOL m_bResetLayout = FALSE;
};
