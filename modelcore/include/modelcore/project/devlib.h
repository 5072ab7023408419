// Device models: one display-module model each (ID, series, screen and the file
// names of the programs and plug-ins that serve it), read from the XML files of
// the install folder "models".
#pragma once

#include <QString>

#include "modelcore/core/objbase.h"

struct IProjDev : IObjBase {
  // 1 when `id` equals the model's ID ignoring case; 0 for an empty or other ID.
  virtual BOOL IsID(const QString& id) = 0;
  virtual QString GetID() = 0;
  virtual QString GetSeries() = 0;
  virtual int GetBitsPerPixel() = 0;  // 16
  virtual int GetPixelFormat() = 0;   // 0x21006, 16-bit RGB565
  virtual SIZE GetResolution() = 0;
  virtual QString GetDescription() = 0;
  // File names as the model writes them (empty when absent); combine them with
  // the install folder (IProjSysPath::Combine) before loading or starting them.
  virtual QString GetEditorLauncher() = 0;
  virtual QString GetBuilderLauncher() = 0;
  virtual QString GetBuilderExtension() = 0;
  virtual QString GetSimulatorLauncher() = 0;
  virtual QString GetUploaderLauncher() = 0;
  virtual QString GetUploaderExtension() = 0;
  virtual QString GetModelExt() = 0;
  virtual QString GetRegisterLib() = 0;
  virtual QString GetGraphicsLib() = 0;
  virtual QString GetColorLib() = 0;
  virtual QString GetFontLib() = 0;
  virtual QString GetImageLib() = 0;
  virtual QString GetTextEffectLib() = 0;
};

struct IProjDevLib : IObjBase {
  // Replaces the list with the valid models of every "*.xml" file (any case) of
  // the folder, files taken in name order so that the first of two equal IDs is
  // always the same. E_INVALIDARG for an empty path or one that is no folder
  // (the list is kept); unreadable files and invalid models are skipped.
  virtual HRESULT Load(const QString& folder) = 0;
  virtual int GetCount() = 0;
  // Null for an index outside 0 .. count - 1.
  virtual QString GetID(int index) = 0;
  virtual QString GetSeries(int index) = 0;
  // The first model whose ID equals `id` ignoring case, with a reference added:
  // S_OK; E_FAIL when none; E_INVALIDARG for a null out-pointer or empty ID.
  virtual HRESULT FindByID(const QString& id, IProjDev** out) = 0;
};

extern "C" HRESULT CreateDevLibObject(IProjDevLib** out);
