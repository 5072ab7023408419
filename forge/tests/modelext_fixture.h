// Shared pieces of the model-extension tests: a recording reporter, the register
// plug-in loaded as the hosts load it, project folders in a temporary directory
// and xmllint.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <ostream>
#include <vector>

#include "recordingreporter.h"
#include "forge_strings.h"
#include "modelcore/interfaces/modelext.h"
#include "modelcore/project/projpath.h"
#include "modelcore/interfaces/reglib.h"
#include "modelcore/core/reporter.h"
#include "platform/velxml.h"

// The text of a forge string, as the services word it.
inline QString ForgeStr(UINT id) {
  const CStringTableScope scope(&kForgeStrings);
  return LoadStr(id);
}

inline CVelObjPtr<IProjRegLib> NewRegLib() {
  static const PFN_CreateRegLibObject create = [] {
    void* so = dlopen(PROJ_BIN_DIR "/varbank.so", RTLD_NOW | RTLD_LOCAL);
    return so ? reinterpret_cast<PFN_CreateRegLibObject>(dlsym(so, "CreateRegLibObject")) : nullptr;
  }();
  CVelObjPtr<IProjRegLib> lib;
  if (create) create(&lib);
  return lib;
}

// A project path object rooted at `folder` (which must exist).
inline CVelObjPtr<IProjPath> ProjectAt(const QString& folder) {
  CVelObjPtr<IProjPath> path;
  if (SUCCEEDED(CreatePathObject(&path))) path->SetProject(folder);
  return path;
}

// A service of a fresh model-extension library.
template <class I>
CVelObjPtr<I> QueryService(const GUID& iid) {
  CVelObjPtr<IProjModelExtLib> lib;
  IObjBase* service = nullptr;
  if (SUCCEEDED(CreateModelExtLibObject(&lib))) lib->QueryLib(&iid, &service);
  return CVelObjPtr<I>::Adopt(static_cast<I*>(service));
}

inline bool WriteText(const QString& path, const QByteArray& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

inline QByteArray ReadText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// xmllint's verdict on a file: well-formed or not.
inline bool XmlLintOk(const QString& path) {
  return QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}) == 0;
}

// A temporary project folder with its "config" sub-folder.
class ProjectDir {
 public:
  ProjectDir() {
    QDir(m_tmp.path()).mkpath(QStringLiteral("demo/config"));
    path = ProjectAt(Root());
  }
  QString Root() const { return m_tmp.filePath(QStringLiteral("demo")); }
  QString Config(const QString& file) const { return Root() + QStringLiteral("/config/") + file; }
  CVelObjPtr<IProjPath> path;

 private:
  QTemporaryDir m_tmp;
};
