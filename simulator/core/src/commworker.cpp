#include "commworker.h"

#include <QTimer>
#include <algorithm>
#include <cstring>

#include "modelcore/device/framer.h"
#include "modelcore/device/packet.h"

namespace {
// How long delivery waits when the pool had no block for a frame.
constexpr int kRetryMs = 10;
}  // namespace

CCommWorker::CCommWorker(CProjCommMemAlloc& pool, CPacketQueue& rx, CPacketQueue& tx, const CLinkSettings& settings,
                         std::function<void()> post)
    : m_pool(pool), m_rx(rx), m_tx(tx), m_settings(settings), m_post(std::move(post)) {}

CCommWorker::~CCommWorker() { Stop(); }

CVelComPort::OpenResult CCommWorker::Start(const QString& name, int baud, DWORD* win32Error) {
  m_name = name;
  m_baud = baud;
  auto opened = m_opened.get_future();
  start();
  const auto [result, error] = opened.get();
  if (result != CVelComPort::Opened) {
    wait();
    if (win32Error) *win32Error = error;
  }
  return result;
}

void CCommWorker::run() {
  CVelComPort port;
  DWORD error = 0;
  const CVelComPort::OpenResult result = port.Open(m_name, m_baud, &error);
  if (result != CVelComPort::Opened) {
    m_opened.set_value({result, error});
    return;
  }
  port.Purge();
  QObject waker;
  m_port = &port;
  m_waker = &waker;
  port.SetReadyRead([this] { Pass(); });
  m_opened.set_value({result, 0});
  exec();
  m_waker = nullptr;
  m_port = nullptr;
  port.Close();
}

void CCommWorker::WakeForSend() { SchedulePass(); }

void CCommWorker::Stop() {
  if (!isRunning()) return;
  quit();
  wait();
}

void CCommWorker::SchedulePass() {
  if (m_waker && !m_passPending.exchange(true))
    QMetaObject::invokeMethod(
        m_waker,
        [this] {
          m_passPending = false;
          Pass();
        },
        Qt::QueuedConnection);
}

// Write at most one queued frame, read what waits, then frame all that can be.
void CCommWorker::Pass() {
  WritePending();
  ReadPort();
  while (ParseRx()) {
  }
  // More to do: come back after the events that wait, so that neither a long
  // send queue nor a burst of input starves the other.
  const bool moreInput = m_port->BytesWaiting() > 0 && m_length < kRxBuffer;
  if (moreInput) SchedulePass();
}

void CCommWorker::WritePending() {
  BYTE* p = m_tx.Pop();
  if (!p) return;
  m_port->Write(Packet::Bytes(p), Packet::Count(p));  // a failed write is not reported
  m_pool.Free(p);
  SchedulePass();  // the queue may hold more
}

void CCommWorker::ReadPort() {
  const long long waiting = m_port->BytesWaiting();
  const long long room = kRxBuffer - m_length;
  if (waiting <= 0 || room <= 0) return;
  const long long got = m_port->Read(m_buffer + m_length, std::min(waiting, room));
  if (got > 0) m_length += static_cast<int>(got);
}

CRxDecision DecideRx(std::span<const BYTE> rx, const CLinkSettings& settings, bool crcChecked) {
  CRxDecision d;
  d.step = ProjNextFrameStep(rx, settings.h1, settings.h2, settings.order);
  if (d.step.action != ProjFrameStep::Frame) return d;
  const int size = d.step.count;
  const int len = size - 4;
  // A frame without a command, or a CRC-carrying one too short for its CRC,
  // is no frame: dropped without an ACK.
  const bool carriesCrc = settings.crcLength != 0 && len > 0 && rx[4] >= 0x80 && rx[4] <= 0x84;
  if (len == 0 || (carriesCrc && len < 3)) {
    d.step.action = ProjFrameStep::Discard;
    return d;
  }
  if (!carriesCrc || crcChecked) return d;
  const bool good = settings.order.GetCmdCRC(rx.data() + size - 2) ==
                    CProjComm::CalcCmdCRC(rx.data() + 4, static_cast<ULONG>(len - 2));
  if (settings.ack) d.ack = good ? CRxDecision::AckGood : CRxDecision::AckBad;
  if (!good) d.step.action = ProjFrameStep::Discard;
  return d;
}

bool CCommWorker::ParseRx() {
  const CRxDecision d = DecideRx({m_buffer, static_cast<size_t>(m_length)}, m_settings, m_frontChecked);
  if (d.ack != CRxDecision::NoAck) SendAck(m_buffer[4], d.ack == CRxDecision::AckGood);
  switch (d.step.action) {
    case ProjFrameStep::Wait: return false;
    case ProjFrameStep::Discard: DiscardRx(d.step.count); return true;
    case ProjFrameStep::Drop: Drop(d.step.count); return true;
    case ProjFrameStep::Frame: break;
  }
  m_frontChecked = true;
  return DeliverRx(d.step.count);
}

void CCommWorker::SendAck(BYTE cmd, bool good) {
  BYTE ack[8] = {m_settings.h1, m_settings.h2, 0, 0, cmd, static_cast<BYTE>(good ? 0xFF : 0x00), 0, 0};
  m_settings.order.CPU2Peer16U(4, ack + 2);
  m_settings.order.PutCmdCRC(CProjComm::CalcCmdCRC(ack + 4, 2), ack + 6);
  m_port->Write(ack, sizeof ack);
}

bool CCommWorker::DeliverRx(int count) {
  BYTE* p = Packet::Make(m_pool, m_buffer, count);
  if (!p) {
    // The frame waits in the buffer until the pool has room again.
    if (!m_retryPending) {
      m_retryPending = true;
      QTimer::singleShot(kRetryMs, m_waker, [this] {
        m_retryPending = false;
        Pass();
      });
    }
    return false;
  }
  if (!m_rx.Push(p)) {
    m_pool.Free(p);
    ++m_lost;
  }
  Drop(count);
  m_post();
  return true;
}

void CCommWorker::DiscardRx(int count) {
  BYTE* p = Packet::Make(m_pool, m_buffer, count, Packet::kDiscarded);
  if (!p || !m_rx.Push(p)) {
    if (p) m_pool.Free(p);
    ++m_lost;
  }
  Drop(count);
  m_post();
}

void CCommWorker::Drop(int count) {
  m_length -= count;
  std::memmove(m_buffer, m_buffer + count, static_cast<size_t>(m_length));
  m_frontChecked = false;
}
