// Test helper: publishes a parameter block with the items given on the command
// line, prints its name, and holds it until standard input ends or gives a line,
// or SIGTERM, SIGINT or SIGHUP arrives; either way it removes what it made.
//
//   paramblock_publish [--channel] NAME=TYPE:VALUE...
//
// TYPE is one of int8 int16 int32 int64 intptr uint8 uint16 uint32 uint64 uintptr
// float double stra (ANSI text) str (UTF-16 text) bin (hexadecimal bytes). While it
// holds, the block is /dev/shm/<name> and its completion event /dev/shm/sem.PARAM_SYNC_...
// --channel also makes a build-message channel as the designer does, puts its name
// under "Xchg" and prints it on a second line: with "Module" and "Project" items,
// builder can then be started by hand on the block.
#include <cstdio>
#include <cstring>
#include <string>

#include <QByteArray>

#include "modelcore/ipc/buildmsg.h"
#include "modelcore/ipc/paramblock.h"
#include "platform/numparse.h"
#include "stopsignals.h"

namespace {

HRESULT PutItem(IProjParamWriter* w, const QString& name, const std::string& type, const std::string& text) {
  int64_t i = 0;
  uint64_t u = 0;
  const bool isInt = NumParse::ParseInt64(text, i);
  const bool isUInt = NumParse::ParseUInt64(text, u);
  auto inRange = [&](int64_t lo, int64_t hi) { return isInt && i >= lo && i <= hi; };
  if (type == "int8" && inRange(-128, 127)) return w->PutInt8(name, static_cast<signed char>(i));
  if (type == "int16" && inRange(-32768, 32767)) return w->PutInt16(name, static_cast<SHORT>(i));
  if (type == "int32" && inRange(INT32_MIN, INT32_MAX)) return w->PutInt32(name, static_cast<INT>(i));
  if (type == "int64" && isInt) return w->PutInt64(name, i);
  if (type == "intptr" && isInt) return w->PutIntPtr(name, static_cast<INT_PTR>(i));
  if (type == "uint8" && isUInt && u <= 0xFF) return w->PutUInt8(name, static_cast<BYTE>(u));
  if (type == "uint16" && isUInt && u <= 0xFFFF) return w->PutUInt16(name, static_cast<WORD>(u));
  if (type == "uint32" && isUInt && u <= 0xFFFFFFFFu) return w->PutUInt32(name, static_cast<UINT>(u));
  if (type == "uint64" && isUInt) return w->PutUInt64(name, u);
  if (type == "uintptr" && isUInt) return w->PutUIntPtr(name, static_cast<UINT_PTR>(u));
  float f = 0;
  double d = 0;
  if (type == "float" && NumParse::ParseFloat(text, f)) return w->PutFloat(name, f);
  if (type == "double" && NumParse::ParseDouble(text, d)) return w->PutDouble(name, d);
  if (type == "stra") return w->PutStringA(name, text.c_str());
  if (type == "str") return w->PutString(name, QString::fromStdString(text));
  if (type == "bin") {
    const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(text));
    if (bytes.size() * 2 == static_cast<qsizetype>(text.size()))
      return w->PutBinary(name, bytes.constData(), static_cast<UINT>(bytes.size()));
  }
  return E_INVALIDARG;
}

}  // namespace

int main(int argc, char** argv) {
  const CStopSignals stop;  // before anything is made
  const bool withChannel = argc > 1 && std::strcmp(argv[1], "--channel") == 0;
  const int first = withChannel ? 2 : 1;
  if (argc <= first) {
    std::fprintf(stderr, "usage: %s [--channel] NAME=TYPE:VALUE...\n", argv[0]);
    return 2;
  }
  CVelObjPtr<IProjParamWriter> writer;
  if (FAILED(CreateParamWriterObject(&writer))) return 1;
  for (int i = first; i < argc; ++i) {
    const std::string item = argv[i];
    const size_t eq = item.find('=');
    const size_t colon = eq == std::string::npos ? eq : item.find(':', eq);
    if (colon == std::string::npos || PutItem(writer.get(), QString::fromStdString(item.substr(0, eq)),
                                              item.substr(eq + 1, colon - eq - 1), item.substr(colon + 1)) != S_OK) {
      std::fprintf(stderr, "bad item: %s\n", argv[i]);
      return 2;
    }
  }
  CVelObjPtr<IProjBuildMsg> channel;
  const QString channelName = withChannel ? NewBuildChannelName() : QString();
  if (withChannel && (FAILED(CreateBuildMsgObject(TRUE, channelName, 3072, &channel)) ||
                      FAILED(writer->PutString(QStringLiteral("Xchg"), channelName)))) {
    std::fprintf(stderr, "making the channel failed\n");
    return 1;
  }
  const HRESULT hr = writer->Publish(TRUE);
  if (FAILED(hr)) {
    std::fprintf(stderr, "publish failed: %08X\n", static_cast<unsigned>(hr));
    return 1;
  }
  std::printf("%s\n", writer->GetName().toUtf8().constData());
  if (withChannel) std::printf("%s\n", channelName.toUtf8().constData());
  std::fflush(stdout);
  const int sig = stop.WaitForLine();
  return sig ? 128 + sig : 0;
}
