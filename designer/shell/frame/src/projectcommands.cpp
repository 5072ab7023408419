/*
 * Fills the table of operations behind the frame's project commands. An entry looks up
 * TheProject() when it is called, not when the table is built, so the table can be made before
 * there is a project.
 */
#include "shellframe/projectcommands.h"

#include "document/project.h"
#include "platform/strtable.h"
#include "shellbase/designerstrings.h"
#include "uilib/filedialogs.h"

// The project's own operations: each command runs the document's.
namespace {

void OpenProject(QWidget* parent) {
  CFileDialogRequest request;
  request.parent = parent;
  request.filter = LoadStr(kStrProjectFilter);
  const QStringList chosen = RunFileDialog(request);
  // Cancelling gives an empty list, on which first() would be invalid, so that test comes first.
  if (!chosen.isEmpty() && TheProject()) TheProject()->OpenPath(chosen.first());
}

}  // namespace

CProjectCommands DefaultProjectCommands(QWidget* parent) {
  CProjectCommands c;
  // The document's operation `op` on the project, when there is one.
  const auto on = [](auto op) {
    // Copies the member pointer into the closure, because `op` is gone once on() has returned.
    return [op] {
      if (CProject* project = TheProject()) (project->*op)();
    };
  };
  c.newProject = on(&CProject::OnNewProject);
  c.openProject = [parent] { OpenProject(parent); };
  c.save = on(&CProject::OnSave);
  c.backup = on(&CProject::OnBackup);
  c.compile = on(&CProject::OnCompile);
  c.upload = on(&CProject::OnUpload);
  c.simulate = on(&CProject::OnSimulate);
  // Written out instead of using on(), since this entry has to hand a result back; without a
  // project that is FALSE.
  c.fontMgr = [] { return TheProject() ? TheProject()->OnFontMgr() : FALSE; };
  c.registerMgr = on(&CProject::OnRegisterMgr);
  c.deviceParams = on(&CProject::OnDeviceParams);
  c.projectProps = [parent] {
    if (TheProject()) TheProject()->OnProjectProps(parent);
  };
  c.renumberObjIds = on(&CProject::RenumberObjIds);
  c.massProduction = on(&CProject::RunMassProduction);
  c.versionQuery = on(&CProject::RunVersionQuery);
  c.serialAssistant = on(&CProject::RunSerialAssistant);
  c.openPageById = [](int id) {
    if (TheProject()) TheProject()->OpenPageById(id);
  };
  return c;
}
