// A serial port over QSerialPort: opened, used and closed on one thread (the
// thread that owns the link), which must run an event loop for the callbacks.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/wintypes.h"

class QSerialPort;

class CVelComPort {
 public:
  enum OpenResult {
    Opened,
    OpenFailed,   // the device could not be opened; the error tells why
    SetupFailed,  // opened, but the line could not be set; closed again
  };

  CVelComPort();
  ~CVelComPort();
  CVelComPort(const CVelComPort&) = delete;
  CVelComPort& operator=(const CVelComPort&) = delete;

  // A device path as it is; a bare name gets "/dev/" in front (case kept).
  static QString DevicePath(const QString& name);
  // The names of the serial ports the system has, as Open takes them.
  static QStringList EnumPorts();

  // Opens the port for reading and writing at 8 data bits, no parity, one stop
  // bit, no flow control. DTR and RTS are dropped where the device allows it
  // (pseudo-terminals do not). *win32Error receives the reason of OpenFailed.
  OpenResult Open(const QString& name, int baud, DWORD* win32Error);
  void Close();
  bool IsOpen() const;
  // Drops what waits in both directions.
  void Purge();

  long long BytesWaiting() const;
  // Takes at most max waiting bytes without blocking; the count taken, -1 on error.
  long long Read(void* buffer, long long max);
  // Hands all the bytes to the port, which writes them out as the line drains;
  // false when the port is closed or refuses them.
  bool Write(const void* data, long long count);

  // Called on the port's thread whenever bytes arrive.
  void SetReadyRead(std::function<void()> handler);
  // Called on the port's thread when the device fails (unplugged, hung up, a
  // read or write error), after the port closed itself.
  void SetFailed(std::function<void()> handler);

 private:
  std::unique_ptr<QSerialPort> m_port;
  std::function<void()> m_readyRead;
  std::function<void()> m_failed;
};
