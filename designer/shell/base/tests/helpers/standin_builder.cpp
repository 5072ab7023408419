// Stands in for builder in the compile task's tests. It opens the block and the
// channel as builder does and then behaves as its "Module" value says:
//   "write:N"     signals, writes N messages at once and ends;
//   "nosignal:N"  never signals, writes N messages and ends;
//   "echo"        signals and writes the channel's name and the project path;
//   "waitcancel"  signals, writes one message, waits for the cancel flag and then
//                 for the designer to drop the block, and ends;
//   "crash"       signals, writes one message and is killed by SIGKILL.
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>

#include "modelcore/ipc/buildmsg.h"
#include "modelcore/ipc/paramblock.h"

namespace {

void Write(IProjBuildMsg* channel, const QString& text) { channel->Write(text, IProjBuildMsg::kWriteWithNul); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return -1;
  CVelObjPtr<IProjParamReader> block;
  if (FAILED(CreateParamReaderObject(QString::fromLocal8Bit(argv[1]), &block))) return -1;
  QString channelName, module;
  block->GetString(QStringLiteral("Xchg"), &channelName);
  block->GetString(QStringLiteral("Module"), &module);
  CVelObjPtr<IProjBuildMsg> channel;
  if (FAILED(CreateBuildMsgObject(FALSE, channelName, 0, &channel))) return -1;
  const QString mode = module.section(QLatin1Char(':'), 0, 0);
  const int count = module.section(QLatin1Char(':'), 1, 1).toInt();
  if (mode != QLatin1String("nosignal")) block->SignalDone();
  if (mode == QLatin1String("write") || mode == QLatin1String("nosignal")) {
    for (int i = 0; i < count; ++i) Write(channel.get(), QStringLiteral("[i] message %1\r\n").arg(i));
  } else if (mode == QLatin1String("waitcancel")) {
    Write(channel.get(), QStringLiteral("[i] waiting\r\n"));
    const timespec pause{0, 5 * 1000 * 1000};
    while (!channel->IsCancelled()) nanosleep(&pause, nullptr);
    // Ending only once the designer has closed the task keeps its reader from
    // seeing this process end before it sees the cancel flag.
    const QByteArray blockFile = "/dev/shm/" + QByteArray(argv[1]);
    for (int i = 0; i < 6000 && access(blockFile.constData(), F_OK) == 0; ++i) nanosleep(&pause, nullptr);
  } else if (mode == QLatin1String("echo")) {
    QString project;
    block->GetString(QStringLiteral("Project"), &project);
    Write(channel.get(), channelName + QStringLiteral("\r\n"));
    Write(channel.get(), project + QStringLiteral("\r\n"));
  } else if (mode == QLatin1String("crash")) {
    Write(channel.get(), QStringLiteral("[x] about to fail\r\n"));
    raise(SIGKILL);
  }
  return 0;
}
