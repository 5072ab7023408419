// Starting the system's other programs from the install folder: the simulator,
// the upload host and tov on a parameter block that names the project's output
// (without a project, bare), and chipquery, portwatch and the firmware updater
// bare. The designer waits at most kHandshakeMs for a child to take its block,
// and does not watch the programs afterwards.
#include <QApplication>
#include <span>
#include <utility>

#include "document/project.h"
#include "modelcore/core/projexception.h"
#include "modelcore/ipc/apploader.h"
#include "modelcore/ipc/paramblock.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/shellutil.h"

namespace {

constexpr DWORD kHandshakeMs = 2000;

using ParamItem = std::pair<QString, QString>;

// Starts `program` (relative to the install folder). With items, they go into a
// waitable parameter block whose name is the one argument; the wait's result
// does not matter. Throws on any failure.
void StartProgram(const QString& program, std::span<const ParamItem> items) {
  IProjSysPath* install = theApp.m_pAppData ? theApp.m_pAppData->m_sysPath.get() : nullptr;
  if (!install) CProjException::ThrowR(E_FAIL);
  CProjAppLoader loader;
  if (items.empty()) {
    const HRESULT hr = loader.Load(install->Combine(program), QString(), TRUE);
    if (FAILED(hr)) CProjException::ThrowR(hr);
    return;
  }
  CVelObjPtr<IProjParamWriter> block;
  HRESULT hr = CreateParamWriterObject(&block);
  for (const auto& [name, value] : items) {
    if (SUCCEEDED(hr)) hr = block->PutString(name, value);
  }
  if (SUCCEEDED(hr)) hr = block->Publish(TRUE);
  if (SUCCEEDED(hr)) hr = loader.Load(install->Combine(program), block->GetName(), TRUE);
  if (FAILED(hr)) CProjException::ThrowR(hr);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  block->Wait(kHandshakeMs);
  QApplication::restoreOverrideCursor();
}

// As StartProgram; a failure is reported.
void StartReported(const QString& program, std::span<const ParamItem> items) {
  try {
    StartProgram(program, items);
  } catch (const CException& e) {
    if (CAppData* data = theApp.m_pAppData; data && data->m_reporter) data->m_reporter->ReportE(MB_ICONERROR, &e);
  }
}

// As StartProgram; a failure is not reported to the user.
void StartQuiet(const QString& program) {
  try {
    StartProgram(program, {});
  } catch (const CException& e) {
    DebugTrace("StartQuiet", __LINE__, e.GetErrorMessage());
  }
}

}  // namespace

void CProject::OnSimulate() {
  if (!IsOpen()) {
    StartReported(QStringLiteral("simulator.exe"), {});
    return;
  }
  if (!SaveIfModified()) return;
  const ParamItem items[] = {{QStringLiteral("target"), m_strOutputPath}};
  StartReported(m_pDev->GetSimulatorLauncher(), items);
}

void CProject::OnUpload() {
  if (!IsOpen()) {
    // Our uploader is the extension that this host program loads.
    StartReported(QStringLiteral("uploadhost"), {});
    return;
  }
  if (!SaveIfModified()) return;
  const ParamItem items[] = {{QStringLiteral("Target"), m_strOutputPath},
                             {QStringLiteral("Auto"), QStringLiteral("Y")}};
  StartReported(m_pDev->GetUploaderLauncher(), items);
}

void CProject::RunMassProduction() {
  if (!IsOpen()) {
    StartReported(QStringLiteral("tov.exe"), {});
    return;
  }
  const ParamItem items[] = {{QStringLiteral("source"), m_strOutputPath}};
  StartReported(QStringLiteral("tov.exe"), items);
}

void CProject::RunVersionQuery() { StartQuiet(QStringLiteral("chipquery.exe")); }

void CProject::RunFirmwareUpdater() { StartQuiet(QStringLiteral("firmware.exe")); }

void CProject::RunSerialAssistant() { StartQuiet(QStringLiteral("portwatch.exe")); }
