/*
 * Builds the designer's main window and keeps its menus, bars, panes and title in step with the
 * project. Create sets up the command router, then the menus, toolbars and panes, and last the
 * hooks, project events and input filter that drive updates. A table with one row per bar or pane
 * says what is shown with and without a project; the open and close events apply it and swap the
 * menu bar. User input, focus moves and panes changing visibility ask for a deferred update, which
 * queries the router for each command and refreshes the status indicators. Closing the window
 * stores the settings and layout and can be refused by the project.
 */
#include "shellframe/appframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QTabBar>
#include <QTimer>
#include <algorithm>

#include "document/designerevents.h"
#include "document/drawobjview.h"
#include "document/pageobj.h"
#include "document/project.h"
#include "platform/strformat.h"
#include "platform/strtable.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/appsettings.h"
#include "shellbase/designerstrings.h"
#include "shellbase/framehooks.h"
#include "shellframe/barstatus.h"
#include "shellframe/cmdids.h"
#include "shellframe/editorviews.h"
#include "shellframe/framepanes.h"
#include "shellframe/myclient.h"
#include "shellframe/mytoolbar.h"
#include "uilib/mylogwnd.h"
#include "uilib/mypane.h"

namespace {

// The active view as the router's first target: it handles the commands it has
// actions for.
class CViewCmdTarget : public ICmdTarget {
 public:
  explicit CViewCmdTarget(const CAppFrame& frame) : m_frame(frame) {}

  // The editor's drawing tools are asked first, then the view's own actions. Returning false
  // passes the command on to the frame's table and then the application's.
  bool OnUpdateCmd(UINT id, CCmdState& state) override {
    if (CEditorView* editor = m_frame.GetClient()->GetActiveView(); editor && editor->HasTool(id)) {
      state.enabled = editor->IsToolEnabled(id);
      state.checkable = true;
      state.checked = editor->IsToolChecked(id);
      return true;
    }
    CDrawObjView* view = m_frame.GetActiveView();
    QAction* action = view ? view->FindAction(id) : nullptr;
    if (!action) return false;
    state.enabled = view->IsCmdEnabled(id);
    state.checkable = action->isCheckable();
    state.checked = state.checkable && view->IsCmdChecked(id);
    return true;
  }

  bool OnCmd(UINT id) override {
    if (CEditorView* editor = m_frame.GetClient()->GetActiveView(); editor && editor->HasTool(id)) {
      // A disabled tool is still reported as handled, so the command does not fall through to a
      // later target.
      if (editor->IsToolEnabled(id)) editor->OnToolCommand(id);
      return true;
    }
    CDrawObjView* view = m_frame.GetActiveView();
    QAction* action = view ? view->FindAction(id) : nullptr;
    if (!action) return false;
    // QAction::trigger does nothing on a disabled action, so the view's actions are refreshed
    // first; a stale state could swallow the command or let it run.
    view->UpdateActions();
    action->trigger();
    return true;
  }

 private:
  // The frame owns this target through m_viewTarget, so the reference cannot outlive it.
  const CAppFrame& m_frame;
};

}  // namespace

// Makes only the client area; menus, bars and panes come with Create, which can fail and report
// it.
CAppFrame::CAppFrame(QWidget* parent) : QMainWindow(parent), m_project(DefaultProjectCommands(this)) {
  theApp.m_pMainWnd = this;
  setObjectName(QStringLiteral("AppFrame"));
  setAcceptDrops(true);
  setDockOptions(AnimatedDocks | AllowTabbedDocks | AllowNestedDocks);
  m_client = new CMyClient(this);
  setCentralWidget(m_client);
}

CAppFrame::~CAppFrame() {
  // Bars and panes are destroyed after this point and report their hiding.
  qApp->removeEventFilter(this);
  // Child widgets are destroyed after this body and can still move the focus; the connection would
  // then call into a frame whose members are gone.
  qApp->disconnect(this);
  for (CMyPane* pane : m_panes) {
    pane->removeEventFilter(this);
    pane->disconnect(this);
  }
  for (CMyToolBar* bar : m_toolBars) bar->disconnect(this);
  // The hooks capture this frame, so they are emptied before it goes.
  SetFrameHooks({});
  if (m_registered && theApp.m_pAppData) theApp.m_pAppData->m_eventLib.Unregister(this);
  if (theApp.m_pMainWnd == this) theApp.m_pMainWnd = nullptr;
}

// The order matters: menus and toolbars take their actions from GetCommand, so the commands are
// registered first, and ApplyPaneTable uses the bar of each table row, so bars and panes must
// exist by then. Returns false when a toolbar cannot be filled; no hook, event or filter is set up
// in that case.
bool CAppFrame::Create() {
  m_viewTarget = std::make_unique<CViewCmdTarget>(*this);
  // The list holds the same three targets each time; the view target looks up the active view
  // itself whenever it is asked.
  m_router.SetTargets([this] { return std::vector<ICmdTarget*>{m_viewTarget.get(), &m_frameCmds, &m_appCmds}; });
  RegisterCommands();
  AddFrameCommands();
  AddAppCommands();
  menuBar()->setObjectName(QStringLiteral("59398"));  // AFX_IDW_MENUBAR
  BuildMenu(MenuNoProject(), m_menuNoProject);
  BuildMenu(MenuProject(), m_menuProject);
  if (!CreateBars()) return false;
  CreatePanes();
  DockPanes();
  ApplyPaneTable(false);
  ShowMenu(101);
  SetDocTitle(QString());

  SetFrameHooks({[this](const QString& text) { statusBar()->showMessage(text); },
                 [this](UINT id, BOOL show) { ShowPaneById(id, show); },
                 // The build log pane's window (none while the pane is a placeholder).
                 [this] { return GetPane(ID_PANE_BUILD_LOG)->findChild<CMyLogWnd*>(); }});
  if (theApp.m_pAppData) {
    // The count passed below must match this list.
    static const UINT codes[] = {EVT_PROJECT_OPENED, EVT_PROJECT_CLOSED, EVT_PROJECT_CHANGED};
    theApp.m_pAppData->m_eventLib.Register(this, &CAppFrame::OnProjectEvent, codes, 3);
    m_registered = true;
  }
  // Commands are brought up to date after input, as the framework does when idle.
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this] { ScheduleUpdate(); });
  UpdateCommands();
  return true;
}

// Appends one menu per pop-up to `menus`. Items are the shared command actions, so a command found
// in both menu sets and on a toolbar has one state to keep up to date.
void CAppFrame::BuildMenu(std::span<const CPopupDef> popups, std::vector<QMenu*>& menus) {
  for (const CPopupDef& popup : popups) {
    auto* menu = new QMenu(QString::fromUtf8(popup.title), this);
    for (const CMenuItemDef& item : popup.items) {
      if (item.id == 0) {
        menu->addSeparator();
      } else if (item.id == kRecentSubMenu) {
        QMenu* recent = menu->addMenu(QString::fromUtf8(item.text));
        recent->setObjectName(QStringLiteral("RecentProjects"));
        recent->addAction(QString::fromUtf8(kRecentPlaceholder))->setData(ID_RECENT_FIRST);
        connect(recent, &QMenu::aboutToShow, this, [recent] { theApp.OnUpdateRecentProjects(recent); });
        // Entries of this sub-menu are not shared command actions; they reach the router through
        // the id kept in their data, so whatever fills the menu must set it.
        connect(recent, &QMenu::triggered, this, [this](QAction* action) { RunCommand(action->data().toUInt()); });
      } else {
        menu->addAction(GetCommand(item.id));
      }
    }
    // Runs at once, not deferred, so that the menu opens with current states.
    connect(menu, &QMenu::aboutToShow, this, &CAppFrame::UpdateCommands);
    menus.push_back(menu);
  }
}

// Clearing the bar only takes the menus off it; they belong to the frame and are put back on the
// next switch. An id other than 102 gives the menus for no project.
void CAppFrame::ShowMenu(UINT menuId) {
  menuBar()->clear();
  for (QMenu* menu : menuId == 102 ? m_menuProject : m_menuNoProject) menuBar()->addMenu(menu);
  m_menuId = menuId;
}

bool CAppFrame::CreateBars() {
  m_status = new CBarStatus(this);
  setStatusBar(m_status);
  const auto lookup = [this](UINT id) { return GetCommand(id); };
  auto* standard = new CBarStd(lookup, this);
  auto* objs = new CBarObjs(lookup, this);
  auto* layout = new CBarLayout(lookup, this);
  auto* tools = new CBarTools(lookup, this);
  if (!standard->LoadItems(200, CBarStd::Items()) || !objs->LoadItems(201, CBarObjs::Items()) ||
      !layout->LoadItems(202, CBarLayout::Items()) || !tools->LoadItems(203, CBarTools::Items()))
    return false;
  // The standard and tools toolbars share the first row, then one row each.
  addToolBar(Qt::TopToolBarArea, standard);
  addToolBar(Qt::TopToolBarArea, tools);
  addToolBarBreak();
  addToolBar(Qt::TopToolBarArea, objs);
  addToolBarBreak();
  addToolBar(Qt::TopToolBarArea, layout);
  m_toolBars = {standard, objs, layout, tools};
  for (CMyToolBar* bar : m_toolBars) connect(bar, &QToolBar::visibilityChanged, this, [this] { ScheduleUpdate(); });
  // Fills rows 0 to 4 of the table; CreatePanes continues at row 5 and so must run after this.
  m_table = {{{ID_BAR_STATUS, m_status, TRUE, FALSE},
              {ID_BAR_STD, standard, TRUE, FALSE},
              {ID_BAR_OBJS, objs, TRUE, FALSE},
              {ID_BAR_LAYOUT, layout, TRUE, FALSE},
              {ID_BAR_TOOLS, tools, TRUE, FALSE}}};
  return true;
}

// Fills the table rows first, then creates the panes in a different order and hooks each into its
// row by id.
void CAppFrame::CreatePanes() {
  static constexpr UINT kOrder[] = {ID_PANE_BUILD_LOG, ID_PANE_FIND_LOG,    ID_PANE_PAGES,    ID_PANE_KEYBOARDS,
                                    ID_PANE_MENUS,     ID_PANE_USER_IMAGES, ID_PANE_OBJ_LIST, ID_PANE_PROPERTIES};
  size_t row = 5;
  for (UINT id : {ID_PANE_PAGES, ID_PANE_KEYBOARDS, ID_PANE_MENUS, ID_PANE_USER_IMAGES, ID_PANE_OBJ_LIST,
                  ID_PANE_PROPERTIES, ID_PANE_BUILD_LOG, ID_PANE_FIND_LOG})
    m_table[row++] = {id, nullptr, id == ID_PANE_BUILD_LOG || id == ID_PANE_FIND_LOG ? FALSE : TRUE, FALSE};
  for (UINT id : kOrder) {
    CMyPane* pane = CreateFramePane(id, this);
    // The id as text is the pane's key: GetPane, DockPanes and the event filter read it back, and
    // QMainWindow stores the layout under it.
    pane->setObjectName(QString::number(id));
    pane->setAllowedAreas(Qt::AllDockWidgetAreas);
    pane->installEventFilter(this);
    connect(pane, &QDockWidget::visibilityChanged, this, [this] { ScheduleUpdate(); });
    m_panes.push_back(pane);
    FindRow(id)->bar = pane;
  }
}

void CAppFrame::DockPanes() {
  CMyPane* build = GetPane(ID_PANE_BUILD_LOG);
  CMyPane* pages = GetPane(ID_PANE_PAGES);
  CMyPane* props = GetPane(ID_PANE_PROPERTIES);
  addDockWidget(Qt::BottomDockWidgetArea, build);
  tabifyDockWidget(build, GetPane(ID_PANE_FIND_LOG));
  addDockWidget(Qt::LeftDockWidgetArea, pages);
  for (UINT id : {ID_PANE_KEYBOARDS, ID_PANE_MENUS, ID_PANE_USER_IMAGES, ID_PANE_OBJ_LIST})
    tabifyDockWidget(pages, GetPane(id));
  addDockWidget(Qt::RightDockWidgetArea, props);
  // A stored layout, restored later, replaces these widths.
  std::vector<CMyPane*> group{pages};
  // tabifiedDockWidgets leaves out the pane it is asked about, so the group starts with `pages`
  // itself.
  for (QDockWidget* other : tabifiedDockWidgets(pages)) group.push_back(GetPane(other->objectName().toUInt()));
  resizeDocks({pages, props}, {NeededWidth(group), NeededWidth({props})}, Qt::Horizontal);
  resizeDocks({build}, {200}, Qt::Vertical);
}

// The wider of the largest pane hint and the tab row. Panes hinting 180 and 220 with tabs 310 wide
// need 310; a lone pane gets no tab, so its own hint decides.
int CAppFrame::NeededWidth(const std::vector<CMyPane*>& group) const {
  // The tabs of a group as the main window draws them, below the panes.
  QTabBar tabs;
  tabs.setFont(font());
  tabs.setShape(QTabBar::RoundedSouth);
  int width = 0;
  for (CMyPane* pane : group) {
    if (group.size() > 1) tabs.addTab(pane->windowTitle());
    width = std::max(width, pane->sizeHint().width());
  }
  return std::max(width, tabs.sizeHint().width());
}

CAppFrame::PaneRow* CAppFrame::FindRow(UINT id) {
  for (PaneRow& row : m_table)
    if (row.id == id) return &row;
  return nullptr;
}

// The cast only reuses the search; the caller still gets a read-only row.
const CAppFrame::PaneRow* CAppFrame::FindRow(UINT id) const { return const_cast<CAppFrame*>(this)->FindRow(id); }

void CAppFrame::ApplyPaneTable(bool projectOpen) {
  for (const PaneRow& row : m_table) row.bar->setVisible(projectOpen ? row.withProject : row.withoutProject);
}

CMyToolBar* CAppFrame::GetToolBar(UINT id) const {
  for (CMyToolBar* bar : m_toolBars)
    if (bar->objectName() == QString::number(id)) return bar;
  return nullptr;
}

CMyPane* CAppFrame::GetPane(UINT id) const {
  for (CMyPane* pane : m_panes)
    if (pane->objectName() == QString::number(id)) return pane;
  return nullptr;
}

// Null while the image view is shown too, so commands then go straight to the frame and
// application tables.
CDrawObjView* CAppFrame::GetActiveView() const { return m_client ? m_client->GetActiveView() : nullptr; }

// Works for toolbars and the status bar as well, since they share the table; an unknown id is
// ignored. Only docking panes are also raised, because a pane made visible can still lie behind
// another tab.
void CAppFrame::ShowPaneById(UINT id, BOOL show) {
  const PaneRow* row = FindRow(id);
  if (!row) return;
  row->bar->setVisible(show);
  if (!show) return;
  if (auto* dock = qobject_cast<QDockWidget*>(row->bar)) {
    dock->raise();
    dock->activateWindow();
  }
}

bool CAppFrame::IsPaneShown(UINT id) const {
  const PaneRow* row = FindRow(id);
  if (!row) return false;
  // A pane behind another tab is open, only not in front.
  if (auto* dock = qobject_cast<QDockWidget*>(row->bar)) return dock->toggleViewAction()->isChecked();
  // isHidden tells whether the bar itself was hidden, so a bar still counts as shown while the
  // frame is not on screen.
  return !row->bar->isHidden();
}

void CAppFrame::SetDocTitle(const QString& doc) {
  const QString app = LoadStr(kStrAppTitle);
  setWindowTitle(doc.isEmpty() ? app : app + QStringLiteral(" - ") + doc);
}

void CAppFrame::UpdateIndicators() {
  CProject* project = TheProject();
  // SetIndicators adds the three indicators together, so finding the resolution one stands for all
  // of them.
  if (!project || !project->IsOpen() || !m_status->HasIndicator(ID_INDICATOR_RESOLUTION)) return;
  IProjDev* dev = project->GetDev();
  m_status->SetPaneText(ID_INDICATOR_RESOLUTION, FormatV(LoadStr(kStrIndicatorResolution), project->GetScreenWidth(),
                                                         project->GetScreenHeight()));
  m_status->SetPaneText(ID_INDICATOR_COLOR_DEPTH, FormatV(LoadStr(kStrIndicatorColorDepth), dev->GetBitsPerPixel()));
  m_status->SetPaneText(ID_INDICATOR_DEVICE, FormatV(LoadStr(kStrIndicatorDevice), dev->GetID()));
}

void CAppFrame::UpdateCommands() {
  // Cleared first, so a timer already queued finds nothing left to do, and a change during the
  // loop can schedule a new pass.
  m_updatePending = false;
  for (const auto& [id, action] : m_commands) {
    const CCmdState state = m_router.Query(id);
    action->setEnabled(state.enabled);
    // Checkable is set before the mark, which only takes hold on a checkable action. setChecked
    // emits toggled but not triggered.
    action->setCheckable(state.checkable);
    if (state.checkable) action->setChecked(state.checked);
  }
  UpdateIndicators();
}

// Merges many requests into one pass from the event loop: if a click hides two panes and moves the
// focus, the first call sets the flag and the others return. The timer is bound to this frame and
// does not fire after its destruction.
void CAppFrame::ScheduleUpdate() {
  if (m_updatePending) return;
  m_updatePending = true;
  QTimer::singleShot(0, this, [this] {
    if (m_updatePending) UpdateCommands();
  });
}

void CAppFrame::OnProjectOpened() {
  ShowMenu(102);
  ApplyPaneTable(true);
  static constexpr UINT kIndicators[] = {CBarStatus::ID_SEPARATOR, ID_INDICATOR_RESOLUTION, ID_INDICATOR_COLOR_DEPTH,
                                         ID_INDICATOR_DEVICE};
  // Must come before UpdateCommands, which writes the indicator texts only once the panes exist.
  m_status->SetIndicators(kIndicators);
  SetDocTitle(TheProject()->GetName());
  UpdateCommands();
}

void CAppFrame::OnProjectClosed() {
  ShowMenu(101);
  // What the user showed or hid while the project was open holds for the run.
  for (PaneRow& row : m_table) row.withProject = IsPaneShown(row.id) ? TRUE : FALSE;
  ApplyPaneTable(false);
  static constexpr UINT kIndicators[] = {CBarStatus::ID_SEPARATOR};
  m_status->SetIndicators(kIndicators);
  SetDocTitle(QString());
  ScheduleUpdate();
}

// `user` is the frame given at registration. For a change event p2 says what changed, and only a
// new name matters here.
long CAppFrame::OnProjectEvent(void* user, UINT event, ULONG_PTR, ULONG_PTR p2) {
  auto* frame = static_cast<CAppFrame*>(user);
  if (event == EVT_PROJECT_OPENED) {
    frame->OnProjectOpened();
  } else if (event == EVT_PROJECT_CLOSED) {
    frame->OnProjectClosed();
  } else if (event == EVT_PROJECT_CHANGED && p2 == EVT_CHANGED_NAME && TheProject()) {
    frame->SetDocTitle(TheProject()->GetName());
  }
  return 0;
}

void CAppFrame::closeEvent(QCloseEvent* event) {
  CProject* project = TheProject();
  const bool open = project && project->IsOpen();
  CDrawObjView* view = GetActiveView();
  // Stored before QueryClose, while the path and the shown page can still be read, and therefore
  // even if the close is then refused. -1 means that no page is shown.
  CApp::SaveSettings(open ? project->GetPath() : QString(), view && view->GetPage() ? view->GetPage()->GetId() : -1);
  if (project && !project->QueryClose()) {
    event->ignore();
    return;
  }
  // Reached only once the close is agreed; a refused close leaves a running build alone.
  if (project && project->GetBuildTask().IsRunning()) project->GetBuildTask().Cancel();
  CAppSettings::SetWorkspaceGeometry(saveGeometry());
  CAppSettings::SetWorkspaceState(saveState());
  event->accept();
}

void CAppFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile()) event->acceptProposedAction();
}

void CAppFrame::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.first().isLocalFile()) return;
  event->acceptProposedAction();
  // Only the first file counts; its path is taken whole.
  if (CProject* project = TheProject()) project->OpenPath(urls.first().toLocalFile());
  // A drop brings no mouse release to the filter, so the update is requested here.
  ScheduleUpdate();
}

// Installed on the application, so it sees the events of other windows too; it only observes, and
// passes each event on.
bool CAppFrame::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      // Closing one pane of a tab group closes the whole group.
      if (auto* dock = qobject_cast<QDockWidget*>(watched); dock && GetPane(dock->objectName().toUInt()) == dock) {
        if (!dock->isFloating())
          for (QDockWidget* other : tabifiedDockWidgets(dock)) other->hide();
      }
      break;
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease: ScheduleUpdate(); break;
    default: break;
  }
  return QMainWindow::eventFilter(watched, event);
}
