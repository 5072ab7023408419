// builder: the console program that runs one compilation for the designer. Its
// one argument is the name of the parameter block the designer wrote.
#include <QByteArray>
#include <QFileInfo>
#include <QGuiApplication>

#include "builder.h"
#include "builderstrings.h"

int main(int argc, char** argv) {
  if (argc != 2) return -1;
  // The compiler draws widget pictures with QPainter; no display is involved.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  const QGuiApplication app(qtArgc, qtArgv);
  SetProgramStringTable(&kBuilderStrings);
  const QString blockName = QString::fromLocal8Bit(argv[1]);
  CBuilder builder(QCoreApplication::applicationDirPath());
  return builder.Run(blockName);
}
