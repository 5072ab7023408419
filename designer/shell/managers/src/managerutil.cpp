/*
 * Looks up the reporter and the open project's libraries afresh on each call, answering null when
 * the application data or an open project is absent, so callers have to test the result.
 */
#include "managerutil.h"

#include "document/project.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"

IProjReporter* AppReporter() { return theApp.m_pAppData ? theApp.m_pAppData->m_reporter.get() : nullptr; }

IProjRegLib* ProjectRegs() {
  CProject* project = TheProject();
  return project && project->IsOpen() ? project->GetRegLib() : nullptr;
}

IProjFontLib* ProjectFonts() {
  CProject* project = TheProject();
  return project && project->IsOpen() ? project->GetFontLib() : nullptr;
}

void MarkProjectModified() {
  if (CProject* project = TheProject()) project->SetModified(TRUE);
}
