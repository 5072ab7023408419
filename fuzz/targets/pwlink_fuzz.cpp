// portwatch's side of the serial link: its receive path and its command builders.
// Three parts: the settings (bit 0 of the first byte little-endian order, bit 1
// the CRC; the next two bytes the header), the bytes received, and one command as
// a page hands it on (its first byte chooses the builder; then lines with the
// address, the second field and the data as the user typed them).
// The received bytes arrive in pieces of changing size and are framed as the
// worker frames them; the log must show every byte once, in order, each frame
// whole. A built command, received by a link with the same settings, must come
// back as one frame of the same bytes.
#include <cstdlib>

#include "cmdconv.h"
#include "commlink.h"
#include "fuzzsupport.h"
#include "logmgr.h"
#include "logwnd.h"
#include "modelcore/device/framer.h"
#include "uilib/wuxutil.h"
#include "widgetapp.h"

namespace {

struct Portwatch {
  Portwatch() {
    logMgr.SetWindow(&log);
    link.SetLogMgr(&logMgr);
  }
  CLogWnd log;
  CLogMgr logMgr;
  CCommLink link;
};

Portwatch* g_pw;

[[noreturn]] void Fail(const char* what, const QString& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.toUtf8().constData());
  std::abort();
}

QString Hex(const BYTE* bytes, int count) { return CWuxUtil::ConvertByteToHexString(bytes, count); }

// Bytes that the framer may drop unlogged before a lone header byte.
bool DroppedRun(const QByteArray& run, char h1) { return !run.contains(h1); }

// Appends the bytes in pieces of 1 to 13 bytes, framing after each as the worker
// does; the log lines are checked against what went in: every byte shows once, in
// order, except runs dropped unlogged because a lone header byte followed them.
// Such a run holds no header byte (the framer drops only what precedes the first
// one), so a frame, which begins with one, is never part of it.
void Receive(CCommLink& link, CLogWnd& log, const QByteArray& rx) {
  const auto* bytes = reinterpret_cast<const BYTE*>(rx.constData());
  int offset = 0;
  for (int piece = 1; offset < rx.size(); piece = piece % 13 + 1) {
    const int n = std::min<int>(piece, static_cast<int>(rx.size()) - offset);
    if (link.AppendRx(bytes + offset, n) != n) Fail("the receive buffer refused bytes", QString::number(offset));
    offset += n;
    while (link.ParseRx()) {
    }
  }
  const int consumed = static_cast<int>(rx.size()) - link.GetRxCount();
  const QByteArray gone = rx.left(consumed);
  const char h1 = static_cast<char>(link.GetH1());
  int at = 0;
  for (int i = 0; i < log.GetLineCount(); ++i) {
    const QString text = log.GetLineText(i);
    const QByteArray line = QByteArray::fromHex(text.toLatin1());
    if (log.GetLineKind(i) == LOG_KIND_RX &&
        (line.size() < 4 || static_cast<BYTE>(line[0]) != link.GetH1() || static_cast<BYTE>(line[1]) != link.GetH2() ||
         link.GetComm().Peer2CPU16U(reinterpret_cast<const BYTE*>(line.constData()) + 2) + 4 != line.size()))
      Fail("a logged frame is not one", text);
    // A line after a dropped run begins with the header byte that ended the run.
    const int found = static_cast<int>(gone.indexOf(line, at));
    if (line.isEmpty() || found < 0 || (found > at && (line[0] != h1 || !DroppedRun(gone.mid(at, found - at), h1))))
      Fail("the log does not show what was received", Hex(bytes, consumed));
    at = found + static_cast<int>(line.size());
  }
  if (at < consumed && (consumed == rx.size() || rx[consumed] != h1 || !DroppedRun(gone.mid(at), h1)))
    Fail("received bytes went missing from the log", Hex(bytes, consumed));
}

// The command of the third part, built as its page builds it; empty when the
// page would refuse the fields.
void Build(CCommLink& link, const QByteArray& part) {
  link.ClearCommand();
  if (part.isEmpty()) return;
  const QList<QByteArray> lines = part.mid(1).split('\n');
  const auto field = [&](int i) { return i < lines.size() ? QString::fromUtf8(lines[i]) : QString(); };
  const bool hex = part[0] & 0x10;
  CmdConv::RefreshAddress(field(0), hex);
  const std::optional<WORD> address = CmdConv::ParseAddress(field(0), hex);
  std::vector<BYTE> data;
  switch (part[0] & 0x07) {
    case 0:
      if (address && CmdConv::HexToBytes(field(2), data)) link.BuildWriteReg(*address, data.data(), static_cast<int>(data.size()));
      break;
    case 1:
      if (address && CmdConv::TextToBytes(field(2), data)) link.BuildWriteRegs(*address, data.data(), static_cast<int>(data.size()));
      break;
    case 2:
      if (address) link.BuildReadReg(*address);
      break;
    case 3:
      if (const std::optional<BYTE> count = CmdConv::ParseCount(field(1)); address && count) link.BuildReadRegs(*address, *count);
      break;
    case 4:
      if (const std::optional<WORD> to = CmdConv::ParseAddress(field(1), hex); address && to) link.BuildCopyReg(*address, *to);
      break;
    case 5:
    case 6:
      if (const std::optional<BYTE> mask = CmdConv::ParseCount(field(1)); mask && CmdConv::HexToBytes(field(2), data))
        link.BuildTrendChartData(*mask, data.data(), static_cast<int>(data.size()), (part[0] & 0x07) == 5 ? 8 : 16);
      break;
    default:
      if (const std::optional<BYTE> mask = CmdConv::ParseCount(field(1))) {
        const std::vector<BYTE> frame = link.MakeTrendChartClear(*mask);
        link.SetCommand(frame.data(), static_cast<int>(frame.size()));
      }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnsureWidgetApp();
  g_pw = new Portwatch;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The log's scroll area answers each change of its range through a posted call;
  // with no event loop running they would pile up from input to input.
  QCoreApplication::sendPostedEvents();
  const std::vector<QByteArray> parts = fuzz::Parts(data, size, 3);
  const QByteArray& settings = parts[0];
  CCommLink& link = g_pw->link;
  link.SetByteOrder(!settings.isEmpty() && (settings[0] & 1));
  link.SetCrcLength(!settings.isEmpty() && (settings[0] & 2) ? 2 : 0);
  link.SetHeader(settings.size() > 1 ? static_cast<BYTE>(settings[1]) : 0xA5,
                 settings.size() > 2 ? static_cast<BYTE>(settings[2]) : 0x5A);
  link.ConsumeRx(0, link.GetRxCount());
  g_pw->log.ClearAll();
  Receive(link, g_pw->log, parts[1].left(CCommLink::kRxBuffer));

  Build(link, parts[2]);
  const std::vector<BYTE> command = link.GetCommand();
  if (command.empty() || command.size() > static_cast<size_t>(kProjMaxRxFrame)) return 0;
  link.ConsumeRx(0, link.GetRxCount());
  g_pw->log.ClearAll();
  Receive(link, g_pw->log, QByteArray(reinterpret_cast<const char*>(command.data()), static_cast<qsizetype>(command.size())));
  const QString sent = Hex(command.data(), static_cast<int>(command.size()));
  if (g_pw->log.GetLineCount() != 1 || g_pw->log.GetLineKind(0) != LOG_KIND_RX || link.GetRxCount() != 0)
    Fail("a built command does not come back as one frame", sent);
  return 0;
}
