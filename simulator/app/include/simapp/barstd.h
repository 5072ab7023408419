// The main window's one toolbar: File Open, the pane commands, then the serial
// port's name (a list of the system's ports that also takes a typed name or
// device path), its baud rate and the button that opens or closes the port.
#pragma once

#include <QStringList>
#include <QToolBar>
#include <functional>

class CWuxComboBox;

class CBarStd : public QToolBar {
 public:
  // The names of the serial ports to offer.
  using PortLister = std::function<QStringList()>;
  // The system's serial ports.
  static QStringList ListSystemPorts();

  struct Commands {
    QAction* fileOpen;
    QAction* viewRes;
    QAction* viewLog;
    QAction* commOpen;
  };
  // The buttons are the frame's commands; an empty lister lists the system's ports.
  CBarStd(const Commands& commands, PortLister ports, QWidget* parent = nullptr);

  // Lists the ports again and then "刷新..."; selects the first port, or
  // nothing when there is none.
  void FillPortList();
  // The port name as typed or chosen, trimmed.
  QString GetPortName() const;
  // The chosen baud rate; -1 without a selection.
  int GetBaud() const;
  void EnablePortControls(bool enable);

  CWuxComboBox* GetPortCombo() const { return m_port; }
  CWuxComboBox* GetBaudCombo() const { return m_baud; }

 private:
  void FillBaudList();
  void OnPortActivated(int index);

  PortLister m_ports;
  CWuxComboBox* m_port;
  CWuxComboBox* m_baud;
};
