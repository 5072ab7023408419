/*
 * Opens and closes the serial link and moves frames between the UI thread and the worker that owns
 * the port. Send copies bytes into a pool block and queues it for the worker; received packets
 * come back through a second queue, which ProcessRxQueue drains after a call posted by PostRx.
 * Both queues draw on one pool, so whoever pops a packet must free its block. The worker takes a
 * copy of the link settings in Open.
 */
#include "simcore/commmgr.h"

#include "commworker.h"
#include "modelcore/core/reporter.h"
#include "modelcore/device/packet.h"
#include "platform/exceptions.h"
#include "platform/winerror.h"
#include "simcore/logmgr.h"
#include "simcore/simstrings.h"

CCommMgr::CCommMgr() : m_frame(kFrameBuffer) {}

CCommMgr::~CCommMgr() { Close(); }

BOOL CCommMgr::Open(const QString& name, int baud) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return FALSE;
  // An empty name returns before this and leaves the current link up; a failed open after it
  // leaves no link.
  Close();
  CLinkSettings settings;
  settings.h1 = m_h1;
  settings.h2 = m_h2;
  settings.crcLength = m_crcLength;
  settings.ack = m_ack;
  settings.order = m_comm;
  auto worker = std::make_unique<CCommWorker>(m_pool, m_rxQueue, m_txQueue, settings, [this] { PostRx(); });
  DWORD error = 0;
  const CVelComPort::OpenResult result = worker->Start(trimmed, baud, &error);
  if (result == CVelComPort::OpenFailed && m_reporter) {
    CStringTableScope scope(&SimStringTable());
    m_reporter->ReportIR(MB_ICONERROR, IDS_OPEN_PORT_FAILED, HResultFromFailure(static_cast<LONG>(error)));
  }
  if (result != CVelComPort::Opened) return FALSE;
  m_worker = std::move(worker);
  return TRUE;
}

void CCommMgr::Close() {
  if (m_worker) {
    m_worker->Stop();
    m_worker.reset();
  }
  // Must follow Stop, which joins the worker: until then it may still push and pop packets.
  FreeQueued();
  for (CCurveChannel& c : m_channels) c.Clear();
}

void CCommMgr::FreeQueued() {
  while (BYTE* p = m_rxQueue.Pop()) m_pool.Free(p);
  while (BYTE* p = m_txQueue.Pop()) m_pool.Free(p);
}

void CCommMgr::Log(int kind, const BYTE* bytes, int count) {
  if (m_log) m_log->LogBytes(kind, bytes, count);
}

void CCommMgr::Send(const BYTE* bytes, int count) {
  if (!bytes || count <= 0) return;
  if (m_worker) {
    BYTE* p = Packet::Make(m_pool, bytes, count);
    if (!p || !m_txQueue.Push(p)) {
      if (p) m_pool.Free(p);
      if (m_log) m_log->LogFormat(LOG_ERROR, QStringLiteral("发送队列已满或帧过长，%d 字节未发送。"), count);
      return;
    }
    m_worker->WakeForSend();
  }
  Log(LOG_TX, bytes, count);
}

// Worker thread: one hand-over call stands for every packet queued until it runs.
void CCommMgr::PostRx() {
  if (!m_rxPosted.exchange(true))
    QMetaObject::invokeMethod(
        &m_uiContext, [this] { ProcessRxQueue(); }, Qt::QueuedConnection);
}

void CCommMgr::ProcessRxQueue() {
  // Cleared before draining, so a packet queued after the last Pop posts a new call. Clearing it
  // after the loop could strand that packet.
  m_rxPosted = false;
  while (BYTE* p = m_rxQueue.Pop()) {
    if (Packet::IsDiscarded(p)) {
      Log(LOG_RX_DISCARDED, Packet::Bytes(p), Packet::Count(p));
    } else {
      try {
        Dispatch(Packet::Bytes(p), Packet::Count(p));
      } catch (const CException&) {
        // A frame that fails this way is dropped; the link goes on.
      }
    }
    m_pool.Free(p);
  }
  if (m_worker) {
    if (const int lost = m_worker->TakeLost(); lost > 0 && m_log)
      m_log->LogFormat(LOG_ERROR, QStringLiteral("接收队列已满，%d 段收到的数据丢失。"), lost);
  }
}

CCurveChannel* CCommMgr::GetChannel(int index) {
  return index >= 0 && index < kChannels ? &m_channels[static_cast<size_t>(index)] : nullptr;
}
