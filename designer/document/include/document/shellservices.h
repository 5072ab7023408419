// The one seam through which the document reaches what the shell above it owns:
// the shell's dialogs, views and list panes. The shell registers its provider at
// start-up; tests register a fake that records calls and answers as told.
//
// What the shell bases below the document already provide (status messages,
// event broadcast, pop-up menus, the file chooser, the compile task, showing
// panes, the recent-project list) the document calls directly; those have their
// own seams (CFrameHooks, the file-dialog and pop-up presenters).
#pragma once

#include <QString>

#include "platform/wintypes.h"

class CBinData;
class CRegRef;

class IShellServices {
 public:
  virtual ~IShellServices() = default;

  // The register manager in pick mode on `ref`, which it may rebind; IDOK when
  // the user confirmed.
  virtual int RunRegisterDialog(CRegRef& ref) = 0;
  // The byte dialog on `bytes`, which it rewrites; IDOK when confirmed.
  virtual int EditBinData(CBinData& bytes) {
    (void)bytes;
    return IDCANCEL;
  }
  // The grid dialog on the open project's grid colour and cell size, which it
  // writes back; IDOK when confirmed.
  virtual int RunGridDialog() { return IDCANCEL; }
  // The new-project dialog; IDOK with the created project file in `path`.
  virtual int RunNewProjectDialog(QString& path) {
    (void)path;
    return IDCANCEL;
  }
  // The font manager, modal; IDOK when closed with OK.
  virtual int RunFontManager() { return IDCANCEL; }
  // The register manager without a register to pick, modal; IDOK when closed with OK.
  virtual int RunRegisterManager() { return IDCANCEL; }
  // Undo replaced the entries of a page list: the client shows no view, and the
  // page, keyboard and menu lists drop their selection and recount.
  virtual void OnPageListsRestored() {}
  // Undo replaced the user images: their list control drops its selection and
  // recounts.
  virtual void OnImageListRestored() {}
};

// Registers the provider (null: none); the caller keeps it alive meanwhile.
void SetShellServices(IShellServices* services);
// Null while none is registered.
IShellServices* ShellServices();
