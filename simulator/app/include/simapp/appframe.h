// The simulator's main window: the client area with the simulated screen, the
// standard toolbar with the file and view commands and the serial-port
// controls, the resource pane on the left and the log pane at the bottom (both
// hidden at first). An image can be opened only while the port is closed, and
// the port opened only while an image is loaded. Dropping a compiled image on
// the window loads it as File Open does.
#pragma once

#include <QMainWindow>
#include <map>

#include "platform/wintypes.h"
#include "simapp/barstd.h"

class CAppData;
class CFileMgr;
class CLogPane;
class CMyClient;
class CMyPane;
class CResPane;
class QMimeData;

class CAppFrame : public QMainWindow {
 public:
  // `ports` lists the serial ports for the toolbar (the system's when empty).
  CAppFrame(CAppData& app, CFileMgr& files, CBarStd::PortLister ports = {}, QWidget* parent = nullptr);
  ~CAppFrame() override;

  CMyClient* GetClient() const { return m_client; }
  CBarStd* GetBar() const { return m_bar; }
  CResPane* GetResPane() const { return m_resPane; }
  CLogPane* GetLogPane() const { return m_logPane; }
  // The command with that id (57601, 32797, 32790, 32800); null for another.
  QAction* GetCommand(UINT id) const;

  // Sets every command's enabled and checked state, and the port controls', for
  // the image and the port as they are now.
  void UpdateCommands();

  // The command handlers.
  void OnFileOpen();
  void OnViewRes();
  void OnViewLog();
  void OnCommOpen();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void RegisterCommands();
  void CreatePanes();
  void SetDocTitle(const QString& doc);
  // The compiled image among the dropped files, while one may be opened.
  QString DroppedImage(const QMimeData* data) const;
  static long OnEvent(void* user, UINT event, ULONG_PTR p1, ULONG_PTR p2);

  CAppData& m_app;
  CFileMgr& m_files;
  std::map<UINT, QAction*> m_commands;
  CMyClient* m_client = nullptr;
  CBarStd* m_bar = nullptr;
  CResPane* m_resPane = nullptr;
  CLogPane* m_logPane = nullptr;
};
