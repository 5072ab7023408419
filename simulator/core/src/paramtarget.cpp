/*
 * Reads the "target" string of a named parameter block; failing to open or read it gives empty
 * text.
 */
#include "simcore/paramtarget.h"

#include "modelcore/ipc/paramblock.h"

QString ReadTargetFromParamBlock(const QString& name) {
  CVelObjPtr<IProjParamReader> block;
  QString target;
  if (SUCCEEDED(CreateParamReaderObject(name, &block))) {
    block->SignalDone();
    if (FAILED(block->GetString(QStringLiteral("target"), &target))) target.clear();
  }
  return target;
}
