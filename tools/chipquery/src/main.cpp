// chipquery: the firmware version query. The designer starts it without arguments.
#include <QApplication>

#include "platform/qttranslation.h"

#include "app.h"

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  InstallQtTranslation();
  return CApp().Run();
}
