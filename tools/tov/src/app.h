// CApp: tov's application object. It runs the dialog with the message-box
// reporter; started by the designer, it takes the compiled image from the
// parameter block named by its one argument.
#pragma once

#include <QString>
#include <QStringList>

class CApp {
 public:
  // `arguments` as QCoreApplication::arguments() gives them; the exit code.
  int Run(const QStringList& arguments);
};

// Opens the parameter block, tells its writer at once that it was read, and
// answers its "source"; empty when any step fails.
QString ReadSourceFromBlock(const QString& blockName);
