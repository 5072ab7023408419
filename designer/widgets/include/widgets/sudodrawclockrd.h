// The undo record of the clock's picture.
#pragma once

#include <QString>

#include "document/sudord.h"

class CDrawClock;

namespace sudo {

class DrawClockRd : public SudoRd {
 public:
  DrawClockRd(CDrawClock* obj, const QString& picture) : m_obj(obj), m_picture(picture) {}

  void apply() override;

 private:
  CDrawClock* m_obj;
  QString m_picture;
};

}  // namespace sudo
