// A model extension for the document's tests: no system registers, and a backup
// service that answers what DOCMODELEXT_BACKUP says ("none": no such service;
// a number: the result, with "<project folder>_backup" as the destination of 0)
// and writes each call's project folder into the file DOCMODELEXT_LOG names.
#include <QFile>
#include <cstdlib>
#include <cstring>

#include "modelcore/interfaces/modelext.h"
#include "modelcore/project/projpath.h"

namespace {

QByteArray Setting() { return qgetenv("DOCMODELEXT_BACKUP"); }

class CBackup final : public CObjBaseImpl<IProjBackupLib> {
 public:
  HRESULT BackupProject(IProjPath* project, QString* outPath, UINT) override {
    const HRESULT result = static_cast<HRESULT>(Setting().toInt());
    // A finished backup names a destination beside the project.
    if (outPath) *outPath = result == S_OK && project ? project->GetRoot() + QStringLiteral("_backup") : QString();
    const QString log = qEnvironmentVariable("DOCMODELEXT_LOG");
    if (!log.isEmpty()) {
      QFile f(log);
      if (f.open(QIODevice::Append)) f.write((project ? project->GetRoot() : QString()).toUtf8() + "\n");
    }
    return result;
  }
};

class CModelExt final : public CObjBaseImpl<IProjModelExtLib> {
 public:
  HRESULT QueryLib(const GUID* iid, IObjBase** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    const bool backup = iid && std::memcmp(iid, &IID_IProjBackupLib, sizeof(GUID)) == 0;
    if (!backup || Setting() == "none") return E_NOINTERFACE;
    return ProjNewObject<CBackup>(out);
  }
};

}  // namespace

extern "C" HRESULT CreateModelExtLibObject(IProjModelExtLib** out) {
  if (!out) return E_INVALIDARG;
  return ProjNewObject<CModelExt>(out);
}
