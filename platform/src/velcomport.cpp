/*
 * Runs a serial port at 8 data bits, no parity, one stop bit and no flow control, and passes its
 * events to two replaceable handlers. Opening drops any earlier connection, then sets up the line.
 * Incoming data reaches the owner as a bare notification, after which it fetches the bytes itself.
 * A lost line closes the port first and is then reported, while a failed open is told through the
 * return value.
 */
#include "platform/velcomport.h"

#include <QSerialPort>
#include <QSerialPortInfo>

namespace {

DWORD Win32FromPortError(QSerialPort::SerialPortError e) {
  switch (e) {
    case QSerialPort::DeviceNotFoundError: return ERROR_FILE_NOT_FOUND;
    case QSerialPort::PermissionError: return ERROR_ACCESS_DENIED;
    default: return ERROR_OPEN_FAILED;
  }
}

}  // namespace

CVelComPort::CVelComPort() : m_port(std::make_unique<QSerialPort>()) {
  QObject::connect(m_port.get(), &QSerialPort::readyRead, [this] {
    if (m_readyRead) m_readyRead();
  });
  QObject::connect(m_port.get(), &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
    // Other errors, such as a refused open or an unsupported modem line, leave the port as it is.
    const bool lineLost =
        e == QSerialPort::ResourceError || e == QSerialPort::ReadError || e == QSerialPort::WriteError;
    if (lineLost && m_port->isOpen()) {
      // The device is gone or hung up (a read or write fails): close it, or its
      // notifier would fire without end.
      m_port->close();
      // Runs after the close, so the handler already finds IsOpen() false.
      if (m_failed) m_failed();
    }
  });
}

CVelComPort::~CVelComPort() { Close(); }

QString CVelComPort::DevicePath(const QString& name) {
  return name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
}

QStringList CVelComPort::EnumPorts() {
  QStringList names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) names << info.portName();
  return names;
}

// Writes win32Error on OpenFailed alone; SetupFailed leaves it untouched and the port closed.
CVelComPort::OpenResult CVelComPort::Open(const QString& name, int baud, DWORD* win32Error) {
  Close();
  m_port->setPortName(DevicePath(name));
  if (!m_port->open(QIODevice::ReadWrite)) {
    if (win32Error) *win32Error = Win32FromPortError(m_port->error());
    return OpenFailed;
  }
  const bool lineSet = m_port->setBaudRate(baud) && m_port->setDataBits(QSerialPort::Data8) &&
                       m_port->setParity(QSerialPort::NoParity) && m_port->setStopBits(QSerialPort::OneStop) &&
                       m_port->setFlowControl(QSerialPort::NoFlowControl);
  if (!lineSet) {
    m_port->close();
    return SetupFailed;
  }
  // Best effort: a pseudo-terminal has no modem lines.
  m_port->setDataTerminalReady(false);
  m_port->setRequestToSend(false);
  // Drops any error left by the two modem-line calls, so that a port without those lines still
  // starts with a clean error state.
  m_port->clearError();
  return Opened;
}

void CVelComPort::Close() {
  if (m_port && m_port->isOpen()) m_port->close();
}

bool CVelComPort::IsOpen() const { return m_port->isOpen(); }

void CVelComPort::Purge() {
  if (m_port->isOpen()) m_port->clear(QSerialPort::AllDirections);
}

long long CVelComPort::BytesWaiting() const { return m_port->isOpen() ? m_port->bytesAvailable() : 0; }

long long CVelComPort::Read(void* buffer, long long max) {
  if (!m_port->isOpen()) return -1;
  return m_port->read(static_cast<char*>(buffer), max);
}

bool CVelComPort::Write(const void* data, long long count) {
  if (!m_port->isOpen()) return false;
  // True means that the port's buffer took all the bytes, not that they have left the line: flush
  // sends what it can without blocking.
  if (m_port->write(static_cast<const char*>(data), count) != count) return false;
  m_port->flush();
  return true;
}

void CVelComPort::SetReadyRead(std::function<void()> handler) { m_readyRead = std::move(handler); }

void CVelComPort::SetFailed(std::function<void()> handler) { m_failed = std::move(handler); }
