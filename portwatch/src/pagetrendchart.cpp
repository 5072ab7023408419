/*
 * Builds sample frames for the chosen channels and sends clear frames for them. The check boxes
 * feed m_mask and the radio buttons m_width; a click on either, or an edit of the data, rebuilds
 * the current command. The clear button bypasses that command: its frame is made apart and sent
 * directly.
 */
#include "pagetrendchart.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "appdlg.h"
#include "cmdconv.h"

CPageTrendChart::CPageTrendChart(CAppDlg& main, QWidget* parent) : CPageBase(main, 139, parent) {
  auto* boxes = new QHBoxLayout;
  for (int i = 0; i < 8; ++i) {
    m_channels[i] = new QCheckBox(QString::number(i), this);
    m_channels[i]->setObjectName(QString::number(1048 + i));
    // The starting mask 0x01 checks channel 0 alone.
    m_channels[i]->setChecked((m_mask >> i) & 1);
    boxes->addWidget(m_channels[i]);
    // Unlike toggled, clicked is not emitted by setChecked, so setting a box from code does not
    // rebuild the command.
    connect(m_channels[i], &QCheckBox::clicked, this, [this] {
      ReadMask();
      RebuildCommand();
    });
  }
  boxes->addStretch();
  m_bits8 = new QRadioButton(QStringLiteral("8位"), this);
  m_bits8->setObjectName(QStringLiteral("1057"));
  m_bits16 = new QRadioButton(QStringLiteral("16位"), this);
  m_bits16->setObjectName(QStringLiteral("1058"));
  (m_width == 8 ? m_bits8 : m_bits16)->setChecked(true);
  auto* clear = new QPushButton(QStringLiteral("清除通道"), this);
  clear->setObjectName(QStringLiteral("1059"));
  clear->setAutoDefault(false);
  auto* widths = new QHBoxLayout;
  widths->addWidget(m_bits8);
  widths->addWidget(m_bits16);
  widths->addStretch();
  widths->addWidget(clear);
  m_data = DataEdit(1056);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("缓冲区："), this), 0, 0);
  grid->addLayout(boxes, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("数据："), this), 1, 0);
  grid->addLayout(widths, 1, 1);
  grid->addWidget(m_data, 2, 0, 1, 2);

  // Captured by copy: clang 14 cannot capture structured bindings themselves.
  for (auto [button, width] : {std::pair{m_bits8, 8}, std::pair{m_bits16, 16}})
    connect(button, &QRadioButton::clicked, this, [this, button = button, width = width] {
      if (button->isChecked()) m_width = width;
      RebuildCommand();
    });
  connect(clear, &QPushButton::clicked, this, [this] { OnClear(); });
}

// Bit i stands for channel i: boxes 0 and 2 give 0x01 | 0x04 = 0x05.
void CPageTrendChart::ReadMask() {
  m_mask = 0;
  for (int i = 0; i < 8; ++i)
    if (m_channels[i]->isChecked()) m_mask |= static_cast<BYTE>(1 << i);
}

bool CPageTrendChart::Build(CCommLink& link) {
  const QString text = m_data->toPlainText();
  std::vector<BYTE> bytes;
  // Empty text, or text that does not convert, gives no command.
  if (text.isEmpty() || !CmdConv::HexToBytes(text, bytes)) return false;
  link.BuildTrendChartData(m_mask, bytes.data(), static_cast<int>(bytes.size()), m_width);
  return true;
}

// Sent at once; the current command stays as it is.
void CPageTrendChart::OnClear() {
  ReadMask();
  CCommLink& link = Main().Link();
  // The frame is returned here instead of being stored in the link. With no channel checked the
  // mask is 0 and the frame is still sent.
  const std::vector<BYTE> frame = link.MakeTrendChartClear(m_mask);
  link.Send(frame.data(), static_cast<int>(frame.size()));
}
