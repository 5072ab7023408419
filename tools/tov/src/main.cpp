// tov: converts a compiled image into a mass-production file. Its only
// argument, when the designer starts it, names a parameter block.
#include <QApplication>

#include "app.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  return CApp().Run(QCoreApplication::arguments());
}
