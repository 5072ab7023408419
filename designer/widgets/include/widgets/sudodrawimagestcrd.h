// The undo record of a static image: the full path of its image (empty: none).
// Applying it gives the widget that file unless the held image already comes
// from that exact path (canonical paths compared exactly: a name that differs
// only in letter case is another file).
#pragma once

#include <QString>

#include "document/sudord.h"

class CDrawImageStc;

namespace sudo {

class DrawImageStcRd : public SudoRd {
 public:
  DrawImageStcRd(CDrawImageStc* obj, const QString& path);
  void apply() override;

 private:
  CDrawImageStc* m_obj;
  QString m_path;
};

}  // namespace sudo
