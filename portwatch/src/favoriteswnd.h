// The favourites list of portwatch's main dialog: index, hex preview and delay of
// every favourite with its check box; double click or Enter sends one, Space
// checks it, dragging reorders, and the context menu edits, removes, moves,
// checks, imports, exports and sends them (once or in a cycle).
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "uilib/mylistctrl.h"

class CCommLink;
class CFavoriteList;
class CFavoritesModel;
class QMenu;

class CFavoritesWnd : public CMyListCtrl {
 public:
  // Runs a modal dialog and gives its result; tests answer without blocking.
  using DialogRunner = std::function<int(QDialog& dialog)>;

  CFavoritesWnd(QWidget* parent, CFavoriteList& list, CCommLink& link);
  ~CFavoritesWnd() override;

  void SetDialogRunner(DialogRunner runner) { m_runDialog = std::move(runner); }
  // Menu 132 as it would open now.
  std::unique_ptr<QMenu> CreatePopupMenu();
  // Moves the favourite and selects it at its new place.
  void MoveItem(int from, int to) override;
  void SendItem(int i);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  int Selected() const { return GetFirstSelected(); }
  void Redraw();
  void Select(int i);
  void OnEdit();
  void OnInsert();
  void OnCopy();
  void OnRemoveWhere(bool checked);
  void OnClear();
  void OnDefaultDelay();
  // Sets the delay of every favourite (0), the checked (1) or the unchecked (-1).
  void OnDelays(int which);
  void OnSendChecked();
  void OnExport();
  void OnImport();
  bool Ask(const QString& question) const;

  CFavoriteList& m_list;
  CCommLink& m_link;
  std::unique_ptr<CFavoritesModel> m_model;
  DialogRunner m_runDialog;
};
