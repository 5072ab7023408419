// The context of one open operation: what the project file's reading left
// (document, project-file object, device model) and the message of the step
// that failed. An empty message after a failed open means the user cancelled.
#pragma once

#include <QString>

#include "modelcore/core/objbase.h"
#include "modelcore/project/devlib.h"
#include "modelcore/project/projpersist.h"
#include "platform/strformat.h"
#include "platform/velxml.h"

struct CProjLoadCtx {
  explicit CProjLoadCtx(const QString& path) : m_strPath(path) {}

  // Declaration order is destruction order reversed: the message goes first,
  // then the project-file object (it lets go of the project element), the path,
  // the device model and last the document.
  CVelXmlDoc m_doc;
  CVelObjPtr<IProjDev> m_pDev;  // the model the file's "Target" names
  QString m_strPath;
  CProjPersist m_persist;
  CVelStrFormat m_msg;
};
