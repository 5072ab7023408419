#include "widgets/sudodrawimagestcrd.h"

#include <QFileInfo>

#include "widgets/drawimagestc.h"

namespace sudo {

namespace {

// The canonical form of an existing file, else the path as written.
QString Canonical(const QString& path) {
  if (path.isEmpty()) return path;
  const QString canonical = QFileInfo(path).canonicalFilePath();
  return canonical.isEmpty() ? path : canonical;
}

}  // namespace

DrawImageStcRd::DrawImageStcRd(CDrawImageStc* obj, const QString& path) : m_obj(obj), m_path(path) {}

void DrawImageStcRd::apply() {
  if (Canonical(m_obj->GetImagePath()) == Canonical(m_path)) return;
  m_obj->SetImage(m_path);
}

}  // namespace sudo
