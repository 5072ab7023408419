#include "shellbase/buildtask.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <cerrno>
#include <system_error>

#include "modelcore/core/projexception.h"
#include "modelcore/ipc/buildmsg.h"
#include "platform/systime.h"
#include "platform/winerror.h"
#include "shellbase/app.h"
#include "shellbase/appdata.h"
#include "shellbase/designerstrings.h"
#include "shellbase/framehooks.h"

namespace {

// While the channel is empty the reader waits this long for builder to end.
constexpr int kIdlePollMs = 10;
// Characters taken per read, as the message buffer holds.
constexpr UINT kReadChars = 2048;

}  // namespace

CBuildTask::~CBuildTask() {
  {
    std::lock_guard lock(m_lock);
    if (m_channel) m_channel->Cancel();
  }
  // The reader needs nothing of this thread, so it is joined directly.
  if (m_reader.joinable()) m_reader.join();
  Close();
}

void CBuildTask::Start(const QString& launcher, const QString& extension, const QString& projectPath) {
  if (m_running) return;
  // Set first, so that no second build starts while the wait below runs events.
  m_running = true;
  // An earlier reader has ended (the flag was clear), but its last texts may still
  // be on their way: they land before the log is cleared, and the reader is collected.
  WaitForReader();
  const CStringTableScope strings(&kDesignerStrings);
  const CFrameHooks& hooks = FrameHooks();
  m_log.Attach(hooks.buildLogWnd ? hooks.buildLogWnd() : nullptr);
  if (hooks.showPaneById) hooks.showPaneById(kBuildLogPane, TRUE);
  m_log.Clear();
  m_log.Append(LoadStr(kStrBuildStarting));
  try {
    const QString name = NewBuildChannelName();
    m_channel.Reset();
    HRESULT hr = CreateBuildMsgObject(TRUE, name, kChannelBytes, &m_channel);
    if (FAILED(hr)) CProjException::ThrowIR(kStrInitFailed, hr);
    m_writer.Reset();
    hr = CreateParamWriterObject(&m_writer);
    if (SUCCEEDED(hr)) hr = m_writer->PutString(QStringLiteral("Xchg"), name);
    if (SUCCEEDED(hr)) hr = m_writer->PutString(QStringLiteral("Module"), extension);
    if (SUCCEEDED(hr)) hr = m_writer->PutString(QStringLiteral("Project"), projectPath);
    if (SUCCEEDED(hr)) hr = m_writer->Publish(TRUE);
    if (FAILED(hr)) CProjException::ThrowIR(kStrInitFailed, hr);
    IProjSysPath* paths = theApp.m_pAppData ? theApp.m_pAppData->m_sysPath.get() : nullptr;
    hr = paths ? m_loader.Load(paths->Combine(launcher), m_writer->GetName(), FALSE) : E_FAIL;
    if (FAILED(hr)) CProjException::ThrowIR(kStrStartFailed, hr);
    m_writer->Wait(kSignalWaitMs);  // a slow builder does not stop the build
    StartReader();
  } catch (const CException& e) {
    ReportException(&e);
    Close();
    m_running = false;
  }
}

void CBuildTask::StartReader() {
  try {
    m_reader = std::thread([this, reader = m_readersStarted + 1] { ReaderThreadProc(reader); });
  } catch (const std::system_error& e) {
    CProjException::ThrowIR(kStrReaderFailed, HResultFromErrno(e.code().value()));
  }
  ++m_readersStarted;
}

void CBuildTask::ReaderThreadProc(unsigned reader) {
  const CStringTableScope strings(&kDesignerStrings);
  try {
    ReadMessages();
  } catch (const CException& e) {
    ReportException(&e);
  }
  Close();
  m_running = false;
  // Queued behind every text this reader posted to the log.
  QMetaObject::invokeMethod(
      this, [this, reader] { OnReaderEnded(reader); }, Qt::QueuedConnection);
}

void CBuildTask::ReadMessages() {
  const int pidfd = m_loader.GetHandle();
  UINT finalText = kStrInternalError;
  for (;;) {
    if (pidfd < 0) break;
    // Text waiting is read at once; otherwise wait a little for builder to end.
    pollfd p{pidfd, POLLIN, 0};
    const int ready = poll(&p, 1, m_channel->GetPendingSize() > 0 ? 0 : kIdlePollMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || (p.revents & (POLLNVAL | POLLERR))) break;
    // A builder that ended because it saw the cancel was still cancelled: the
    // user asked for that, and what it wrote after the cancel is not shown.
    if (ready > 0 && !m_channel->IsCancelled()) {
      const DWORD ended = GetTickCount();
      while (m_channel->GetPendingSize() > 0 && GetTickCount() - ended < kDrainMs) ReadOne();
      finalText = kStrBuildEnded;
      break;
    }
    if (m_channel->GetPendingSize() > 0) ReadOne();
    if (m_channel->IsCancelled()) {
      finalText = kStrBuildCancelled;
      break;
    }
  }
  m_log.Append(LoadStr(finalText));
}

void CBuildTask::ReadOne() {
  QString text;
  if (m_channel->Read(&text, kReadChars) > 0 && !text.isEmpty()) m_log.Append(text);
}

void CBuildTask::Cancel() {
  {
    std::lock_guard lock(m_lock);
    if (m_channel) m_channel->Cancel();
  }
  WaitForReader();
}

void CBuildTask::Close() {
  std::lock_guard lock(m_lock);
  m_loader.Close();
  m_writer.Reset();
  if (m_channel) m_channel->Cancel();
  m_channel.Reset();
}

void CBuildTask::WaitForReader() {
  // Waiting for the report rather than for the thread: a reader that has already
  // ended may still have texts on their way to the log.
  while (m_readersReported != m_readersStarted)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  if (m_reader.joinable()) m_reader.join();
}

void CBuildTask::OnReaderEnded(unsigned reader) {
  m_readersReported = reader;
  // A report from an earlier build arriving after a new one started is stale:
  // the thread it names was joined when the new one started.
  if (reader == m_readersStarted && m_reader.joinable()) m_reader.join();
}

void CBuildTask::ReportException(const CException* e) {
  if (!e || dynamic_cast<const CUserException*>(e)) return;
  m_log.Append(e->GetErrorMessage().left(static_cast<qsizetype>(kReadChars)));
}
