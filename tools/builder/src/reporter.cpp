/*
 * Turns formatted messages into prefixed lines on the designer's channel, whose reference it owns.
 * Both report methods leave the formatting to the base class, and Show writes the result. A short
 * write sets a sticky flag; from then on, or after a cancel, IsStopRequested is true and Show
 * drops the text.
 */
#include "reporter.h"

CReporter::~CReporter() { ProjRelease(m_channel); }

void CReporter::SetChannel(IProjBuildMsg* channel) {
  ProjRelease(m_channel);
  m_channel = channel;
}

bool CReporter::IsStopRequested() { return m_stopped || (m_channel && m_channel->IsCancelled()); }

int CReporter::ReportSR(UINT style, const QString& format, HRESULT hr) {
  return format.isNull() ? 0 : CProjTextReporter::ReportSR(style, format, hr);
}

int CReporter::ReportSA(UINT style, const QString& format, std::span<const CFmtArg> args) {
  return format.isNull() ? 0 : CProjTextReporter::ReportSA(style, format, args);
}

QString CReporter::Prefix(UINT style) {
  // Bits outside 0x70 are ignored: style 0x14 still gives 0x10 and "[x]".
  switch (style & 0x70) {
    case 0x10: return QStringLiteral("[x]");
    case 0x20: return QStringLiteral("[?]");
    case 0x30: return QStringLiteral("[!]");
    case 0x40: return QStringLiteral("[i]");
    default: return QString();
  }
}

int CReporter::Show(UINT style, const QString& text) {
  if (!m_channel || IsStopRequested()) return 0;
  const QString line = Prefix(style) + text;
  const UINT count = static_cast<UINT>(line.size()) + 1;  // with the terminating NUL
  // A channel that stayed full, or whose reader is gone, ends the build.
  if (m_channel->Write(line, count) < count) m_stopped = true;
  return 0;
}
