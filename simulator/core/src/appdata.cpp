/*
 * Builds the simulator core and takes it apart: the constructor points the register environment at
 * the members it serves, and Create returns null if a helper object or the root folder fails.
 */
#include "simcore/appdata.h"

CAppData::CAppData() : m_runtime(*this) {
  m_regEnv.events = &m_events;
  m_regEnv.log = &m_log;
  m_regEnv.comm = &m_comm;
  m_regEnv.pages = &m_runtime.GetPages();
}

std::unique_ptr<CAppData> CAppData::Create(const QString& installFolder) {
  std::unique_ptr<CAppData> app(new CAppData);
  if (FAILED(CreateMsgBoxObject(&app->m_reporter)) || FAILED(CreateDevLibObject(&app->m_devLib)) ||
      FAILED(CreateSysPathObject(&app->m_sysPath)))
    return nullptr;
  const HRESULT hr =
      installFolder.isEmpty() ? app->m_sysPath->SetRootFromModule(nullptr) : app->m_sysPath->SetRoot(installFolder);
  if (FAILED(hr)) return nullptr;
  app->m_devLib->Load(app->m_sysPath->GetModelsPath(QString()));  // no folder: no models, every image fails
  app->m_comm.SetLogSink(&app->m_log);
  app->m_comm.SetReporter(app->m_reporter.get());
  return app;
}

CAppData::~CAppData() {
  try {
    // The image is unloaded before the port closes, and no exception may leave the destructor.
    m_runtime.Unload();
  } catch (...) {
    // Shutting down: nothing is left to tell.
  }
  m_comm.Close();
}
