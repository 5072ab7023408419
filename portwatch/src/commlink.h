// portwatch's end of the serial register protocol: the port with its worker
// thread, the ring of commands waiting to be sent, the receive buffer and its
// framer, the current command and the builders that make it. Replies are only
// framed for the log, never interpreted.
#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "modelcore/device/comm.h"
#include "modelcore/device/packetqueue.h"

class CLogMgr;
class CVelComPort;
class CLinkWorker;

// Kinds of the lines the link reports.
enum : int {
  LOG_KIND_TX = 1,       // bytes queued for sending
  LOG_KIND_TX_LOST = 2,  // bytes not queued: port closed, ring full, no memory
  LOG_KIND_RX = 4,       // one received frame
  LOG_KIND_RX_JUNK = 6,  // received bytes outside any frame
};

class CCommLink {
 public:
  static constexpr int kRxBuffer = 8192;

  // Lives on the UI thread, which must run an event loop.
  CCommLink();
  ~CCommLink();
  CCommLink(const CCommLink&) = delete;
  CCommLink& operator=(const CCommLink&) = delete;

  void SetLogMgr(CLogMgr* log) { m_log = log; }
  // Called on the UI thread after a port failure closed the link.
  void SetOnFailed(std::function<void()> handler) { m_onFailed = std::move(handler); }

  const CProjComm& GetComm() const { return m_comm; }
  void SetByteOrder(BOOL littleEndian);
  void SetHeader(BYTE h1, BYTE h2);
  BYTE GetH1() const { return m_h1; }
  BYTE GetH2() const { return m_h2; }
  void SetCrcLength(int length) { m_crcLength = length == 2 ? 2 : 0; }
  int GetCrcLength() const { return m_crcLength; }

  // Closes what is open, empties the ring and the receive buffer, then opens the
  // port on a new worker thread; FALSE (and closed) when it does not open.
  BOOL Start(const QString& name, int baud);
  // Opens the port for the link's use: raw 8N1 at that rate, both directions purged.
  static BOOL OpenPort(CVelComPort& port, const QString& name, int baud);
  // Ends the worker's loop and joins it; the worker closes the port.
  void StopWorker();
  void Close();
  BOOL IsOpen() const { return m_worker != nullptr; }

  // Queues a copy of the bytes for the worker and logs them as sent (kind 1), or
  // logs them as not sent (kind 2).
  void Send(const BYTE* bytes, int count);
  void ClearTxQueue();

  // Worker thread (or before the worker starts): the receive buffer.
  // Appends up to the buffer's room; the bytes taken.
  int AppendRx(const BYTE* bytes, int count);
  // Reports the first count bytes with the kind and removes them.
  void ConsumeRx(int kind, int count);
  // Removes the first count bytes unreported.
  void DropRx(int count);
  // One framer decision; false when it waits for more bytes.
  bool ParseRx();
  int GetRxCount() const { return m_rxCount; }

  // The current command.
  const std::vector<BYTE>& GetCommand() const { return m_command; }
  void SetCommand(const BYTE* bytes, int count);
  void ClearCommand() { m_command.clear(); }

  // Builders: each replaces the current command (empty when it cannot be built).
  void BuildWriteReg(WORD address, const BYTE* bytes, int count);
  void BuildWriteRegs(WORD address, const BYTE* bytes, int count);
  void BuildReadReg(WORD address);
  void BuildReadRegs(WORD address, BYTE count);
  void BuildCopyReg(WORD source, WORD destination);
  // width 8 or 16; any other width leaves the current command as it was. More
  // samples than the frame's length field can count make no command.
  void BuildTrendChartData(BYTE mask, const BYTE* bytes, int count, int width);
  // The frame that clears the channels of the mask (never a CRC).
  std::vector<BYTE> MakeTrendChartClear(BYTE mask) const;

 private:
  friend class CLinkWorker;
  void BuildWrite(BYTE cmd, WORD address, const BYTE* bytes, int count);
  // Header, LEN for a body of bodyLength bytes plus the CRC (when withCrc), the body.
  void Frame(const std::vector<BYTE>& body, bool withCrc);
  void Report(int kind, const BYTE* bytes, int count);
  void PublishFraming();
  void WorkerFailed(int generation);

  CProjComm m_comm;
  // Header and byte order as the worker's framer reads them: h1 | h2 << 8 | little-endian << 16.
  std::atomic<uint32_t> m_rxFraming{0x5AA5};
  CPacketQueue m_ring;
  CProjCommMemAlloc m_pool;
  BYTE m_rx[kRxBuffer];
  int m_rxCount = 0;
  CLogMgr* m_log = nullptr;
  std::vector<BYTE> m_command;
  BYTE m_h1 = 0xA5;
  BYTE m_h2 = 0x5A;
  int m_crcLength = 0;
  std::unique_ptr<CLinkWorker> m_worker;
  int m_generation = 0;  // tells a late failure of a former worker from the current one
  std::function<void()> m_onFailed;
  QObject m_uiContext;  // receives the worker's failure on the UI thread
};
