// The compilation of one project: install folders, device models, the project's
// folders and files, then loading and the build phases.
//
// This first version does what a build needs before the project is read: it finds
// the install folders and device models, sets up the project's folders and output
// file and checks that the project file can be read. Loading, checking, emitting,
// merging and writing grow here with the compiler.
#pragma once

#include <QString>

#include "modelcore/devlib.h"
#include "modelcore/projpath.h"

namespace ProjBuild {

class CProjMgr {
 public:
  CProjMgr() = default;
  CProjMgr(const CProjMgr&) = delete;
  CProjMgr& operator=(const CProjMgr&) = delete;

  // Install folders (beside the running program) and the device models of its
  // "models" folder; fatal 2021, 2002, 2003.
  void Init();
  // The project's folders, the project file and the output file beside it in the
  // output folder; a path the folders cannot take is fatal 2007.
  void SetProject(const QString& projectFile);
  // Reports the start, then loads the project.
  void Build();
  // Fatal 2007 when the project file cannot be read.
  void Load();

  IProjSysPath* SysPath() const { return m_sysPath.get(); }
  IProjDevLib* DevLib() const { return m_devLib.get(); }
  IProjPath* Path() const { return m_path.get(); }
  const QString& ProjectFile() const { return m_projectFile; }
  const QString& OutputFile() const { return m_outputFile; }

 private:
  CVelObjPtr<IProjSysPath> m_sysPath;
  CVelObjPtr<IProjDevLib> m_devLib;
  CVelObjPtr<IProjPath> m_path;
  QString m_projectFile;
  QString m_outputFile;
};

}  // namespace ProjBuild
