// The serial worker: a thread that owns the port, reads into the receive buffer,
// frames and acknowledges, hands frames (and dropped runs) to the UI thread
// through the received-frame queue, and writes the frames of the send queue.
// It runs an event loop: it sleeps until bytes arrive, a frame is queued or it
// is told to stop.
#pragma once

#include <QThread>
#include <atomic>
#include <functional>
#include <future>
#include <span>

#include "modelcore/device/comm.h"
#include "modelcore/device/framer.h"
#include "platform/velcomport.h"
#include "modelcore/device/packetqueue.h"

struct CLinkSettings {
  BYTE h1 = 0xA5;
  BYTE h2 = 0x5A;
  int crcLength = 0;  // 0 or 2
  BOOL ack = FALSE;
  CProjComm order;
};

// The worker's decision on the front of its receive buffer: the framer's step,
// with what is no frame (no command, too short for its CRC, a wrong CRC) turned
// into a discard, and the ACK that a checked CRC owes the host when
// acknowledgements are on. `crcChecked`: the front frame has passed its check
// before (its delivery waited), so it is neither checked nor acknowledged again.
struct CRxDecision {
  enum Ack { NoAck, AckGood, AckBad };
  ProjFrameStep step;
  Ack ack = NoAck;
};
CRxDecision DecideRx(std::span<const BYTE> rx, const CLinkSettings& settings, bool crcChecked);

class CCommWorker : public QThread {
 public:
  static constexpr int kRxBuffer = 8192;

  // post is called on the worker's thread after packets were queued for the UI.
  CCommWorker(CProjCommMemAlloc& pool, CPacketQueue& rx, CPacketQueue& tx, const CLinkSettings& settings,
              std::function<void()> post);
  ~CCommWorker() override;

  // Starts the thread and opens the port on it; the thread ends again when the
  // port does not open.
  CVelComPort::OpenResult Start(const QString& name, int baud, DWORD* win32Error);
  // UI thread: a frame waits in the send queue.
  void WakeForSend();
  // UI thread: ends the loop (the port is closed on the worker's thread) and joins.
  void Stop();
  // Received frames and dropped runs lost since the last call (queue full).
  int TakeLost() { return m_lost.exchange(0); }

 protected:
  void run() override;

 private:
  void SchedulePass();
  void Pass();
  void WritePending();
  void ReadPort();
  // One framer decision; false when nothing more can be done now.
  bool ParseRx();
  void SendAck(BYTE cmd, bool good);
  void Queue(int count, uint32_t flags);
  bool DeliverRx(int count);
  void DiscardRx(int count);
  void Drop(int count);

  CProjCommMemAlloc& m_pool;
  CPacketQueue& m_rx;
  CPacketQueue& m_tx;
  const CLinkSettings m_settings;
  std::function<void()> m_post;

  QString m_name;
  int m_baud = 0;
  std::promise<std::pair<CVelComPort::OpenResult, DWORD>> m_opened;

  // Worker thread only.
  CVelComPort* m_port = nullptr;
  QObject* m_waker = nullptr;
  BYTE m_buffer[kRxBuffer];
  int m_length = 0;
  bool m_frontChecked = false;  // the frame at the front has passed its CRC check (and had its ACK)
  bool m_retryPending = false;

  std::atomic<bool> m_passPending{false};
  std::atomic<int> m_lost{0};
};
