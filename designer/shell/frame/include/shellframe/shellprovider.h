// The shell's provider of what the document asks of the windows above it: the
// dialogs and the list panes. The application registers one at start-up and
// drops it at shut-down. Each entry is where a dialog library's function is
// called; entries whose dialog is not built yet answer Cancel.
#pragma once

#include "document/shellservices.h"

class CMyClient;
class QWidget;

class CShellProvider : public IShellServices {
 public:
  // `client` is the frame's client area (its view is dropped when undo
  // replaces the page lists).
  explicit CShellProvider(CMyClient* client) : m_client(client) {}

  // The register manager in pick mode.
  int RunRegisterDialog(CRegRef& ref) override;
  int RunRegisterManager() override;
  // The font manager; the view is redrawn after changes.
  int RunFontManager() override;
  int RunNewProjectDialog(QString& path) override;
  // The find-log pane, emptied, shows `text`.
  void ShowFindLog(const QString& text) override;
  int EditBinData(CBinData& bytes) override;
  int RunGridDialog() override;
  int RunImageCropDialog(IProjImage* image, CDrawObj* widget, RECT& rect) override;
  int RunButtonLookDialog(const CProjButton& look, CDrawObj* widget, std::unique_ptr<CProjButton>& edited,
                          SIZE& size) override;
  int RunBitButtonDialog(UINT& mask) override;
  int RunBitLampDialog(UINT& mask, BOOL& allBits) override;
  int RunTrendChartDialog(CDrawTrendChart& chart) override;
  // The pointer editor, for a pointer gauge only.
  int RunPointerDialog(CDrawObj* pointer) override;
  // The client shows no view; the page, keyboard and menu panes drop their
  // selection and recount.
  void OnPageListsRestored() override;
  // The user-image pane drops its selection and recounts.
  void OnImageListRestored() override;

 private:
  // The frame, as the dialogs' parent.
  QWidget* Parent() const;

  CMyClient* m_client;
};
