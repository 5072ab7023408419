// Registration of a widget kind's persistence class by its type tag, done once
// from a static initializer in the file of the kind.
#pragma once

#include <QString>
#include <memory>

#include "modelcore/project/drawobjpersist.h"

template <class T>
bool RegisterPersistKind(const QString& type) {
  return CDrawObjPersist::RegisterKind(type, [] { return std::unique_ptr<CDrawObjPersist>(new T); });
}
