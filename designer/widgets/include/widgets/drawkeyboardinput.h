// The input box of an on-screen keyboard (type 2, tag "KbInput"): shows what
// the module's user types. In the designer its text is only a sample. Made with
// each keyboard; a keyboard holds one.
#pragma once

#include "widgets/drawtextbase.h"

class CDrawKeyboardInput : public CDrawTextBase {
 public:
  CDrawKeyboardInput(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // Background and text; "<数值输入框，输入测试文本查看效果>" over an empty
  // text that could be drawn.
  void Draw(CDrawCtx& ctx) override;
};
