// portwatch's settings, under "Panelwright Portwatch\Settings" of the program
// key: read at start-up, written when the main dialog closes. A value that
// cannot be read takes its default.
#pragma once

#include <QString>

struct CPwSettings {
  // The program's key under "V3.1"; also its name in message boxes.
  static QString ProgramKey();

  QString port = QStringLiteral("COM1");
  int baud = 115200;  // 0: none selected
  int hdr = 0x5AA5;   // H1 is the low byte, H2 the high byte
  bool crc = false;
  bool littleEndian = false;
  bool regAddrHexMode = true;

  static CPwSettings Load();
  void Save() const;
};
