// tov: converts a compiled image into a mass-production file. Its only
// argument, when the designer starts it, names a parameter block.
#include <QApplication>

#include "platform/qttranslation.h"

#include "app.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  InstallQtTranslation();
  return CApp().Run(QCoreApplication::arguments());
}
