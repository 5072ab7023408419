// The two boxes of a keyboard page: the input box showing the text being typed
// and the limits box showing the target register's range. The input text and
// the range text are one buffer each for all keyboards: one keyboard is open
// at a time.
#pragma once

#include "modelcore/core/objbase.h"
#include "modelcore/text/charset.h"
#include "simcore/drawtexts.h"

class CDrawKeyboardInput : public CDrawTextBase {
 public:
  static constexpr int kBufferSize = 1024;

  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  // 8, 12, 32..126 and codes from 256 on; any other code is not taken.
  bool OnKey(int code) override;

  // The register's value (none without a register) becomes the text.
  void Start(CRegObj* reg, int precision, bool password, bool append);
  void ClearText();
  void AppendText(const char* text);
  bool IsEdited() const { return m_edited; }
  static const char* GetText();
  // The text as drawn: one "*" per byte for a password.
  std::string ShownText() const;

 private:
  // Until the first change the shown value is replaced, unless appending.
  void ReplaceOnFirstKey();

  PRJ_KB_TEXT m_detail{};
  CVelObjPtr<IProjCharset> m_charset;
  bool m_edited = false;
  bool m_password = false;
  bool m_append = false;
};

// In pinyin mode the limits box shows the letters typed and a row of
// candidates to touch, with arrows to page through them.
class CDrawKeyboardLimits : public CDrawTextBase {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  // Only in pinyin mode: the codes the composition takes.
  bool OnKey(int code) override;
  void OnTouchDown(int x, int y) override;

  // "MIN %s, MAX %s", or "MAX %s" (the maximum length) for a text register.
  void SetRange(CRegObj* reg, int precision);
  static const char* GetRangeText();
  // A change of mode empties the composition.
  void SetPinyin(bool on);
  bool IsPinyin() const { return m_pinyin; }

  const RECT& GetRow() const { return m_row; }
  const RECT& GetLeftArrow() const { return m_left; }
  const RECT& GetRightArrow() const { return m_right; }
  int GetFirstVisible() const { return m_first; }

 private:
  void ResetPaging();
  void PaintCandidates(IProjGraph* graph);

  PRJ_KB_TEXT m_detail{};
  bool m_pinyin = false;
  int m_first = 0;
  int m_cell = 0;
  int m_visible = 0;
  RECT m_left{}, m_right{}, m_row{};
};
