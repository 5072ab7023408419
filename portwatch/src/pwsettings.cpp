/*
 * Loads and saves the port, baud rate, header and three switches as one settings group. Load
 * starts from the built-in defaults and replaces the values it can read; Save writes them all, the
 * switches as 0 or 1.
 */
#include "pwsettings.h"

#include "platform/settings.h"

namespace {

const QString kPort = QStringLiteral("Port");
const QString kBaud = QStringLiteral("Baud");
const QString kHdr = QStringLiteral("Hdr");
const QString kCrc = QStringLiteral("CRC");
const QString kLittleEndian = QStringLiteral("LittleEndian");
const QString kHexMode = QStringLiteral("RegAddrHexMode");

int ReadInt(QSettings& s, const QString& key, int fallback) {
  // A missing value, or text such as abc, leaves ok false, and the fallback is returned.
  bool ok = false;
  const int v = s.value(key).toInt(&ok);
  return ok ? v : fallback;
}

}  // namespace

QString CPwSettings::ProgramKey() { return QStringLiteral("Panelwright Portwatch"); }

CPwSettings CPwSettings::Load() {
  const auto s = OpenProjSettings(ProgramKey() + QStringLiteral("\\Settings"));
  // d keeps the defaults that serve as fallbacks, while r collects the result.
  CPwSettings d;
  CPwSettings r;
  if (s->contains(kPort)) r.port = s->value(kPort).toString();
  r.baud = ReadInt(*s, kBaud, d.baud);
  r.hdr = ReadInt(*s, kHdr, d.hdr);
  r.crc = ReadInt(*s, kCrc, d.crc) != 0;
  r.littleEndian = ReadInt(*s, kLittleEndian, d.littleEndian) != 0;
  r.regAddrHexMode = ReadInt(*s, kHexMode, d.regAddrHexMode) != 0;
  return r;
}

void CPwSettings::Save() const {
  const auto s = OpenProjSettings(ProgramKey() + QStringLiteral("\\Settings"));
  s->setValue(kPort, port);
  s->setValue(kBaud, baud);
  s->setValue(kHdr, hdr);
  s->setValue(kCrc, crc ? 1 : 0);
  s->setValue(kLittleEndian, littleEndian ? 1 : 0);
  s->setValue(kHexMode, regAddrHexMode ? 1 : 0);
}
