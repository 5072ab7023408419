// The canvas (type 27, tag "Canvas"): a rectangle the module draws into at run
// time. The designer keeps only its variable address, which the compiler hands
// to the module, and shows a placeholder.
#pragma once

#include "document/drawobj.h"

enum : UINT { CANVAS_CHANGED_ADDR = 64 };

class CDrawCanvas : public CDrawObj {
 public:
  static constexpr UINT kMaxAddr = 0x20000;

  CDrawCanvas(int x, int y);

  void Load(const CVelXmlNode& item) override;
  void Save(CVelXmlNode& item) override;
  // Always the placeholder "<画板控件>".
  void Draw(CDrawCtx& ctx) override;

  // FALSE for an address above 0x20000; TRUE (and nothing done) when unchanged.
  BOOL SetAddr(UINT addr);
  UINT GetAddr() const { return m_nAddr; }

 private:
  UINT m_nAddr = 0;  // a loaded value is kept as stored, even above the range
};
