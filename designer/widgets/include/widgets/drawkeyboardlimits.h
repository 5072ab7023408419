// The limits box of an on-screen keyboard (type 3, tag "KbLimits"): shows the
// allowed range of the register being edited, and on the module the pinyin
// typed so far. In the designer its text is only a sample. Made with each
// keyboard; a keyboard holds one.
#pragma once

#include "widgets/drawtextbase.h"

class CDrawKeyboardLimits : public CDrawTextBase {
 public:
  CDrawKeyboardLimits(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // Background and text; "<数值限制提示框，输入测试文本查看效果>" over an
  // empty text that could be drawn.
  void Draw(CDrawCtx& ctx) override;
};
