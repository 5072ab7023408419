/*
 * Creates the message box, library and path objects, stopping at the first failure; the models are
 * loaded last because their path needs the root.
 */
#include "shellbase/appdata.h"

bool CAppData::Init(const QString& installFolder) {
  if (FAILED(CreateMsgBoxObject(&m_reporter))) return false;
  if (FAILED(CreateDevLibObject(&m_devLib))) return false;
  if (FAILED(CreateSysPathObject(&m_sysPath))) return false;
  const HRESULT rooted =
      installFolder.isEmpty() ? m_sysPath->SetRootFromModule(nullptr) : m_sysPath->SetRoot(installFolder);
  if (FAILED(rooted)) return false;
  m_devLib->Load(m_sysPath->GetModelsPath(QString()));
  return true;
}
