// Static text (type 10, tag "Text"): a fixed text typed by the user, edited in
// place by a double-click. New ones start transparent in the last colour.
#pragma once

#include "widgets/drawtextbase.h"

class CDrawTextStc : public CDrawTextBase {
 public:
  CDrawTextStc(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // Nothing while editing; "<静态文本，双击输入内容>" for an empty text; else
  // background and wrapped text.
  void Draw(CDrawCtx& ctx) override;
};
