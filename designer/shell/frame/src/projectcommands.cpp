#include "shellframe/projectcommands.h"

#include "document/project.h"
#include "platform/strtable.h"
#include "shellbase/designerstrings.h"
#include "uilib/filedialogs.h"

// The project's own operations where the document has them. The entries that
// are empty lambdas wait to be wired to the document's project commands (new
// project, backup, upload, fonts, registers, device parameters, renumbering and
// the tool programs); each is one line here.
namespace {

void OpenProject(QWidget* parent) {
  CFileDialogRequest request;
  request.parent = parent;
  request.filter = LoadStr(kStrProjectFilter);
  const QStringList chosen = RunFileDialog(request);
  if (!chosen.isEmpty() && TheProject()) TheProject()->OpenPath(chosen.first());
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
  c.compile = [] {
    if (TheProject()) TheProject()->OnCompile();
  };
  c.upload = none;
  c.simulate = [] {
    if (TheProject()) TheProject()->OnSimulate();
  };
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
  c.openPageById = [](int id) {
    if (TheProject()) TheProject()->OpenPageById(id);
  };
  return c;
}
