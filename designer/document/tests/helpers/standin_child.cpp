// Stands in for the programs the designer starts (simulator, upload host, tov,
// chipquery, portwatch, firmware updater) in the launch tests; the tests link
// it into an install folder under each program's name. It appends one line to
// the file STANDIN_CHILD_LOG names: its own file name, then " name=value" for
// each key of the designer's blocks that its block holds, or " -" when started
// without an argument; then it signals the block.
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "modelcore/ipc/paramblock.h"

int main(int argc, char** argv) {
  QString line = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
  CVelObjPtr<IProjParamReader> block;
  if (argc == 1) {
    line += QStringLiteral(" -");
  } else if (argc != 2 || FAILED(CreateParamReaderObject(QString::fromLocal8Bit(argv[1]), &block))) {
    line += QStringLiteral(" ?");
  } else {
    for (const char* key : {"target", "Target", "Auto", "source"}) {
      QString value;
      if (SUCCEEDED(block->GetString(QString::fromLatin1(key), &value))) {
        line += QStringLiteral(" %1=%2").arg(QString::fromLatin1(key), value);
      }
    }
  }
  QFile log(qEnvironmentVariable("STANDIN_CHILD_LOG"));
  if (log.open(QIODevice::Append)) log.write(line.toUtf8() + '\n');
  log.close();
  if (block) block->SignalDone();
  return 0;
}
