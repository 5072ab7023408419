/*
 * Builds register commands, passes them to a worker thread that owns the serial port, and cuts
 * what comes back into pieces for the log. Send copies the bytes into the ring and wakes the
 * worker, whose passes write, read into the receive buffer and call ParseRx until it wants more.
 * The ring, the pool and the packed framing word are used from both threads, while the receive
 * buffer is the worker's as long as it runs. Start and Close therefore join the worker before they
 * reset what it used. The Build methods only change the current command; sending it is a separate
 * call.
 */
#include "commlink.h"

#include <QThread>
#include <algorithm>
#include <cstring>
#include <future>
#include <mutex>

#include "logmgr.h"
#include "modelcore/device/framer.h"
#include "modelcore/device/packet.h"
#include "platform/velcomport.h"

namespace {
constexpr int kMaxWriteData = 32768;
}  // namespace

// The thread that owns the open port. It sleeps in its event loop until bytes
// arrive, a command is queued or it is told to stop; each pass writes one queued
// command, reads what waits and frames what it can. A port failure ends it.
class CLinkWorker : public QThread {
 public:
  CLinkWorker(CCommLink& link, const QString& name, int baud, int generation)
      : m_link(link), m_name(name), m_baud(baud), m_generation(generation) {}
  ~CLinkWorker() override { Stop(); }

  // Starts the thread and opens the port on it; false (thread ended) when it does not open.
  bool Begin() {
    // The future is taken before the thread starts, and get blocks the caller until run has tried
    // the port. On failure wait joins the thread, so the object can be destroyed at once.
    auto opened = m_opened.get_future();
    start();
    if (opened.get()) return true;
    wait();
    return false;
  }
  void Wake() { Schedule(); }
  void Stop() {
    if (!isRunning()) return;
    quit();
    wait();
  }

 protected:
  void run() override {
    CVelComPort port;
    if (!CCommLink::OpenPort(port, m_name, m_baud)) {
      m_opened.set_value(false);
      return;
    }
    // Created on this thread so that calls queued to it run in this event loop. Other threads
    // reach it only through m_waker under the lock, which is nulled before this local dies.
    QObject waker;
    m_port = &port;
    port.SetReadyRead([this] { Pass(); });
    port.SetFailed([this] { Fail(); });
    {
      std::lock_guard<std::mutex> guard(m_wakerLock);
      m_waker = &waker;
    }
    m_opened.set_value(true);
    Schedule();  // commands may have been queued before the loop ran
    exec();
    {
      std::lock_guard<std::mutex> guard(m_wakerLock);
      m_waker = nullptr;
    }
    m_port = nullptr;
    port.Close();
  }

 private:
  void Schedule() {
    std::lock_guard<std::mutex> guard(m_wakerLock);
    // Wakes are merged: several Sends before the loop gets round to it queue one call. The flag is
    // cleared before Pass runs, so a wake arriving during the pass queues another one.
    if (m_waker && !m_pending.exchange(true))
      QMetaObject::invokeMethod(
          m_waker,
          [this] {
            m_pending = false;
            Pass();
          },
          Qt::QueuedConnection);
  }

  void Pass() {
    if (m_failed) return;
    // One packet is written per pass, so reading gets its turn between commands. The packet goes
    // back to the pool whether or not the write worked.
    if (BYTE* p = m_link.m_ring.Pop()) {
      const bool written = m_port->Write(Packet::Bytes(p), Packet::Count(p));
      m_link.m_pool.Free(p);
      if (!written) return Fail();
      Schedule();  // the ring may hold more
    }
    if (!ReadPort()) return Fail();
    while (m_link.ParseRx()) {
    }
    // Covers bytes left behind when more than one chunk was waiting. With a full receive buffer
    // nothing could be read, and rescheduling would only spin.
    if (m_port->BytesWaiting() > 0 && m_link.GetRxCount() < CCommLink::kRxBuffer) Schedule();
  }

  bool ReadPort() {
    BYTE chunk[4096];
    const long long room = std::min<long long>(CCommLink::kRxBuffer - m_link.GetRxCount(), sizeof chunk);
    const long long waiting = std::min(m_port->BytesWaiting(), room);
    // Nothing to read, or no room for it, counts as success while the port is still open.
    if (waiting <= 0) return m_port->IsOpen();
    const long long got = m_port->Read(chunk, waiting);
    if (got < 0) return false;
    m_link.AppendRx(chunk, static_cast<int>(got));
    return true;
  }

  void Fail() {
    if (m_failed) return;
    // Set once, so a failure is logged and posted a single time and later passes return at once.
    // The link is closed from the UI thread because closing joins this thread, which cannot wait
    // for itself. The lambda carries the link and a generation number, not this, since the worker
    // may be gone when it runs.
    m_failed = true;
    if (m_link.m_log) m_link.m_log->LogText(0, QStringLiteral("串口 %1 出错，已关闭。").arg(m_name));
    exit();
    CCommLink* link = &m_link;
    const int generation = m_generation;
    QMetaObject::invokeMethod(
        &m_link.m_uiContext, [link, generation] { link->WorkerFailed(generation); }, Qt::QueuedConnection);
  }

  CCommLink& m_link;
  const QString m_name;
  const int m_baud;
  const int m_generation;
  std::promise<bool> m_opened;
  CVelComPort* m_port = nullptr;  // worker thread only
  bool m_failed = false;          // worker thread only
  std::mutex m_wakerLock;
  QObject* m_waker = nullptr;
  std::atomic<bool> m_pending{false};
};

CCommLink::CCommLink() = default;

CCommLink::~CCommLink() { Close(); }

void CCommLink::SetByteOrder(BOOL littleEndian) {
  m_comm.SetCmdByteOrder(littleEndian);
  PublishFraming();
}

void CCommLink::SetHeader(BYTE h1, BYTE h2) {
  m_h1 = h1;
  m_h2 = h2;
  PublishFraming();
}

// Packed into one atomic so the worker never pairs a new header with an old byte order. Header A5
// 5A gives 0x5AA5, or 0x15AA5 in little-endian order.
void CCommLink::PublishFraming() { m_rxFraming = m_h1 | (m_h2 << 8) | (m_comm.IsLittleEndian() ? 0x10000u : 0u); }

BOOL CCommLink::Start(const QString& name, int baud) {
  // The former worker must be joined before m_rxCount is reset, because it writes that count
  // without a lock.
  Close();
  m_rxCount = 0;
  auto worker = std::make_unique<CLinkWorker>(*this, name, baud, ++m_generation);
  if (!worker->Begin()) return FALSE;
  // Stored only after the port has opened, so IsOpen stays false after a failed start.
  m_worker = std::move(worker);
  return TRUE;
}

BOOL CCommLink::OpenPort(CVelComPort& port, const QString& name, int baud) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty() || port.Open(trimmed, baud, nullptr) != CVelComPort::Opened) return FALSE;
  port.Purge();
  return TRUE;
}

void CCommLink::StopWorker() { m_worker.reset(); }

void CCommLink::Close() {
  // Joined first, so that the worker is no longer popping packets while the ring is emptied here.
  StopWorker();
  ClearTxQueue();
}

void CCommLink::WorkerFailed(int generation) {
  // A failure posted by an earlier worker may arrive after a restart; its number no longer matches
  // and the new connection is left alone.
  if (generation != m_generation || !m_worker) return;
  Close();
  if (m_onFailed) m_onFailed();
}

void CCommLink::Send(const BYTE* bytes, int count) {
  if (!bytes || count <= 0) return;
  int kind = LOG_KIND_TX_LOST;
  if (m_worker) {
    BYTE* p = Packet::Make(m_pool, bytes, count);
    // After a successful push the worker may free the packet at any moment, so the report below
    // uses the caller's bytes. A packet the ring refused is still owned here and goes back to the
    // pool.
    if (p && m_ring.Push(p)) {
      kind = LOG_KIND_TX;
      m_worker->Wake();
    } else if (p) {
      m_pool.Free(p);
    }
  }
  Report(kind, bytes, count);
}

void CCommLink::ClearTxQueue() {
  while (BYTE* p = m_ring.Pop()) m_pool.Free(p);
}

void CCommLink::Report(int kind, const BYTE* bytes, int count) {
  if (m_log) m_log->LogBytes(kind, bytes, count);
}

int CCommLink::AppendRx(const BYTE* bytes, int count) {
  const int taken = std::clamp(count, 0, kRxBuffer - m_rxCount);
  if (taken > 0) std::memcpy(m_rx + m_rxCount, bytes, static_cast<size_t>(taken));
  m_rxCount += taken;
  return taken;
}

void CCommLink::ConsumeRx(int kind, int count) {
  count = std::min(count, m_rxCount);
  if (count <= 0) return;
  Report(kind, m_rx, count);
  DropRx(count);
}

void CCommLink::DropRx(int count) {
  count = std::clamp(count, 0, m_rxCount);
  m_rxCount -= count;
  // Source and target can overlap, hence memmove rather than memcpy.
  std::memmove(m_rx, m_rx + count, static_cast<size_t>(m_rxCount));
}

bool CCommLink::ParseRx() {
  // Loaded once, so header and byte order stay the same throughout this decision even if the UI
  // thread changes them meanwhile.
  const uint32_t framing = m_rxFraming;
  CProjComm order;
  order.SetCmdByteOrder((framing & 0x10000u) != 0);
  const ProjFrameStep step = ProjNextFrameStep({m_rx, static_cast<size_t>(m_rxCount)}, static_cast<BYTE>(framing),
                                               static_cast<BYTE>(framing >> 8), order);
  if (step.action == ProjFrameStep::Wait) return false;
  if (step.action == ProjFrameStep::Drop)
    DropRx(step.count);
  else
    ConsumeRx(step.action == ProjFrameStep::Frame ? LOG_KIND_RX : LOG_KIND_RX_JUNK, step.count);
  return true;
}

void CCommLink::SetCommand(const BYTE* bytes, int count) { m_command.assign(bytes, bytes + std::max(count, 0)); }

void CCommLink::Frame(const std::vector<BYTE>& body, bool withCrc) {
  const int crc = withCrc ? m_crcLength : 0;
  m_command.assign({m_h1, m_h2, 0, 0});
  // LEN counts the body and the CRC but not the four bytes of header and LEN. A register read has
  // a 3-byte body, so LEN is 5 with a CRC and 3 without. The CRC itself is computed over the body
  // alone.
  m_comm.CPU2Peer16U(static_cast<unsigned short>(body.size() + crc), m_command.data() + 2);
  m_command.insert(m_command.end(), body.begin(), body.end());
  if (crc == 2) {
    BYTE tail[2];
    m_comm.PutCmdCRC(CProjComm::CalcCmdCRC(body.data(), static_cast<ULONG>(body.size())), tail);
    m_command.insert(m_command.end(), tail, tail + 2);
  }
}

namespace {

void PutAddress(std::vector<BYTE>& body, const CProjComm& order, WORD address) {
  BYTE b[2];
  order.CPU2Peer16U(address, b);
  body.insert(body.end(), b, b + 2);
}

}  // namespace

void CCommLink::BuildWrite(BYTE cmd, WORD address, const BYTE* bytes, int count) {
  // At the limit LEN is 32768 data bytes plus 3 for command and address plus 2 for the CRC, 32773,
  // which still fits 16 bits.
  if (!bytes || count <= 0 || count > kMaxWriteData) return ClearCommand();
  std::vector<BYTE> body{cmd};
  PutAddress(body, m_comm, address);
  body.insert(body.end(), bytes, bytes + count);
  Frame(body, true);
}

void CCommLink::BuildWriteReg(WORD address, const BYTE* bytes, int count) { BuildWrite(0x80, address, bytes, count); }

void CCommLink::BuildWriteRegs(WORD address, const BYTE* bytes, int count) { BuildWrite(0x81, address, bytes, count); }

void CCommLink::BuildReadReg(WORD address) {
  std::vector<BYTE> body{0x82};
  PutAddress(body, m_comm, address);
  Frame(body, true);
}

void CCommLink::BuildReadRegs(WORD address, BYTE count) {
  if (count == 0) return ClearCommand();
  std::vector<BYTE> body{0x83};
  PutAddress(body, m_comm, address);
  body.push_back(count);
  Frame(body, true);
}

void CCommLink::BuildCopyReg(WORD source, WORD destination) {
  std::vector<BYTE> body{0x84};
  // The destination goes into the body ahead of the source, the reverse of the parameter order.
  PutAddress(body, m_comm, destination);
  PutAddress(body, m_comm, source);
  Frame(body, true);
}

void CCommLink::BuildTrendChartData(BYTE mask, const BYTE* bytes, int count, int width) {
  if (width != 8 && width != 16) return;
  // LEN counts the two bytes in front of the samples and is 16 bits wide.
  if (count > 0xFFFF - 2) return ClearCommand();
  std::vector<BYTE> body{static_cast<BYTE>(width == 8 ? 0x90 : 0x91), mask};
  if (bytes && count > 0) {
    // Grown, then copied: for an insert at the end of these two bytes GCC 12 reports the move of
    // the elements after the insertion point, which are none, as a read past the buffer.
    body.resize(2 + static_cast<size_t>(count));
    std::copy_n(bytes, count, body.begin() + 2);
  }
  Frame(body, false);
}

// Returns its own frame and leaves the current command untouched. LEN is 2, for the command byte
// and the mask.
std::vector<BYTE> CCommLink::MakeTrendChartClear(BYTE mask) const {
  std::vector<BYTE> frame{m_h1, m_h2, 0, 0, 0x92, mask};
  m_comm.CPU2Peer16U(2, frame.data() + 2);
  return frame;
}
