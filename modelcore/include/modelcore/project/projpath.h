// Paths of a project folder and of the install folder, so that no program spells
// the layout itself. Paths are joined with "/" ("." and ".." resolved); "\" in a
// relative part is read as "/". A result never exceeds 259 UTF-16 units: a sub
// part that does not fit is left off, and a folder that does not fit gives "".
#pragma once

#include <QString>

#include "modelcore/core/objbase.h"

// A project folder and its subfolders "config", "output", "fonts" and "images".
struct IProjPath : IObjBase {
  // An existing folder, or a project file (".vrkprj", any case; it need not
  // exist) whose folder becomes the root. E_INVALIDARG for an empty path;
  // 0x800700A1 (ERROR_BAD_PATHNAME) for 260 characters or more; 0x80070003
  // (ERROR_PATH_NOT_FOUND) for anything else.
  // The root is empty after a failure.
  virtual HRESULT SetProject(const QString& path) = 0;
  virtual QString GetRoot() = 0;
  // The subfolder, with `sub` appended when it is not empty.
  virtual QString GetConfigPath(const QString& sub) = 0;
  virtual QString GetOutputPath(const QString& sub) = 0;
  virtual QString GetFontsPath(const QString& sub) = 0;
  virtual QString GetImagesPath(const QString& sub) = 0;
};

// The install folder (the folder of the programs) and the install data beside it.
struct IProjSysPath : IObjBase {
  // E_INVALIDARG for an empty path; 0x800700A1 (ERROR_BAD_PATHNAME) for 260
  // characters or more or a path that is no folder. The root is empty after a failure.
  virtual HRESULT SetRoot(const QString& folder) = 0;
  // The folder of the module that holds `address` (a function or variable of a
  // program or plug-in); null: the running program. An address in no module
  // gives 0x8007007E (ERROR_MOD_NOT_FOUND), a file name of 260 characters or more
  // 0x800700A1.
  virtual HRESULT SetRootFromModule(const void* address) = 0;
  virtual QString GetRoot() = 0;
  // The root with `sub` appended when it is not empty (Combine2 is the same; the
  // pair stays for callers that hold two combined paths).
  virtual QString Combine(const QString& sub) = 0;
  virtual QString Combine2(const QString& sub) = 0;
  virtual QString GetModelsPath(const QString& sub) = 0;
  virtual QString GetFontsPath(const QString& sub) = 0;
  virtual QString GetThemesPath(const QString& sub) = 0;
  // "keyboards_pinyin" (with sub) when that path exists, else "keyboards".
  virtual QString GetKeyboardsPath(const QString& sub) = 0;
  virtual QString GetConfigsPath(const QString& sub) = 0;
};

extern "C" HRESULT CreatePathObject(IProjPath** out);
extern "C" HRESULT CreateSysPathObject(IProjSysPath** out);
