/*
 * Starts the simulator in dependency order: the string table, the application data, then the
 * window, which keeps references to the data and the file manager.
 */
#include "simapp/app.h"

#include "simapp/appframe.h"
#include "simapp/simsettings.h"
#include "simcore/paramtarget.h"
#include "simcore/simstrings.h"

CApp::CApp() = default;

CApp::~CApp() = default;

bool CApp::InitInstance(const QStringList& args, const QString& installFolder, CBarStd::PortLister ports) {
  SetProgramStringTable(&SimStringTable());
  m_appData = CAppData::Create(installFolder);
  if (!m_appData) return false;

  m_frame = std::make_unique<CAppFrame>(*m_appData, m_fileMgr, std::move(ports));
  // restoreGeometry returns false for an empty array, so a first run opens at 1024 by 720.
  if (!m_frame->restoreGeometry(CSimSettings::GetWindowGeometry())) m_frame->resize(1024, 720);
  m_frame->restoreState(CSimSettings::GetWindowState());
  m_frame->UpdateCommands();
  m_frame->show();

  // Started by the designer: the block is signalled before the image loads.
  if (args.size() == 1) m_appData->Runtime().Load(ReadTargetFromParamBlock(args.first()));
  return true;
}
