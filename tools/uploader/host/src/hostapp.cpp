/*
 * Shows the upload window first and then acts on a parameter block, if the command line names one.
 * The block's values end up in HostParams, from which the image is opened and, when asked for,
 * uploaded. Without a usable block the window just waits for the user.
 */
#include "hostapp.h"

#include <QApplication>

#include "modelcore/ipc/paramblock.h"
#include "uploadhost.h"

bool ReadHostParams(const QString& blockName, HostParams* out) {
  CVelObjPtr<IProjParamReader> block;
  if (FAILED(CreateParamReaderObject(blockName, &block))) return false;
  block->SignalDone();
  QString autoStart;
  // A missing target still counts as a read block; the empty path makes StartFromParams do
  // nothing.
  if (FAILED(block->GetString(QStringLiteral("Target"), &out->target))) out->target.clear();
  out->autoStart = SUCCEEDED(block->GetString(QStringLiteral("Auto"), &autoStart)) && autoStart == u"Y";
  return true;
}

void StartFromParams(CUploadHost& host, const HostParams& params) {
  if (!params.target.isEmpty() && host.OpenImage(params.target) && params.autoStart) host.StartUpload();
}

int CHostApp::Run(const QStringList& arguments) {
  CUploadHost host(QCoreApplication::applicationDirPath());
  // Message boxes carry the window's title.
  QCoreApplication::setApplicationName(host.Window().windowTitle());
  host.Window().show();
  HostParams params;
  if (arguments.size() == 2 && ReadHostParams(arguments[1], &params)) StartFromParams(host, params);
  return QApplication::exec();
}
