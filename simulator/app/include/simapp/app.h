// The simulator's application object: the application data, the File Open
// folder and the main window. Start-up makes them in that order; they are
// dropped in reverse order (the window first, the application data last).
#pragma once

#include <QStringList>
#include <memory>

#include "simapp/barstd.h"
#include "simapp/filemgr.h"
#include "simcore/appdata.h"

class CAppFrame;

class CApp {
 public:
  CApp();
  ~CApp();
  CApp(const CApp&) = delete;
  CApp& operator=(const CApp&) = delete;

  // Start-up, once a QApplication exists: the string table, the application data
  // rooted at `installFolder` (the program's folder when empty) with every device
  // model, the main window at its saved placement, then the command line `args`
  // (without the program's name): exactly one argument names a parameter block
  // whose "target" image is loaded; anything else is ignored and a missing block
  // or key leaves the simulator empty. False when a step fails (the program then
  // ends without a message).
  bool InitInstance(const QStringList& args, const QString& installFolder = {}, CBarStd::PortLister ports = {});

  CAppData* GetAppData() const { return m_appData.get(); }
  CFileMgr& GetFileMgr() { return m_fileMgr; }
  CAppFrame* GetFrame() const { return m_frame.get(); }

 private:
  // In start-up order, so that the window goes first and the application data
  // (which unloads the image and closes the port) last.
  std::unique_ptr<CAppData> m_appData;
  CFileMgr m_fileMgr;
  std::unique_ptr<CAppFrame> m_frame;
};
