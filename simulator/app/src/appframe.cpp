/*
 * Connects the user's commands, dropped files and the image events to the application data.
 * Handlers change the port, the image or a pane, and UpdateCommands then works out every command's
 * state afresh from what is really open, loaded or hidden, so no separate flags can drift. The
 * constructor installs a title sink, a close callback and an event registration that all point at
 * this frame; the destructor takes them back, because the application data outlives the window.
 */
#include "simapp/appframe.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QStyle>

#include "simapp/filemgr.h"
#include "simapp/logpane.h"
#include "simapp/myclient.h"
#include "simapp/respane.h"
#include "simapp/simsettings.h"
#include "simcore/appdata.h"
#include "simcore/simevents.h"
#include "simcore/simstrings.h"

CAppFrame::CAppFrame(CAppData& app, CFileMgr& files, CBarStd::PortLister ports, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_files(files) {
  setObjectName(QStringLiteral("AppFrame"));
  setAcceptDrops(true);
  // Must come before the toolbar is built: GetCommand returns null until m_commands is filled.
  RegisterCommands();
  m_client = new CMyClient(m_app, this);
  m_client->setObjectName(QStringLiteral("Client"));
  setCentralWidget(m_client);
  m_bar = new CBarStd(
      {GetCommand(ID_FILE_OPEN), GetCommand(ID_VIEW_RES), GetCommand(ID_VIEW_LOG), GetCommand(ID_COMM_OPEN)},
      std::move(ports), this);
  addToolBar(Qt::TopToolBarArea, m_bar);
  CreatePanes();
  SetDocTitle(QString());

  m_app.Runtime().SetTitleSink([this](const QString& title) { SetDocTitle(title); });
  m_app.RegEnv().closeMainWindow = [this] {
    // Queued, so the window closes from the event loop after the caller has returned; with this as
    // context, the call is dropped if the frame is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
  };
  static const UINT kEvents[] = {EVT_IMAGE_LOADED, EVT_IMAGE_UNLOADED};
  m_app.Events().Register(this, &CAppFrame::OnEvent, kEvents, 2);
  UpdateCommands();
}

CAppFrame::~CAppFrame() {
  // The panes are destroyed after this point and report their hiding on the way.
  m_resPane->disconnect(this);
  // Without the disconnects a late visibility signal would run UpdateCommands on a frame whose own
  // members are already gone.
  m_logPane->disconnect(this);
  m_app.Events().Unregister(this);
  m_app.RegEnv().closeMainWindow = nullptr;
  m_app.Runtime().SetTitleSink(nullptr);
}

void CAppFrame::RegisterCommands() {
  struct Command {
    UINT id;
    QStyle::StandardPixmap icon;
    bool checkable;
    void (CAppFrame::*handler)();
  };
  static const Command kCommands[] = {
      {ID_FILE_OPEN, QStyle::SP_DialogOpenButton, false, &CAppFrame::OnFileOpen},
      {ID_VIEW_RES, QStyle::SP_FileDialogListView, true, &CAppFrame::OnViewRes},
      {ID_VIEW_LOG, QStyle::SP_FileDialogDetailedView, true, &CAppFrame::OnViewLog},
      {ID_COMM_OPEN, QStyle::SP_MediaPlay, true, &CAppFrame::OnCommOpen},
  };
  for (const Command& c : kCommands) {
    // The string holds the status tip, a newline and then the label: "Open an image\nOpen" would
    // give the tip "Open an image" and the text "Open".
    const QString text = LoadStr(c.id);
    auto* action = new QAction(style()->standardIcon(c.icon), text.section(QLatin1Char('\n'), 1), this);
    action->setObjectName(QString::number(c.id));
    action->setData(c.id);
    action->setStatusTip(text.section(QLatin1Char('\n'), 0, 0));
    action->setCheckable(c.checkable);
    // triggered is not emitted by setChecked, so UpdateCommands can set the check marks without
    // running the handlers.
    connect(action, &QAction::triggered, this, c.handler);
    m_commands[c.id] = action;
  }
}

void CAppFrame::CreatePanes() {
  // Both start hidden; a stored layout may show them again.
  m_resPane = new CResPane(m_app, this);
  addDockWidget(Qt::LeftDockWidgetArea, m_resPane);
  m_logPane = new CLogPane(m_app.Log(), this);
  addDockWidget(Qt::BottomDockWidgetArea, m_logPane);
  resizeDocks({m_resPane}, {200}, Qt::Horizontal);
  resizeDocks({m_logPane}, {200}, Qt::Vertical);
  m_resPane->hide();
  m_logPane->hide();
  // Connected only once both panes exist, since UpdateCommands reads both, and after the hide
  // calls above, which therefore cause no update.
  for (CMyPane* pane : {static_cast<CMyPane*>(m_resPane), static_cast<CMyPane*>(m_logPane)})
    connect(pane, &QDockWidget::visibilityChanged, this, [this] { UpdateCommands(); });
}

QAction* CAppFrame::GetCommand(UINT id) const {
  const auto it = m_commands.find(id);
  return it == m_commands.end() ? nullptr : it->second;
}

// Needs the toolbar, both panes and all four commands to exist. isHidden is used rather than
// isVisible because a pane also counts as not visible while the main window itself is not shown.
void CAppFrame::UpdateCommands() {
  const bool open = m_app.Comm().IsOpen();
  GetCommand(ID_FILE_OPEN)->setEnabled(!open);
  GetCommand(ID_VIEW_RES)->setEnabled(!open);
  GetCommand(ID_VIEW_RES)->setChecked(!m_resPane->isHidden());
  GetCommand(ID_VIEW_LOG)->setChecked(!m_logPane->isHidden());
  GetCommand(ID_COMM_OPEN)->setEnabled(m_app.Runtime().IsLoaded());
  GetCommand(ID_COMM_OPEN)->setChecked(open);
  m_bar->EnablePortControls(!open);
}

void CAppFrame::OnFileOpen() {
  QString path;
  // The port is tested first, so no dialog appears while it is open; a cancelled dialog leaves the
  // loaded image alone.
  if (!m_app.Comm().IsOpen() && m_files.OpenFile(path, this)) m_app.Runtime().Load(path);
  UpdateCommands();
}

void CAppFrame::OnViewRes() { m_resPane->setVisible(m_resPane->isHidden()); }

void CAppFrame::OnViewLog() { m_logPane->setVisible(m_logPane->isHidden()); }

// The click has already flipped the button's check mark. The closing UpdateCommands sets it back
// to the port's real state, so a missing name, a missing baud rate or a failed Open leaves the
// button unchecked.
void CAppFrame::OnCommOpen() {
  CCommMgr& comm = m_app.Comm();
  if (comm.IsOpen()) {
    comm.Close();
  } else if (m_app.Runtime().IsLoaded()) {
    const QString name = m_bar->GetPortName();
    const int baud = m_bar->GetBaud();
    if (name.isEmpty())
      m_app.Reporter()->ReportI(MB_ICONERROR, IDS_NO_PORT_NAME);
    else if (baud <= 0)
      m_app.Reporter()->ReportI(MB_ICONERROR, IDS_NO_BAUD);
    else if (comm.Open(name, baud))
      m_resPane->hide();
  }
  UpdateCommands();
}

void CAppFrame::SetDocTitle(const QString& doc) {
  const QString app = LoadStr(IDS_APP_TITLE);
  setWindowTitle(doc.isEmpty() ? app : app + QStringLiteral(" - ") + doc);
}

long CAppFrame::OnEvent(void* user, UINT event, ULONG_PTR, ULONG_PTR) {
  auto* frame = static_cast<CAppFrame*>(user);
  // Only unloading resets the title here; a document's title arrives through the title sink.
  if (event == EVT_IMAGE_UNLOADED) frame->SetDocTitle(QString());
  frame->UpdateCommands();
  frame->m_client->update();
  return 0;
}

void CAppFrame::closeEvent(QCloseEvent* event) {
  CSimSettings::SetWindowGeometry(saveGeometry());
  // saveState identifies the toolbar and panes by their object names, so renaming one loses its
  // stored place.
  CSimSettings::SetWindowState(saveState());
  QMainWindow::closeEvent(event);
}

// Returns the first local file whose suffix matches, ignoring case, or an empty string, which both
// drag handlers take as a refusal. The suffix is the text after the last dot, without the dot.
QString CAppFrame::DroppedImage(const QMimeData* data) const {
  if (!data || m_app.Comm().IsOpen()) return {};
  for (const QUrl& url : data->urls()) {
    const QFileInfo file(url.toLocalFile());
    if (url.isLocalFile() && file.suffix().compare(LoadStr(IDS_OPEN_EXT), Qt::CaseInsensitive) == 0)
      return file.absoluteFilePath();
  }
  return {};
}

void CAppFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedImage(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void CAppFrame::dropEvent(QDropEvent* event) {
  // Checked again at the drop, since the port may have been opened after the drag entered.
  const QString path = DroppedImage(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  m_app.Runtime().Load(path);
  UpdateCommands();
}
