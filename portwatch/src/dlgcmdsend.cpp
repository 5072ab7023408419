/*
 * Runs a cyclic send on one single-shot timer instead of a blocking loop. The first show starts
 * it; each Step() sends at most one command, keeps its place in m_next and restarts the timer with
 * that command's delay. Control goes back to the event loop in between, which is what lets the
 * stop button work during a delay.
 */
#include "dlgcmdsend.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "commlink.h"
#include "favoritelist.h"

CDlgCmdSend::CDlgCmdSend(QWidget* parent, const CFavoriteList& list, CCommLink& link)
    : QDialog(parent), m_list(list), m_link(link) {
  setWindowTitle(QStringLiteral("循环发送收藏指令"));
  auto* progress = new QProgressBar(this);
  progress->setObjectName(QStringLiteral("1038"));
  progress->setRange(0, 0);  // marquee
  progress->setTextVisible(false);
  auto* stop = new QPushButton(QStringLiteral("结束"), this);
  stop->setObjectName(QStringLiteral("2"));
  connect(stop, &QPushButton::clicked, this, &CDlgCmdSend::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(stop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("正在发送指令..."), this));
  layout->addWidget(progress);
  layout->addLayout(row);
  setMinimumWidth(300);
  m_timer.setSingleShot(true);
  connect(&m_timer, &QTimer::timeout, this, [this] { Step(); });
}

void CDlgCmdSend::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (m_started) return;
  m_started = true;
  m_roundCount = m_list.GetCount();
  m_timer.start(0);
}

void CDlgCmdSend::Step() {
  // m_roundCount fixes the length of the round, and the live count keeps Item() in range should
  // the list shrink during a delay.
  for (; m_next < m_roundCount && m_next < m_list.GetCount(); ++m_next) {
    const CFavoriteItem& item = m_list.Item(m_next);
    if (!item.IsChecked()) continue;
    const std::vector<BYTE>& data = item.GetData();
    m_link.Send(data.data(), static_cast<int>(data.size()));
    m_sentInRound = true;
    // The return skips the loop's own increment; without this one the same command would be sent
    // again.
    ++m_next;
    // Items accept any DWORD as delay, and one above INT_MAX would turn negative as the timer's
    // int.
    m_timer.start(static_cast<int>(std::min<DWORD>(item.GetDelay(), INT_MAX)));
    return;
  }
  // A round that found nothing to send would repeat without end.
  if (!m_sentInRound) return QDialog::done(Accepted);
  m_next = 0;
  m_sentInRound = false;
  m_roundCount = m_list.GetCount();
  m_timer.start(0);
}

void CDlgCmdSend::reject() {
  m_timer.stop();
  QDialog::done(Accepted);
}
