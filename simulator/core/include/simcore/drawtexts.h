// The text controls of a page (static, register, scrolling text and the clock)
// and the timer that changes a register periodically. Texts are multi-byte
// strings in the code page of their font, drawn from the style at the start of
// their detail records.
#pragma once

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

#include "modelcore/core/objbase.h"
#include "modelcore/text/charset.h"
#include "simcore/drawobj.h"

class CDrawTextBase : public CDrawObj {
 protected:
  // `normal` picks the normal colours and images, otherwise the focused ones.
  void DrawText(IProjGraph* graph, const RECT& rect, const PRJ_TEXT_HEAD& style, const char* text, int length,
                bool wrap, bool normal) const;
  void DrawBackground(IProjGraph* graph, const RECT& rect, const PRJ_TEXT_HEAD& style, bool normal) const;
};

class CDrawTextStc : public CDrawTextBase {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  std::string_view GetText() const { return m_text; }

 private:
  PRJ_TEXT_STC m_detail{};
  std::string_view m_text;  // inside the main data, up to the text's first zero
};

// A register's value as text, editable through a keyboard page or key codes.
// All register texts share one display and one edit buffer: only one of them
// has the focus at a time.
class CDrawTextDyn : public CDrawTextBase {
 public:
  static constexpr int kBufferSize = 1024;

  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  bool IsDirty() override;
  void ClearDirty() override;
  bool CanFocus() override;
  void OnTouchDown(int x, int y) override;
  void OnSetFocus() override;
  void OnKillFocus() override;
  bool OnKey(int code) override;

  // What Paint draws: the formatted value, or the edit buffer while focused;
  // one "*" per byte for a password.
  std::string ShownText();
  static const char* EditBuffer();
  CRegObj* GetReg() const { return m_reg; }

 private:
  int Precision() const { return m_detail.precision == 0xFF ? -1 : m_detail.precision; }
  void FormatInto(char* buffer) const;

  PRJ_TEXT_DYN m_detail{};
  CRegObj* m_reg = nullptr;
  CVelObjPtr<IProjCharset> m_charset;
  bool m_edited = false;
  bool m_accept = true;
};

// A text register's value moving across the box by a step register's value
// every period.
class CDrawTextScrolling : public CDrawTextBase {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  void OnTimer(int id) override;
  void OnPageShown(CPageScreen* screen) override;
  void OnPageHidden() override;

  // The text's position along its direction for a text of `extent` pixels in
  // the inner box [low, high); resets the offset once the text has left the box.
  int64_t Place(int64_t extent, int64_t low, int64_t high);
  int64_t GetOffset() const { return m_offset; }

 private:
  PRJ_TEXT_SCROLL m_detail{};
  CRegObj* m_text = nullptr;
  CRegObj* m_step = nullptr;
  int64_t m_offset = 0;  // kept while hidden
};

// The date and time in the items of a picture, with the locale's names.
class CDrawClock : public CDrawTextBase {
 public:
  static constexpr size_t kMaxText = 255;

  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph* graph, const RECT& clip) override;
  void OnTimer(int id) override;
  void OnPageShown(CPageScreen* screen) override;
  void OnPageHidden() override;

  // The text for a broken-down time (tm_year counted from 1900, tm_mon 0..11).
  std::string Compose(const std::tm& time) const;

 private:
  std::span<const uint8_t> Name(uint32_t index) const;

  PRJ_CLOCK m_detail{};
  bool m_loaded = false;
  CPrjBytes m_main;
  std::span<const uint8_t> m_literals;
};

// Adds a step to a numeric register periodically; draws nothing.
class CDrawTimer1 : public CDrawObj {
 public:
  bool LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) override;
  void Paint(IProjGraph*, const RECT&) override {}
  void OnTimer(int id) override;
  void OnPageShown(CPageScreen* screen) override;
  void OnPageHidden() override;

  int32_t GetFiringsLeft() const { return m_detail.loop; }

 private:
  uint32_t Now() const;

  PRJ_TIMER m_detail{};
  CRegObj* m_reg = nullptr;
};
