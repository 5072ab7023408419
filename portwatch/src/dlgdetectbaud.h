// Finds the rate at which a module answers on a port: at each standard rate in
// turn it writes the read of register 0xFF00 straight to the port and waits up
// to a second for the start of the reply (header, 0x82, the address and a NUL
// after it). Runs on timers and the port's ready-read callback of the dialog's
// own event loop. The link's current command is the same afterwards.
#pragma once

#include <QDialog>
#include <QTimer>
#include <array>

#include "platform/velcomport.h"
#include "platform/wintypes.h"

class CCommLink;
class CProjComm;
class QLabel;

class CDlgDetectBaud : public QDialog {
 public:
  // The rates tried, in this order.
  static constexpr std::array<int, 9> kRates{115200, 9600, 19200, 57600, 38400, 14400, 4800, 2400, 1200};
  static constexpr int kProbeDeadlineMs = 1000;

  // What one more byte of a reply makes of the probe.
  enum Step { Fail = -1, More = 0, Answered = 1 };
  // bytes[0..i] arrived, bytes[i] last.
  static Step ProbeStep(const BYTE* bytes, int i, BYTE h1, BYTE h2, const CProjComm& order);

  // The link's port must be closed.
  CDlgDetectBaud(QWidget* parent, const QString& port, CCommLink& link);

  // The rate that answered; 0 when none did (or the user cancelled).
  int GetFoundRate() const { return m_found; }
  // For tests that need no full second per silent rate.
  void SetProbeDeadline(int ms) { m_deadlineMs = ms; }

  // The first Cancel stops the detection before the next rate (the probe under
  // way is abandoned); a second while it stops ends it at once.
  void reject() override;
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void NextRate();
  void OnBytes();
  void EndProbe();

  const QString m_portName;
  CCommLink& m_link;
  CVelComPort m_port;
  std::vector<BYTE> m_savedCommand;
  QLabel* m_rateText = nullptr;
  QTimer m_next;      // starts the next rate from the event loop
  QTimer m_deadline;  // the probe's second
  std::array<BYTE, 128> m_reply{};
  int m_index = 0;
  size_t m_rate = 0;
  int m_found = 0;
  int m_deadlineMs = kProbeDeadlineMs;
  bool m_stop = false;
  bool m_started = false;
};
