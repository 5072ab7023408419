// builder's shell for one build: opens the parameter block and the designer's
// message channel, loads the compiler extension the block names and runs its
// build with itself as the shell.
#pragma once

#include <QString>

#include "modelcore/interfaces/builderext.h"
#include "modelcore/core/objdll.h"
#include "modelcore/ipc/paramblock.h"
#include "reporter.h"

// The holder of the compiler extension. Only a library inside the install folder
// is loaded: the block could name any file, and loading runs the file's code.
class CProjBuilderExt : public CProjObjDll<IProjBuilderExt> {
 public:
  // `module` may use a Windows-style name; a relative one is taken under
  // `installFolder`. E_ACCESSDENIED for a file outside that folder, else the
  // load's or the factory's result.
  HRESULT LoadExtension(const QString& module, const QString& installFolder);
};

class CBuilder final : public IProjBuilderShell {
 public:
  // Extensions are loaded only from `installFolder`.
  explicit CBuilder(const QString& installFolder) : m_installFolder(installFolder) {}
  CBuilder(const CBuilder&) = delete;
  CBuilder& operator=(const CBuilder&) = delete;
  virtual ~CBuilder();

  // Lives on its creator's stack: counting is a formality.
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  BOOL IsStopRequested() override;
  HRESULT GetParamReader(IProjParamReader** out) override;
  HRESULT GetReporter(IProjReporter** out) override;

  // Runs the build the block `blockName` describes: 0 when it succeeded, -1 in
  // every other case.
  int Run(const QString& blockName);

 private:
  void Open(const QString& blockName);
  void LoadExtension();

  CReporter m_reporter;
  CProjBuilderExt m_extension;
  IProjParamReader* m_params = nullptr;
  QString m_installFolder;
};
