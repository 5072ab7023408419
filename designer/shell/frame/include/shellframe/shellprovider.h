// The shell's provider of what the document asks of the windows above it: the
// dialogs and the list panes. The application registers one at start-up and
// drops it at shut-down. Each entry is where a dialog library's function is
// called; entries whose dialog is not built yet answer Cancel.
#pragma once

#include "document/shellservices.h"

class CMyClient;

class CShellProvider : public IShellServices {
 public:
  // `client` is the frame's client area (its view is dropped when undo
  // replaces the page lists).
  explicit CShellProvider(CMyClient* client) : m_client(client) {}

  // The register manager in pick mode (pending: the register dialogs).
  int RunRegisterDialog(CRegRef& ref) override;
  // The byte-string editor (pending: the small dialogs).
  int EditBinData(CBinData& bytes) override;
  // The grid dialog (pending: the small dialogs).
  int RunGridDialog() override;
  // The client shows no view; the list panes recount (pending: the list panes).
  void OnPageListsRestored() override;
  // The user-image list recounts (pending: the list panes).
  void OnImageListRestored() override;

 private:
  CMyClient* m_client;
};
