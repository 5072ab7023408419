/*
 * Runs the commands of a list pane and turns those that change the project's list into undo
 * entries. The constructor builds one action per command, and toolbar and context menu lead to
 * OnMenuCommand, which snapshots ids and a record, runs the command and compares. The Delete key
 * takes a shorter path with a looser comparison. Derived panes supply the snapshot, the record and
 * the add, remove and renumber work. The enabled state of the actions is recomputed from selection
 * and row count whenever either changes.
 */
#include "shelllists/listpanes.h"

#include <QAction>
#include <QItemSelectionModel>

#include "document/designerevents.h"
#include "document/pagelist.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "document/sudo.h"
#include "document/sudomgr.h"
#include "document/sudopagerd.h"
#include "document/sudoscope.h"
#include "modelcore/core/reporter.h"
#include "platform/strtable.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/framehooks.h"
#include "shellbase/mypanetoolbar.h"
#include "shellbase/shellutil.h"
#include "shelllists/listctrls.h"
#include "document/listpaneicons.h"

CListPane::CListPane(UINT paneId, UINT caption, UINT popupMenu, const char* popupName, const CListPaneCmds& cmds,
                     UINT question, CProjListCtrl* list, QWidget* parent)
    : CMyPane(LoadStr(caption), QString::number(paneId), parent),
      m_cmds(cmds),
      m_question(question),
      m_popupMenu(popupMenu),
      m_popupName(QString::fromLatin1(popupName)),
      m_viewName(QString::number(100 + paneId - 1101)),
      m_pList(list) {
  const UINT ids[] = {cmds.add, cmds.remove, cmds.selectAll, cmds.invert,  cmds.top,
                      cmds.up,  cmds.down,   cmds.bottom,    cmds.renumber};
  for (UINT id : ids) {
    // A command id of 0 means the pane lacks that command.
    if (!id) continue;
    const QString prompt = LoadStr(id);
    // The command's string holds two parts split by a line break: the first is the status tip, the
    // second the action's text.
    auto* action = new QAction(prompt.section(QLatin1Char('\n'), 1, 1), this);
    action->setData(id);
    action->setObjectName(QString::number(id));
    action->setStatusTip(prompt.section(QLatin1Char('\n'), 0, 0));
    connect(action, &QAction::triggered, this, [this, id] {
      OnMenuCommand(id);
      UpdateActions();
    });
    addAction(action);
  }
  // The toolbar: add, delete | up, down | select all.
  auto* bar = new CMyPaneToolBar;
  bar->setObjectName(QStringLiteral("59392"));  // AFX_IDW_TOOLBAR
  // The zeros are separators. The five commands used here must have ids, since FindAction's result
  // is used without a null check.
  const UINT barItems[] = {cmds.add, cmds.remove, 0, cmds.up, cmds.down, 0, cmds.selectAll};
  int picture = 0;
  for (UINT id : barItems) {
    if (!id) {
      bar->addSeparator();
      continue;
    }
    QAction* action = FindAction(id);
    // Only buttons advance the picture, so add, delete, up, down and select all take icons 0 to 4.
    action->setIcon(ListPaneIcon(picture++));
    bar->addAction(action);
  }
  SetToolBar(bar);
  SetContent(m_pList);
  m_pList->SetPane(this);
  QAbstractItemModel* model = m_pList->model();
  connect(model, &QAbstractItemModel::rowsInserted, this, [this] { UpdateActions(); });
  connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { UpdateActions(); });
  connect(m_pList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateActions(); });
  UpdateActions();
}

CListPane::~CListPane() {
  // The event library holds a raw pointer to this pane, so it must be removed before the pane
  // goes, unless the application data has already gone.
  if (m_bRegistered && theApp.m_pAppData) theApp.m_pAppData->m_eventLib.Unregister(this);
}

void CListPane::RegisterEvents(std::span<const UINT> codes) {
  if (!theApp.m_pAppData) return;
  theApp.m_pAppData->m_eventLib.Register(this, &CListPane::OnProjEvent, codes.data(), codes.size());
  m_bRegistered = true;
}

long CListPane::OnProjEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR p2) {
  static_cast<CListPane*>(user)->OnEvent(event, p1, p2);
  return 0;
}

void CListPane::OnViewChanged(ULONG_PTR oldView) {
  const auto* view = reinterpret_cast<const QWidget*>(oldView);
  if (!view || view->objectName() != m_viewName) return;
  if (const int row = m_pList->GetFirstSelected(); row >= 0) m_pList->DeselectItem(row);
}

QAction* CListPane::FindAction(UINT id) const {
  for (QAction* action : actions()) {
    if (action->data().toUInt() == id) return action;
  }
  return nullptr;
}

BOOL CListPane::IsCommandEnabled(UINT id) const {
  // Without this test, id 0 would match the renumber field of a pane that has no such command.
  if (!id) return FALSE;
  const int selected = m_pList->GetSelectedCount();
  if (id == m_cmds.add) return TRUE;
  if (id == m_cmds.remove || id == m_cmds.invert || id == m_cmds.renumber) return selected >= 1;
  if (id == m_cmds.selectAll) return m_pList->GetItemCount() >= 1;
  if (id == m_cmds.top || id == m_cmds.up || id == m_cmds.down || id == m_cmds.bottom) {
    // Moves need exactly one selected row and a second row to pass; being at the top or bottom
    // already does not disable them.
    return selected == 1 && m_pList->GetItemCount() > 1;
  }
  return FALSE;
}

void CListPane::UpdateActions() {
  for (QAction* action : actions()) action->setEnabled(IsCommandEnabled(action->data().toUInt()));
}

void CListPane::ShowContextMenu(QPoint screenPos) {
  UpdateActions();
  ShowPopupMenu(m_popupMenu, m_popupName, screenPos.x(), screenPos.y(), this);
}

void CListPane::OnMenuCommand(UINT id) {
  if (!IsCommandEnabled(id)) return;
  // Both snapshots must be taken before the command runs, as they are the only trace of the old
  // state. Selection commands pass through here too but leave the ids equal, so they record
  // nothing.
  const std::vector<int> before = SnapshotIds();
  std::unique_ptr<sudo::SudoRd> record(MakeRecord());
  RunCommand(id);
  RecordIfChanged(std::move(record), before, true);
}

void CListPane::OnDeleteKey() {
  if (m_pList->GetSelectedCount() < 1) return;
  const std::vector<int> before = SnapshotIds();
  std::unique_ptr<sudo::SudoRd> record(MakeRecord());
  Delete();
  RecordIfChanged(std::move(record), before, false);
}

// With `traced`, a changed order or id counts as well as a changed size: {1,2,3} to {2,1,3} is
// recorded. Without it only the size counts, which is enough for a deletion. When nothing is
// recorded, the old record is freed on return.
void CListPane::RecordIfChanged(std::unique_ptr<sudo::SudoRd> before, const std::vector<int>& ids, bool traced) {
  const std::vector<int> now = SnapshotIds();
  if (now.size() == ids.size() && (!traced || now == ids)) return;
  if (!before || !TheProject()) return;
  if (traced) {
    if (now.size() == ids.size()) {
      // Traces only the first position that differs.
      for (size_t i = 0; i < now.size(); ++i) {
        if (now[i] == ids[i]) continue;
        DebugTrace(
            HandlerName(), __LINE__,
            QStringLiteral("prev %1 id: %2, cur %1 id: %3").arg(QLatin1String(ItemWord())).arg(ids[i]).arg(now[i]));
        break;
      }
    }
    DebugTrace(HandlerName(), __LINE__, QStringLiteral("is change, should push stack"));
  }
  const sudo::SudoScope scope;
  // The old record's ownership passes to the undo pair, and the new one is made only now, after
  // the change.
  sudo::PushPair(before.release(), MakeRecord());
}

void CListPane::RunCommand(UINT id) {
  if (id == m_cmds.add) {
    OnAdd();
  } else if (id == m_cmds.remove) {
    Delete();
  } else if (id == m_cmds.invert) {
    m_pList->InvertSelection();
  } else if (id == m_cmds.selectAll) {
    m_pList->selectAll();
  } else if (id == m_cmds.renumber) {
    OnRenumber();
  } else {
    Move(id);
  }
}

void CListPane::Delete() {
  const int selected = m_pList->GetSelectedCount();
  if (selected < 1) return;
  IProjReporter* reporter = theApp.m_pAppData ? theApp.m_pAppData->m_reporter.get() : nullptr;
  // Without a reporter the question cannot be asked, so nothing is deleted.
  if (!reporter ||
      reporter->ReportIV(MB_OKCANCEL | MB_ICONWARNING, m_question, static_cast<unsigned long>(selected)) != IDOK) {
    return;
  }
  RemoveSelected();
}

void CListPane::Move(UINT id) {
  if (m_pList->GetSelectedCount() != 1) return;
  const int row = m_pList->GetFirstSelected();
  // Targets are gaps counted before the row is taken out, so down skips the row itself and its
  // neighbour. Of four rows, row 1 moves down with target 3 and to the bottom with target 4. Up
  // from row 0 passes -1 and down from the last row passes count + 1, leaving the answer to the
  // project's list.
  int to = row;
  if (id == m_cmds.top)
    to = 0;
  else if (id == m_cmds.up)
    to = row - 1;
  else if (id == m_cmds.down)
    to = row + 2;
  else if (id == m_cmds.bottom)
    to = m_pList->GetListCount();
  else
    return;
  const int moved = m_pList->MoveInList(row, to);
  // Nothing was moved, so the selection stays and the caller finds equal ids.
  if (moved == -1) return;
  m_pList->RefreshCount();
  m_pList->SelectMoved(moved);
}
