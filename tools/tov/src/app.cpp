/*
 * Runs the dialog, first filling its source field when the command line names a parameter block.
 * The message table is set before the reporter and the dialog are created. A block that yields no
 * source leaves the fields empty and the dialog still opens.
 */
#include "app.h"

#include <QCoreApplication>

#include "appdlg.h"
#include "modelcore/core/reporter.h"
#include "modelcore/ipc/paramblock.h"
#include "tovstrings.h"

QString ReadSourceFromBlock(const QString& blockName) {
  CVelObjPtr<IProjParamReader> block;
  if (FAILED(CreateParamReaderObject(blockName, &block))) return {};
  block->SignalDone();
  QString source;
  return SUCCEEDED(block->GetString(QStringLiteral("source"), &source)) ? source : QString();
}

int CApp::Run(const QStringList& arguments) {
  QCoreApplication::setOrganizationName(QStringLiteral("QDN"));
  SetProgramStringTable(&kTovStrings);
  CVelObjPtr<IProjReporter> reporter;
  if (FAILED(CreateMsgBoxObject(&reporter))) return 1;
  CAppDlg dialog(nullptr, reporter.get());
  // Message boxes carry the dialog's title.
  QCoreApplication::setApplicationName(dialog.windowTitle());
  // The program's own path comes first, so two entries mean one argument.
  if (arguments.size() == 2) {
    const QString source = ReadSourceFromBlock(arguments[1]);
    if (!source.isEmpty()) dialog.SetSource(source);
  }
  dialog.exec();
  return 0;
}
