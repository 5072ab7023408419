// CUploadHost: the host of the upload extension. It opens a compiled image, loads
// the extension that the image's device model names from the install folder,
// attaches itself and runs OpenDevice and Upload on a worker thread. Progress and
// messages from that thread reach the window on the user-interface thread; Abort
// comes from the window. Everything else runs on the user-interface thread.
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <thread>

#include "hostwnd.h"
#include "modelcore/core/objdll.h"
#include "modelcore/core/reporter.h"
#include "modelcore/format/binfile.h"
#include "modelcore/project/devlib.h"
#include "uploader/uploadext.h"

// Shows each message in a message box on the user-interface thread; a caller on
// another thread waits for the answer.
class CHostReporter final : public CObjStaticImpl<CProjTextReporter> {
 protected:
  int Show(UINT style, const QString& text) override;
};

class CUploadHost final : public IProjUploadShell, public IProjUploadProgress {
 public:
  // Asks the user for a compiled image; empty when cancelled.
  using Chooser = std::function<QString(QWidget* parent)>;
  static Chooser StandardChooser();

  explicit CUploadHost(const QString& installFolder, Chooser choose = StandardChooser());
  // A running upload is aborted and waited for.
  ~CUploadHost();
  CUploadHost(const CUploadHost&) = delete;
  CUploadHost& operator=(const CUploadHost&) = delete;

  // Opens the image and hands it to its model's extension (loaded when needed).
  // Every failure is reported; false then.
  bool OpenImage(const QString& path);
  // Starts OpenDevice and Upload on the worker; nothing without an image or while
  // one runs.
  void StartUpload();
  // Called on the user-interface thread when an upload has ended and the device
  // was closed again.
  void SetFinishedHandler(std::function<void(bool ok)> handler) { m_finished = std::move(handler); }
  CHostWnd& Window() { return m_wnd; }

  // The host lives as long as its owner.
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  QWidget* GetParentWindow() override { return &m_wnd; }
  HRESULT GetOwnerObject(IObjBase** out) override;
  HRESULT GetReporter(IProjReporter** out) override;
  HRESULT GetProgress(IProjUploadProgress** out) override;
  void SetChildWindow(QWidget* window) override { m_wnd.SetChildWindow(window); }
  void SetStatusText(int part, const QString& text) override;
  void SetPercent(int percent) override;

 private:
  QString ExtensionFor(const QString& model);
  bool LoadExtension(const QString& file);
  void EndUpload(bool ok);

  CHostWnd m_wnd;
  CHostReporter m_reporter;
  QString m_installFolder;
  Chooser m_choose;
  CVelObjPtr<IProjDevLib> m_models;
  CProjObjDll<IProjUploadExt> m_ext;
  QString m_extFile;
  CVelObjPtr<IProjBinFileLoader> m_image;
  std::thread m_worker;
  std::atomic<bool> m_workerDone{false};
  std::function<void(bool)> m_finished;
};
