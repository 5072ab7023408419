#include "shellframe/projectcommands.h"

#include "document/pageobj.h"
#include "document/project.h"
#include "platform/strtable.h"
#include "shellbase/designerstrings.h"
#include "uilib/filedialogs.h"

// The project's own operations where the document has them. The entries that
// are empty lambdas wait for the document's project commands (new project,
// backup, upload, simulate, fonts, registers, device parameters, renumbering
// and the tool programs); each is one line to wire here.
namespace {

void OpenProject(QWidget* parent) {
  CFileDialogRequest request;
  request.parent = parent;
  request.filter = LoadStr(kStrProjectFilter);
  const QStringList chosen = RunFileDialog(request);
  if (!chosen.isEmpty() && TheProject()) TheProject()->OpenPath(chosen.first());
}

void Compile() {
  CProject* project = TheProject();
  if (!project || !project->IsOpen() || project->GetBuildTask().IsRunning()) return;
  if (!project->SaveIfModified()) return;
  IProjDev* dev = project->GetDev();
  project->GetBuildTask().Start(dev->GetBuilderLauncher(), dev->GetBuilderExtension(), project->GetPath());
}

void OpenPageById(int id) {
  CProject* project = TheProject();
  if (!project || !project->IsOpen() || id < 0) return;
  if (CPageObj* page = project->GetPageMgr().FindById(id)) page->Open();
}

}  // namespace

CProjectCommands DefaultProjectCommands(QWidget* parent) {
  CProjectCommands c;
  const auto none = [] {};
  c.newProject = none;
  c.openProject = [parent] { OpenProject(parent); };
  c.save = [] {
    if (TheProject()) TheProject()->SaveIfModified();
  };
  c.backup = none;
  c.compile = Compile;
  c.upload = none;
  c.simulate = none;
  c.fontMgr = [] { return FALSE; };
  c.registerMgr = none;
  c.deviceParams = none;
  c.projectProps = [parent] {
    if (TheProject()) TheProject()->OnProjectProps(parent);
  };
  c.renumberObjIds = none;
  c.massProduction = none;
  c.versionQuery = none;
  c.serialAssistant = none;
  c.openPageById = OpenPageById;
  return c;
}
