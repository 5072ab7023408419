// The application's start-up and shut-down around the main frame.
#include <memory>

#include "document/project.h"
#include "document/shellservices.h"
#include "platform/exceptions.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/appsettings.h"
#include "shellbase/designerstrings.h"
#include "shellbase/shellutil.h"
#include "shellframe/appframe.h"
#include "shellframe/shellprovider.h"
#include "widgets/widgetkinds.h"

namespace {

// The provider of the shell's dialogs and panes to the document, registered
// while the frame exists.
std::unique_ptr<CShellProvider>& Provider() {
  // Created empty on the first call and filled by CreateMainFrame. ExitInstance resets it by hand;
  // left alone, it would live on until the program's statics are destroyed, after the application
  // data is gone.
  static std::unique_ptr<CShellProvider> provider;
  return provider;
}

// The unique_ptr owns the frame until the last step, so an early return or an exception deletes
// it.
bool CreateMainFrame() {
  auto frame = std::make_unique<CAppFrame>();
  if (!frame->Create()) return false;
  // Fails when no usable geometry is stored, as on a first start; then a fixed size is used.
  if (!frame->restoreGeometry(CAppSettings::GetWorkspaceGeometry())) frame->resize(1280, 800);
  // Must follow Create: Qt matches the saved state to bars and panes by object name, so these have
  // to exist already, and renaming one loses its saved place.
  frame->restoreState(CAppSettings::GetWorkspaceState());
  frame->show();
  Provider() = std::make_unique<CShellProvider>(frame->GetClient());
  SetShellServices(Provider().get());
  frame.release();  // theApp.m_pMainWnd holds it until shut-down
  return true;
}

}  // namespace

bool CApp::InitInstance(const QString& installFolder) {
  try {
    // The order matters: the string table comes first because later steps load texts, and the data
    // and project exist before the frame, whose views register with the event library in
    // m_pAppData.
    SetProgramStringTable(&kDesignerStrings);
    RegisterWidgetKinds();
    SetRegistryKey();
    CheckSettingsVersion();
    m_pAppData = new CAppData;
    m_pAppData->m_project = std::make_shared<CProject>();
    if (!m_pAppData->Init(installFolder)) return false;
    m_pAppData->m_recentFiles.ReadList();
    if (!CreateMainFrame()) return false;
    CAppFrame* frame = m_pMainWnd;
    // Runs last because both callbacks need what was built above: the first dereferences the
    // project, the second uses the frame.
    LoadSettings([](const QString& path) { return TheProject()->OpenPath(path) != FALSE; },
                 [frame](int id) { frame->GetProjectCommands().openPageById(id); });
    return true;
  } catch (const CException& e) {
    DebugTrace("CApp::InitInstance", __LINE__, e.GetErrorMessage());
    return false;
  }
}

int CApp::ExitInstance() {
  // Each step runs even when the one before failed.
  try {
    // The frame goes while m_pAppData still exists, since its views unregister from the event
    // library in their destructors.
    delete m_pMainWnd;
  } catch (const CException& e) {
    DebugTrace("CApp::ExitInstance", __LINE__, e.GetErrorMessage());
  }
  // The pointer is withdrawn before the provider behind it is destroyed, so that it never dangles.
  SetShellServices(nullptr);
  Provider().reset();
  try {
    // Has to run before the application data is deleted below.
    SaveOnExit();
  } catch (const CException& e) {
    DebugTrace("CApp::ExitInstance", __LINE__, e.GetErrorMessage());
  }
  try {
    // Null when start-up ended before the data was created. It is set back to null after the
    // delete because other code tests it before use.
    if (m_pAppData) {
      m_pAppData->m_project->ForceClose();
      delete m_pAppData;
      m_pAppData = nullptr;
    }
  } catch (const CException& e) {
    DebugTrace("CApp::ExitInstance", __LINE__, e.GetErrorMessage());
  }
  return 0;
}
