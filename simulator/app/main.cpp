// The simulator: runs one compiled image on the PC and plays the display
// module's side of the serial register protocol. Started by the designer with
// the name of a parameter block, or by hand without arguments.
#include <QApplication>

#include "platform/qttranslation.h"
#include "simapp/app.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  InstallQtTranslation();
  CApp app;
  if (!app.InitInstance(QApplication::arguments().mid(1))) return 1;
  return QApplication::exec();
}
