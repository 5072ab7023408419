/*
 * Opens a compiled image, finds and loads the extension for its device model, and runs the upload
 * on a worker thread. OpenImage must succeed before StartUpload does anything. The worker's last
 * act is to post EndUpload, which joins it on the user-interface thread and closes the device.
 * Until that join m_worker is joinable, and this state is what bars a second upload or a change of
 * image.
 */
#include "uploadhost.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QThread>

#include "hoststrings.h"
#include "platform/hresult_text.h"
#include "platform/modname.h"
#include "platform/msgbox.h"

int CHostReporter::Show(UINT style, const QString& text) {
  // A blocking queued call to one's own thread would deadlock, so the box is shown directly there.
  // From another thread the caller stays blocked until the answer is in, which is why the lambda
  // may refer to its locals.
  if (QThread::currentThread() == qApp->thread()) return ShowMessageBox(text, style);
  int answer = 0;
  QMetaObject::invokeMethod(
      qApp, [&] { answer = ShowMessageBox(text, style); }, Qt::BlockingQueuedConnection);
  return answer;
}

CUploadHost::Chooser CUploadHost::StandardChooser() {
  return [](QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("(*.vrkbin)"));
  };
}

CUploadHost::CUploadHost(const QString& installFolder, Chooser choose)
    : m_installFolder(installFolder), m_choose(std::move(choose)) {
  if (SUCCEEDED(CreateDevLibObject(&m_models))) m_models->Load(QDir(installFolder).filePath(QStringLiteral("models")));
  QObject::connect(m_wnd.ChooseButton(), &QPushButton::clicked, &m_wnd, [this] {
    const QString path = m_choose(&m_wnd);
    if (!path.isEmpty()) OpenImage(path);
  });
  QObject::connect(m_wnd.UploadButton(), &QPushButton::clicked, &m_wnd, [this] { StartUpload(); });
  QObject::connect(m_wnd.AbortButton(), &QPushButton::clicked, &m_wnd, [this] {
    if (m_ext.GetInterface()) m_ext->Abort();
  });
}

CUploadHost::~CUploadHost() {
  if (m_worker.joinable()) {
    m_ext->Abort();
    // The worker may be waiting for a message box shown on this thread.
    while (!m_workerDone) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (m_worker.joinable()) m_worker.join();
    m_ext->Close();
  }
  m_image.Reset();
  m_ext.Unload();  // takes its window back from m_wnd
}

HRESULT CUploadHost::GetOwnerObject(IObjBase** out) {
  if (!out) return E_INVALIDARG;
  *out = static_cast<IProjUploadShell*>(this);
  return S_OK;
}

HRESULT CUploadHost::GetReporter(IProjReporter** out) {
  if (!out) return E_INVALIDARG;
  *out = &m_reporter;
  return S_OK;
}

HRESULT CUploadHost::GetProgress(IProjUploadProgress** out) {
  if (!out) return E_INVALIDARG;
  *out = this;
  return S_OK;
}

void CUploadHost::SetStatusText(int, const QString& text) {
  // Queued, so the worker goes on without waiting for the window; the text is captured by copy
  // because the caller's string may be gone by then.
  QMetaObject::invokeMethod(
      &m_wnd, [this, text] { m_wnd.SetStatusText(text); }, Qt::QueuedConnection);
}

void CUploadHost::SetPercent(int percent) {
  QMetaObject::invokeMethod(
      &m_wnd, [this, percent] { m_wnd.SetPercent(percent); }, Qt::QueuedConnection);
}

// The extension file of the model under the install folder; a name that leads
// out of it is not loaded.
QString CUploadHost::ExtensionFor(const QString& model) {
  CVelObjPtr<IProjDev> dev;
  if (!m_models || FAILED(m_models->FindByID(model, &dev))) {
    m_reporter.ReportIV(MB_ICONERROR, kMsgNoModel, model);
    return {};
  }
  const QString name = dev->GetUploaderExtension();
  const QString root = QFileInfo(m_installFolder).canonicalFilePath();
  // canonicalFilePath resolves links and ".." and is empty for a file that does not exist, so that
  // case fails the test below too. The added slash matters: with the root /opt/app, a file in
  // /opt/app2 does not match.
  const QString file = QFileInfo(QDir(m_installFolder).filePath(MapModuleFileName(name))).canonicalFilePath();
  if (name.isEmpty() || root.isEmpty() || !file.startsWith(root + u'/')) {
    m_reporter.ReportIV(MB_ICONERROR, kMsgNoExtension, model);
    return {};
  }
  return file;
}

bool CUploadHost::LoadExtension(const QString& file) {
  if (m_ext.GetInterface() && file == m_extFile) return true;
  m_image.Reset();
  m_ext.Unload();
  // Cleared before loading, so that after a failure the next call does not take the old path for a
  // loaded extension.
  m_extFile.clear();
  const HRESULT hr = m_ext.Load<PFN_CreateUploadExtObject>(file, kCreateUploadExtObjectName);
  if (FAILED(hr) || !m_ext.GetInterface()) {
    // Fetched before Unload; the loader's own reason is preferred to the general text of the
    // result.
    const QString why = m_ext.GetLoadError();
    m_reporter.ReportIV(MB_ICONERROR, kMsgLoadExtension, why.isEmpty() ? DescribeHResult(hr) : why);
    m_ext.Unload();
    return false;
  }
  if (!m_ext->Attach(this)) {
    m_ext.Unload();
    return false;
  }
  m_extFile = file;
  return true;
}

bool CUploadHost::OpenImage(const QString& path) {
  const CStringTableScope strings(&kHostStrings);
  // Another image could unload the extension while the worker is still running in it.
  if (m_worker.joinable()) return false;
  CVelObjPtr<IProjBinFileLoader> image;
  HRESULT hr = CreateBinFileLoaderObject(&image);
  if (SUCCEEDED(hr)) hr = image->Open(path);
  if (FAILED(hr)) {
    m_reporter.ReportIR(MB_ICONERROR, kMsgOpenImage, hr);
    return false;
  }
  const QString file = ExtensionFor(image->GetTarget());
  if (file.isEmpty() || !LoadExtension(file) || !m_ext->SetImage(image.get())) return false;
  m_image = image;
  m_wnd.SetStatusText(QString());
  m_wnd.SetPercent(0);
  m_wnd.SetBusy(false, true);
  return true;
}

void CUploadHost::StartUpload() {
  if (!m_ext.GetInterface() || !m_image || m_worker.joinable()) return;
  m_wnd.SetBusy(true, true);
  m_wnd.SetPercent(0);
  // Reset before the thread exists; done later, it could overwrite the flag of a worker that has
  // already finished.
  m_workerDone = false;
  m_worker = std::thread([this] {
    const bool ok = m_ext->OpenDevice() && m_ext->Upload();
    // Set before posting, so that when the event wakes the destructor's loop the flag is already
    // true.
    m_workerDone = true;
    QMetaObject::invokeMethod(
        &m_wnd, [this, ok] { EndUpload(ok); }, Qt::QueuedConnection);
  });
}

void CUploadHost::EndUpload(bool ok) {
  if (!m_worker.joinable()) return;  // already ended while the host was closing
  m_worker.join();
  m_ext->Close();
  m_wnd.SetBusy(false, true);
  // Called last, when the thread is joined and the device closed, so the handler can start another
  // upload.
  if (m_finished) m_finished(ok);
}
