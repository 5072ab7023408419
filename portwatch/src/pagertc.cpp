/*
 * Splits a time into clock registers and writes them one frame after another from 0xFF03 up. The
 * year goes first as two bytes in the order CPU2Peer16U gives, then six values of one byte each.
 */
#include "pagertc.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "appdlg.h"

CPageRTC::CPageRTC(CAppDlg& main, QWidget* parent) : CPageBase(main, 138, parent) {
  auto* button = new QPushButton(QStringLiteral("更新彩屏日期和时间"), this);
  button->setObjectName(QStringLiteral("1047"));
  button->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(button, 0, Qt::AlignCenter);
  connect(button, &QPushButton::clicked, this, [this] { SendDateTime(Main().Now()); });
}

void CPageRTC::SendDateTime(const QDateTime& now) {
  CCommLink& link = Main().Link();
  const QDate date = now.date();
  const QTime time = now.time();
  BYTE year[2];
  link.GetComm().CPU2Peer16U(static_cast<unsigned short>(date.year()), year);
  link.BuildWriteReg(0xFF03, year, 2);
  // The next build replaces the current command, so each frame is sent before another is built.
  link.Send(link.GetCommand().data(), static_cast<int>(link.GetCommand().size()));
  // Month, day, day of the week (0 = Sunday), hour, minute, second at 0xFF04 on.
  const int values[] = {date.month(), date.day(), date.dayOfWeek() % 7, time.hour(), time.minute(), time.second()};
  // Counts up with the loop: the month goes to 0xFF04, the second to 0xFF09.
  WORD address = 0xFF04;
  for (const int v : values) {
    const BYTE b = static_cast<BYTE>(v);
    link.BuildWriteReg(address++, &b, 1);
    link.Send(link.GetCommand().data(), static_cast<int>(link.GetCommand().size()));
  }
}
