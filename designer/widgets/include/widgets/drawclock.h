// Clock (type 18, tag "Clock"): the module's date and time in a picture of the
// user's choice. The text is the picture (%-form); the designer shows the time
// now formatted with it in the language of the widget's page. A double-click
// edits the picture as text.
#pragma once

#include "modelcore/core/objbase.h"
#include "modelcore/text/timeformat.h"
#include "widgets/drawtextbase.h"

class CDrawClock : public CDrawTextBase {
 public:
  // The longest formatted preview.
  static constexpr int kPreviewChars = 256;

  CDrawClock(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // Nothing while editing; the placeholder for an empty picture; else the
  // background and the time now.
  void Draw(CDrawCtx& ctx) override;
  // The page's language changing (kind 4) reaches the formatter.
  void OnProjectChange(int kind, int newValue, int oldValue) override;
  // The picture; the formatter follows it.
  void SetText(const QString& picture) override;

  // Appends a picture to the present one (nothing for an empty one).
  void AppendFormat(const QString& picture);
  // Made on first use with the page's language (the project default without
  // a page) and the picture; null when it cannot be made.
  IProjTimeFormat* GetFormatter();
  // The language of the page the clock is on; the project default without one.
  LCID GetLcid() const;
  // The picture applied to the time now.
  QString Preview();

 private:
  void Changed();

  CVelObjPtr<IProjTimeFormat> m_formatter;
};
