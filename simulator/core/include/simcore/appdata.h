// The application data: every long-lived part of the simulator, reached by the
// program and by the runner through one object. Holds no window.
#pragma once

#include <QString>
#include <memory>

#include "modelcore/core/eventlib.h"
#include "modelcore/core/reporter.h"
#include "modelcore/project/devlib.h"
#include "modelcore/project/projpath.h"
#include "simcore/commmgr.h"
#include "simcore/logmgr.h"
#include "simcore/projruntime.h"
#include "simcore/regenv.h"

class CAppData {
 public:
  // Creates the reporter, the device-model library and the install paths, rooted
  // at `installFolder` (the running program's folder when empty), and loads every
  // device model of its "models" folder; a missing folder leaves no models.
  // Null when a part cannot be created. Lives on the UI thread.
  static std::unique_ptr<CAppData> Create(const QString& installFolder = {});
  // Unloads the image, then drops the parts in reverse order.
  ~CAppData();
  CAppData(const CAppData&) = delete;
  CAppData& operator=(const CAppData&) = delete;

  IProjSysPath* SysPath() const { return m_sysPath.get(); }
  IProjDevLib* DevLib() const { return m_devLib.get(); }
  IProjReporter* Reporter() const { return m_reporter.get(); }
  CProjEventLib& Events() { return m_events; }
  CProjRuntime& Runtime() { return m_runtime; }
  CLogMgr& Log() { return m_log; }
  CCommMgr& Comm() { return m_comm; }
  // What the registers reach; the program adds the pages and the window's close.
  CRegEnv& RegEnv() { return m_regEnv; }

 private:
  CAppData();

  CVelObjPtr<IProjSysPath> m_sysPath;
  CVelObjPtr<IProjDevLib> m_devLib;
  CVelObjPtr<IProjReporter> m_reporter;
  CProjEventLib m_events;
  CProjRuntime m_runtime;
  CLogMgr m_log;
  CCommMgr m_comm;
  CRegEnv m_regEnv;
};
