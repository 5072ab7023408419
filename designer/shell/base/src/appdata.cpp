#include "shellbase/appdata.h"

bool CAppData::Init() {
  if (FAILED(CreateMsgBoxObject(&m_reporter))) return false;
  if (FAILED(CreateDevLibObject(&m_devLib))) return false;
  if (FAILED(CreateSysPathObject(&m_sysPath))) return false;
  if (FAILED(m_sysPath->SetRootFromModule(nullptr))) return false;
  m_devLib->Load(m_sysPath->GetModelsPath(QString()));
  return true;
}
