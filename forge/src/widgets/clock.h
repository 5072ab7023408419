// The clock: a text widget showing the module's date and time by a picture of
// fields and literal text, with the day and month names of its page's locale.
#pragma once

#include <QByteArray>
#include <QString>

#include "modelcore/text/timeformat.h"
#include "widgets/texts.h"

namespace ProjBuild {

class CDrawClock final : public CDrawTextBase {
 public:
  CDrawClock();
  void Load(const CVelXmlNode& item) override;
  BOOL Check() override;
  // The picture's items and literal text, and the locale's names table (stored
  // once for all clocks of one table).
  void Emit(CMainPack& pack) override;
  void Link(CMainPack& pack) override;
  void DrawLook(CRenderGraphics& g, int frame, BOOL isSubject) override;

 private:
  void EmitItems(CMainPack& pack, IProjTimeFormat& format, UINT codePage, PRJ_CLOCK& detail);
  void EmitNames(CMainPack& pack, IProjTimeFormat& format, UINT codePage, PRJ_CLOCK& detail);

  QString m_strPicture;
};

}  // namespace ProjBuild
