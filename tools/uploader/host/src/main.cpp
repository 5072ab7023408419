// uploadhost: downloads a compiled image into a display module through the
// upload extension of the image's device model. Its only argument, when the
// designer starts it, names a parameter block.
#include <QApplication>

#include "platform/qttranslation.h"

#include "hostapp.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  InstallQtTranslation();
  return CHostApp().Run(QCoreApplication::arguments());
}
