/*
 * Carries out what the document side asks of the shell: it runs the editor dialogs over the
 * client's top-level window and brings the view or the list panes up to date. Without a client the
 * dialogs get a null parent, and the pane work stops early, because the frame is found by casting
 * that same parent window.
 */
#include "shellframe/shellprovider.h"

#include "shelleditors/editordialogs.h"
#include "shellkinddialogs/kinddialogs.h"
#include "shellmanagers/managers.h"
#include "shellframe/appframe.h"
#include "shellframe/cmdids.h"
#include "shellframe/myclient.h"
#include "shellkinddialogs/kinddialogs.h"
#include "shelllists/listctrls.h"
#include "shelllists/listpanes.h"
#include "shelllogs/findlogpane.h"
#include "shelllogs/findlogwnd.h"
#include "widgets/drawpointer.h"

QWidget* CShellProvider::Parent() const { return m_client ? m_client->window() : nullptr; }

// The leading :: is needed: inside the class the plain name would find the member of that name,
// which takes no arguments.
int CShellProvider::RunRegisterDialog(CRegRef& ref) { return ::RunRegisterManager(&ref, Parent()); }

int CShellProvider::RunRegisterManager() { return ::RunRegisterManager(nullptr, Parent()); }

int CShellProvider::RunFontManager() {
  const int result = ::RunFontManager(Parent());
  // Only a confirmed dialog redraws the view; the caller gets the result code either way.
  if (result == IDOK && m_client) m_client->RedrawView();
  return result;
}

int CShellProvider::RunNewProjectDialog(QString& path) { return ::RunNewProjectDialog(path, Parent()); }

void CShellProvider::ShowFindLog(const QString& text) {
  auto* frame = dynamic_cast<CAppFrame*>(Parent());
  // A dynamic_cast of null gives null, so the one test below covers a missing frame, a missing
  // pane and a pane of another type.
  auto* pane = frame ? dynamic_cast<designer::CFindLogPane*>(frame->GetPane(ID_PANE_FIND_LOG)) : nullptr;
  if (!pane) return;
  pane->GetLogWnd()->ClearAll();
  pane->GetLogWnd()->AppendText(text);
  frame->ShowPaneById(ID_PANE_FIND_LOG, TRUE);
}

int CShellProvider::EditBinData(CBinData& bytes) { return RunBinDataDialog(bytes, Parent()); }

int CShellProvider::RunGridDialog() { return ::RunGridDialog(Parent()); }

int CShellProvider::RunImageCropDialog(IProjImage* image, CDrawObj* widget, RECT& rect) {
  // The dialog takes the widget by reference, so a null must be turned into a cancel before it is
  // dereferenced.
  return widget ? ::RunImageCropDialog(image, *widget, rect, Parent()) : IDCANCEL;
}

int CShellProvider::RunButtonLookDialog(const CProjButton& look, CDrawObj* widget,
                                        std::unique_ptr<CProjButton>& edited, SIZE& size) {
  return widget ? ::RunButtonLookDialog(look, *widget, edited, size, Parent()) : IDCANCEL;
}

int CShellProvider::RunBitButtonDialog(UINT& mask) { return ::RunBitButtonDialog(mask, Parent()); }

int CShellProvider::RunBitLampDialog(UINT& mask, BOOL& allBits) { return ::RunBitLampDialog(mask, allBits, Parent()); }

int CShellProvider::RunTrendChartDialog(CDrawTrendChart& chart) { return ::RunTrendChartDialog(chart, Parent()); }

int CShellProvider::RunPointerDialog(CDrawObj* pointer) {
  // Null and widgets of other types both come out of the cast as null and are answered with
  // IDCANCEL.
  auto* gauge = dynamic_cast<CDrawPointer*>(pointer);
  return gauge ? ::RunPointerDialog(*gauge, Parent()) : IDCANCEL;
}

namespace {

// Drops the selection of a list pane's rows and recounts them.
void ResetListPane(QWidget* frameWindow, UINT paneId) {
  auto* frame = dynamic_cast<CAppFrame*>(frameWindow);
  auto* pane = frame ? dynamic_cast<CListPane*>(frame->GetPane(paneId)) : nullptr;
  if (!pane) return;
  pane->GetListCtrl()->DeselectAll();
  pane->GetListCtrl()->RefreshCount();
  pane->GetListCtrl()->viewport()->update();
}

}  // namespace

void CShellProvider::OnPageListsRestored() {
  // The view is cleared before the panes are reset. Each pane is then looked up by itself, so one
  // that is absent doesn't keep the others from being reset.
  if (m_client) m_client->ClearView();
  for (UINT id : {ID_PANE_PAGES, ID_PANE_KEYBOARDS, ID_PANE_MENUS}) ResetListPane(Parent(), id);
}

void CShellProvider::OnImageListRestored() { ResetListPane(Parent(), ID_PANE_USER_IMAGES); }
