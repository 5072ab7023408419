// The simulated module's end of the serial register protocol: the port and its
// worker thread, the two packet queues, the dispatcher that carries out the
// host's frames against the register API on the UI thread, the send path of the
// dispatcher and the widgets, and the eight trend-chart channels.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <atomic>
#include <memory>
#include <vector>

#include "modelcore/device/comm.h"
#include "simcore/curvechannel.h"
#include "modelcore/device/packetqueue.h"

class CCommWorker;
class CLogMgr;
struct IProjReporter;

class CCommMgr {
 public:
  static constexpr int kChannels = 8;
  static constexpr int kFrameBuffer = 65536;

  // Lives on the UI thread: received frames are carried out on the thread that
  // builds the link, which must run an event loop.
  CCommMgr();
  ~CCommMgr();
  CCommMgr(const CCommMgr&) = delete;
  CCommMgr& operator=(const CCommMgr&) = delete;

  // Where frames are logged; nothing is logged while it is null.
  void SetLogSink(CLogMgr* log) { m_log = log; }
  // Where the failure to open a port is reported.
  void SetReporter(IProjReporter* reporter) { m_reporter = reporter; }

  // Link settings of the loaded image; they change only while the port is closed.
  CProjComm& GetComm() { return m_comm; }
  void SetCrc(BOOL on) { m_crcLength = on ? 2 : 0; }
  void SetAck(BOOL on) { m_ack = on ? TRUE : FALSE; }
  void SetHeader(BYTE h1, BYTE h2) {
    m_h1 = h1;
    m_h2 = h2;
  }
  BOOL IsCrcOn() const { return m_crcLength != 0; }
  BOOL IsAckOn() const { return m_ack; }
  BYTE GetH1() const { return m_h1; }
  BYTE GetH2() const { return m_h2; }

  // Opens the port (a device path, or a bare name under /dev) and starts the
  // worker; 1 on success. A port that cannot be opened is reported (5202).
  BOOL Open(const QString& name, int baud);
  // Stops the worker (which closes the port), frees every queued packet and
  // empties the channels.
  void Close();
  BOOL IsOpen() const { return m_worker != nullptr; }

  // Queues a whole frame for the port and logs it as sent; while the port is
  // closed the frame is only logged.
  void Send(const BYTE* bytes, int count);
  // A 0x82 frame with the register's current value, sent to the host.
  void SendReadReply(int address);
  // What a register calls when the screen changes it and it is flagged to notify.
  void NotifyChange(int address) { SendReadReply(address); }
  // Carries out every frame the worker has queued (UI thread).
  void ProcessRxQueue();

  // Channel 0..7; null outside.
  CCurveChannel* GetChannel(int index);

  // Carries out one received frame (H1 to the CRC, LEN + 4 bytes).
  void Dispatch(const BYTE* frame, int size);
  // The register's value from frame bytes by its type; the bytes used, 0 when refused.
  int DecodeRegValue(int address, const BYTE* bytes, int count);
  // The register's value as frame bytes within room; the bytes written, 0 on failure.
  int EncodeRegValue(int address, BYTE* out, int room);
  // The values of count readable registers from address on; 0 when one fails.
  int EncodeRegRange(int address, int count, BYTE* out, int room);

 private:
  // Handlers: -1 refused, else carried out with a reply of that many bytes in the
  // frame buffer (0: none).
  int OnWriteReg(const BYTE* body, int n);
  int OnWriteRegs(const BYTE* body, int n);
  int OnReadReg(const BYTE* body, int n);
  int OnReadRegs(const BYTE* body, int n);
  int OnCopyReg(const BYTE* body, int n);
  int OnReserved() { return -1; }
  int OnTrendData8(const BYTE* body, int n);
  int OnTrendData16(const BYTE* body, int n);
  int OnTrendClear(const BYTE* body, int n);
  int OnUnknown() { return -1; }
  void AppendTrend(int mask, const BYTE* samples, int count, int width);
  // Completes a reply of `values` value bytes in the frame buffer; its size.
  int FinishReply(BYTE cmd, int address, int values);
  void PostRx();
  void FreeQueued();
  void Log(int kind, const BYTE* bytes, int count);

  CProjComm m_comm;
  CLogMgr* m_log = nullptr;
  IProjReporter* m_reporter = nullptr;
  BOOL m_ack = FALSE;
  int m_crcLength = 0;
  BYTE m_h1 = 0xA5;
  BYTE m_h2 = 0x5A;
  CProjCommMemAlloc m_pool;
  CPacketQueue m_rxQueue;
  CPacketQueue m_txQueue;
  std::array<CCurveChannel, kChannels> m_channels;
  std::vector<BYTE> m_frame;
  std::unique_ptr<CCommWorker> m_worker;
  QObject m_uiContext;  // receives the worker's hand-over calls on the UI thread
  std::atomic<bool> m_rxPosted{false};
};
