// The designer: edits the pages of a display module's project and compiles,
// simulates and uploads them. The command line is not read.
#include <QApplication>

#include "platform/qttranslation.h"
#include "shellbase/app.h"

int main(int argc, char** argv) {
  QApplication qapp(argc, argv);
  InstallQtTranslation();
  const int code = theApp.InitInstance() ? QApplication::exec() : 1;
  theApp.ExitInstance();
  return code;
}
