// portwatch: the serial command assistant, playing the host's side of the
// display module's register protocol.
#include <QApplication>

#include "platform/qttranslation.h"

#include "app.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  InstallQtTranslation();
  CApp app;
  app.Run();
  return 0;
}
