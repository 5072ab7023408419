/*
 * Opens a shared library and looks up its factory function, reporting failure as an HRESULT plus
 * the loader's text. A relative file name is resolved against the running executable's folder, not
 * the current directory.
 */
#include "modelcore/core/objdll.h"

#include <dlfcn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/modname.h"
#include "platform/winerror.h"

namespace {

QString ProgramFolder() { return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath(); }

QString DlErrorText() {
  const char* text = dlerror();
  return text ? QString::fromUtf8(text) : QString();
}

}  // namespace

HRESULT ProjLoadFactory(const QString& file, const char* factory, void** module, void** symbol, QString* error) {
  *module = nullptr;
  *symbol = nullptr;
  error->clear();
  // Never a bare name: dlopen would search the system's folders for it.
  QString path = MapModuleFileName(file);
  if (QDir::isRelativePath(path)) path = QDir(ProgramFolder()).filePath(path);
  *module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!*module) {
    *error = DlErrorText();
    return HResultFromWin32(ERROR_MOD_NOT_FOUND);
  }
  // From here on a failure leaves the library open in *module, so the caller still has to pass it
  // to ProjFreeModule.
  if (!factory) return HResultFromWin32(ERROR_PROC_NOT_FOUND);
  // Clears any older error, so the text read after dlsym belongs to this lookup.
  dlerror();
  *symbol = dlsym(*module, factory);
  if (!*symbol) {
    *error = DlErrorText();
    return HResultFromWin32(ERROR_PROC_NOT_FOUND);
  }
  return S_OK;
}

void ProjFreeModule(void* module) {
  if (module) dlclose(module);
}
