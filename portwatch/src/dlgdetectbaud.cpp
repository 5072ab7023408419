/*
 * Tries one rate after another as a chain of timer and port callbacks. NextRate() opens the port,
 * sends the probe and starts the deadline; OnBytes() then feeds each arriving byte to ProbeStep().
 * A wrong byte, a port failure or the deadline leads to EndProbe(), which closes the port and
 * schedules the next rate, while an answer ends the dialog through done().
 */
#include "dlgdetectbaud.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "commlink.h"

namespace {
constexpr WORD kProbeAddress = 0xFF00;
constexpr BYTE kReadReg = 0x82;
// The last index a reply byte may take before the probe gives up.
constexpr int kLastIndex = 125;
}  // namespace

CDlgDetectBaud::Step CDlgDetectBaud::ProbeStep(const BYTE* bytes, int i, BYTE h1, BYTE h2, const CProjComm& order) {
  if (i > kLastIndex) return Fail;
  switch (i) {
    // Each check waits for the last byte it needs: the two header bytes are compared once index 1
    // is in, and the 16-bit address at 5 and 6 once index 6 is in.
    case 1: return bytes[0] == h1 && bytes[1] == h2 ? More : Fail;
    case 4: return bytes[4] == kReadReg ? More : Fail;
    case 6: return order.Peer2CPU16U(bytes + 5) == kProbeAddress ? More : Fail;
    default: return i >= 7 && bytes[i] == 0 ? Answered : More;
  }
}

CDlgDetectBaud::CDlgDetectBaud(QWidget* parent, const QString& port, CCommLink& link)
    : QDialog(parent), m_portName(port.trimmed()), m_link(link) {
  setWindowTitle(QStringLiteral("扫描设备"));
  m_rateText = new QLabel(QStringLiteral("......"), this);
  m_rateText->setObjectName(QStringLiteral("1040"));
  auto* progress = new QProgressBar(this);
  progress->setObjectName(QStringLiteral("1041"));
  progress->setRange(0, 0);  // marquee
  progress->setTextVisible(false);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("正在检测波特率"), this));
  row->addWidget(m_rateText, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(progress);
  setMinimumWidth(320);
  m_next.setSingleShot(true);
  m_deadline.setSingleShot(true);
  connect(&m_next, &QTimer::timeout, this, [this] { NextRate(); });
  connect(&m_deadline, &QTimer::timeout, this, [this] { EndProbe(); });
  m_port.SetReadyRead([this] { OnBytes(); });
  m_port.SetFailed([this] { EndProbe(); });
}

void CDlgDetectBaud::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_started) return;
  m_started = true;
  m_savedCommand = m_link.GetCommand();
  m_next.start(0);
}

void CDlgDetectBaud::NextRate() {
  if (m_stop) return done(Rejected);
  // Running out of rates also ends with Accepted, so the caller has to look at GetFoundRate(),
  // which is then 0.
  if (m_rate >= kRates.size()) return done(Accepted);
  const int rate = kRates[m_rate++];
  m_rateText->setText(QString::number(rate));
  // A rate that cannot be opened goes on through the timer, not by recursion, so a Cancel is seen
  // before the next one.
  if (!CCommLink::OpenPort(m_port, m_portName, rate)) return m_next.start(0);
  m_link.BuildReadReg(kProbeAddress);
  const std::vector<BYTE>& probe = m_link.GetCommand();
  m_index = 0;
  m_reply.fill(0);
  if (!m_port.Write(probe.data(), static_cast<long long>(probe.size()))) return EndProbe();
  m_deadline.start(m_deadlineMs);
}

void CDlgDetectBaud::OnBytes() {
  if (!m_port.IsOpen() || !m_deadline.isActive()) return;
  BYTE b = 0;
  while (m_port.Read(&b, 1) == 1) {
    // Index 126 is the highest slot written; ProbeStep() fails there, so a longer reply cannot run
    // past the array.
    m_reply[static_cast<size_t>(std::min(m_index, kLastIndex + 1))] = b;
    const Step step = ProbeStep(m_reply.data(), m_index, m_link.GetH1(), m_link.GetH2(), m_link.GetComm());
    if (step == Fail) return EndProbe();
    if (step == Answered) {
      // NextRate() has already advanced m_rate: when it is 2, the rate on trial is kRates[1],
      // 9600.
      m_found = kRates[m_rate - 1];
      return done(Accepted);
    }
    ++m_index;
  }
}

// The rate did not answer: on to the next one.
void CDlgDetectBaud::EndProbe() {
  m_deadline.stop();
  m_port.Close();
  m_next.start(0);
}

void CDlgDetectBaud::reject() {
  if (m_stop) return done(Rejected);
  m_stop = true;
  m_deadline.stop();
  m_port.Close();
  m_next.start(0);
}

void CDlgDetectBaud::done(int result) {
  m_next.stop();
  m_deadline.stop();
  m_port.Close();
  // The command was saved in showEvent(), so without a show there is nothing to restore and an
  // empty one would replace the link's.
  if (m_started) m_link.SetCommand(m_savedCommand.data(), static_cast<int>(m_savedCommand.size()));
  QDialog::done(result);
}
