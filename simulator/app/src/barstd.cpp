/*
 * Lays out the toolbar and supplies the port name and baud rate that the frame reads when it opens
 * the port. The port list ends with a refresh entry, told apart by its item data: ports carry 0,
 * the refresh entry ID_COMM_PORT. Choosing it refills the list in place.
 */
#include "simapp/barstd.h"

#include <QLabel>
#include <QSerialPortInfo>

#include "simcore/simstrings.h"
#include "uilib/wuxcombobox.h"

namespace {

// A caption between the toolbar's controls: it cannot be clicked and always
// shows in the enabled look.
class CMyToolBarButtonLabel : public QLabel {
 public:
  explicit CMyToolBarButtonLabel(const QString& text, QWidget* parent = nullptr) : QLabel(text, parent) {
    setContentsMargins(4, 0, 2, 0);
  }
};

CWuxComboBox* NewCombo(UINT id, int width, bool editable, QWidget* parent) {
  auto* combo = new CWuxComboBox(parent);
  combo->setObjectName(QString::number(id));
  combo->setToolTip(LoadStr(id).section(QLatin1Char('\n'), 1));
  combo->setEditable(editable);
  // A typed name stays in the edit field only; pressing Enter does not add it to the list.
  if (editable) combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setFixedWidth(width);
  return combo;
}

}  // namespace

QStringList CBarStd::ListSystemPorts() {
  QStringList names;
  for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) names << port.portName();
  return names;
}

CBarStd::CBarStd(const Commands& commands, PortLister ports, QWidget* parent)
    : QToolBar(LoadStr(IDS_BAR_STD), parent), m_ports(ports ? std::move(ports) : PortLister(&ListSystemPorts)) {
  setObjectName(QStringLiteral("BarStd"));
  setIconSize(QSize(20, 20));
  addAction(commands.fileOpen);
  addSeparator();
  addAction(commands.viewRes);
  addAction(commands.viewLog);
  addSeparator();
  addWidget(new CMyToolBarButtonLabel(LoadStr(IDS_LABEL_PORT), this));
  m_port = NewCombo(ID_COMM_PORT, 250, true, this);
  addWidget(m_port);
  addWidget(new CMyToolBarButtonLabel(LoadStr(IDS_LABEL_BAUD), this));
  m_baud = NewCombo(ID_COMM_BAUD, 120, false, this);
  addWidget(m_baud);
  addAction(commands.commOpen);
  FillPortList();
  FillBaudList();
  connect(m_port, &QComboBox::activated, this, [this](int index) { OnPortActivated(index); });
}

void CBarStd::FillPortList() {
  m_port->clear();
  for (const QString& name : m_ports()) m_port->AddItem(name, 0);
  m_port->AddItem(LoadStr(IDS_REFRESH_PORTS), ID_COMM_PORT);
  // The refresh entry is always present, so a count of 1 means no ports. Two ports give a count of
  // 3 and select index 0; with none, -1 keeps the refresh text from being read as a port name.
  m_port->setCurrentIndex(m_port->count() > 1 ? 0 : -1);
}

void CBarStd::FillBaudList() {
  static const int kRates[] = {1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200};
  for (int rate : kRates) m_baud->AddItem(QString::number(rate), rate);
  m_baud->SelectByData(115200);
}

void CBarStd::OnPortActivated(int index) {
  // Refilling also replaces the refresh text in the edit field, which GetPortName would otherwise
  // return.
  if (m_port->itemData(index).toLongLong() == ID_COMM_PORT) FillPortList();
}

QString CBarStd::GetPortName() const { return m_port->currentText().trimmed(); }

// The item data is the rate itself, so no text is parsed; the -1 fallback is rejected by the
// frame's baud check.
int CBarStd::GetBaud() const { return static_cast<int>(m_baud->GetSelData(-1)); }

void CBarStd::EnablePortControls(bool enable) {
  m_port->setEnabled(enable);
  m_baud->setEnabled(enable);
}
