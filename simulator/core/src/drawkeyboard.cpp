/*
 * Implements the two text boxes of an on-screen keyboard: one edits the typed text, the other
 * shows the allowed range or, in pinyin mode, the candidate characters. Both texts live in
 * file-wide buffers, so instances of a class share them. Start and SetRange fill the buffers from
 * a register, and OnKey then changes the typed text or feeds the shared pinyin state. Touching a
 * painted candidate sends it to the input box through AppendText, so touch handling depends on the
 * rectangles left by the last paint.
 */
#include "simcore/drawkeyboard.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "modelcore/graphics/dib.h"
#include "modelcore/interfaces/graph.h"
#include "simcore/fontmgr.h"
#include "simcore/pageobj.h"
#include "simcore/pinyininput.h"
#include "simcore/regobj.h"

namespace {

// GetText and GetRangeText hand out these buffers directly, so a caller sees later edits through
// the same pointer and must copy text it wants to keep.
char g_input[CDrawKeyboardInput::kBufferSize];
char g_range[CDrawKeyboardInput::kBufferSize];

}  // namespace

// ---- CDrawKeyboardInput ----------------------------------------------------------

const char* CDrawKeyboardInput::GetText() { return g_input; }

bool CDrawKeyboardInput::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_detail)) return false;
  CFontObj* font = FontById(m_detail.head.font);
  if (!font) return false;
  IProjCharset* charset = nullptr;
  // A null charset is refused along with a failed call, since OnKey uses m_charset unchecked to
  // find where the last character begins.
  if (FAILED(CreateCharsetObject(font->GetCharset(), &charset)) || !charset) return false;
  m_charset = CVelObjPtr<IProjCharset>::Adopt(charset);
  m_kind = DRAW_KIND_KB_INPUT;
  return LoadCommon(record);
}

// A null register or a failed Format starts with empty text. The last byte is forced to zero so
// that the later strlen calls stay inside the buffer.
void CDrawKeyboardInput::Start(CRegObj* reg, int precision, bool password, bool append) {
  g_input[0] = 0;
  if (reg && reg->Format(g_input, kBufferSize, precision) < 0) g_input[0] = 0;
  g_input[kBufferSize - 1] = 0;
  m_edited = false;
  m_password = password;
  m_append = append;
  Invalidate();
}

void CDrawKeyboardInput::ClearText() {
  g_input[0] = 0;
  m_edited = m_password = m_append = false;
}

// The register's value stays visible until the first edit: with "123" shown, typing 5 gives "5",
// or "1235" when m_append is set. It leaves m_edited alone, so the caller has to set it after its
// change.
void CDrawKeyboardInput::ReplaceOnFirstKey() {
  if (!m_edited && !m_append) g_input[0] = 0;
}

void CDrawKeyboardInput::AppendText(const char* text) {
  ReplaceOnFirstKey();
  const size_t length = std::strlen(g_input), add = std::strlen(text);
  // The extra 1 is the terminator. Text that does not fit is dropped whole, so a two-byte
  // character is never cut in half.
  if (length + add + 1 > kBufferSize) return;
  std::memcpy(g_input + length, text, add + 1);
  m_edited = true;
  Invalidate();
}

bool CDrawKeyboardInput::OnKey(int code) {
  if (code == 8) {
    ReplaceOnFirstKey();
    const size_t length = std::strlen(g_input);
    if (length) {
      // Prev looks for the start of the last character, so a two-byte one is removed in one go. If
      // its answer lies outside the text, a single byte is removed instead.
      const char* last = m_charset->Prev(g_input, g_input + length);
      g_input[last && last >= g_input && last < g_input + length ? last - g_input : length - 1] = 0;
      m_edited = true;
      Invalidate();
    }
    return true;
  }
  // Setting m_edited makes the next key append to the emptied text. With nothing to clear the key
  // still counts as handled.
  if (code == 12) {
    if (g_input[0]) {
      g_input[0] = 0;
      m_edited = true;
      Invalidate();
    }
    return true;
  }
  if (code >= 32 && code <= 126) {
    const char text[2] = {static_cast<char>(code), 0};
    AppendText(text);
    return true;
  }
  // Two-byte characters arrive with the first byte in the low half: 0xA1B0 is appended as 0xB0,
  // then 0xA1.
  if (code >= 256) {
    const char text[3] = {static_cast<char>(code & 0xFF), static_cast<char>((code >> 8) & 0xFF), 0};
    // A zero byte ends the text: only what comes before it is appended.
    AppendText(text);
    return true;
  }
  // Codes below 32 other than 8 and 12, and 127 to 255, are not text and are left to the caller.
  return false;
}

// Masks a copy, so g_input keeps the real text. There is one star per byte, so a two-byte
// character shows as two.
std::string CDrawKeyboardInput::ShownText() const {
  std::string text(g_input);
  if (m_password) text.assign(text.size(), '*');
  return text;
}

void CDrawKeyboardInput::Paint(IProjGraph* graph, const RECT&) {
  if (IsRectEmpty(m_rect)) return;
  const std::string text = ShownText();
  DrawBackground(graph, m_rect, m_detail.head, true);
  DrawText(graph, m_rect, m_detail.head, text.data(), static_cast<int>(text.size()), true, true);
}

// ---- CDrawKeyboardLimits ---------------------------------------------------------

const char* CDrawKeyboardLimits::GetRangeText() { return g_range; }

bool CDrawKeyboardLimits::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_detail) || !FontById(m_detail.head.font)) return false;
  m_kind = DRAW_KIND_KB_LIMITS;
  return LoadCommon(record);
}

// A string register gets only a maximum, such as "MAX 20", others both limits, such as "MIN 0, MAX
// 100". A limit that cannot be formatted is left blank, and snprintf cuts a long result to the
// buffer.
void CDrawKeyboardLimits::SetRange(CRegObj* reg, int precision) {
  g_range[0] = 0;
  if (reg) {
    char max[CRegObj::kMaxNumberText] = {}, min[CRegObj::kMaxNumberText] = {};
    if (reg->FormatMax(max, sizeof max, precision) < 0) max[0] = 0;
    if (reg->Type() == PRJ_REG_TYPE_STR) {
      std::snprintf(g_range, sizeof g_range, "MAX %s", max);
    } else {
      if (reg->FormatMin(min, sizeof min, precision) < 0) min[0] = 0;
      std::snprintf(g_range, sizeof g_range, "MIN %s, MAX %s", min, max);
    }
  }
  Invalidate();
}

void CDrawKeyboardLimits::Paint(IProjGraph* graph, const RECT&) {
  if (IsRectEmpty(m_rect)) return;
  DrawBackground(graph, m_rect, m_detail.head, true);
  if (m_pinyin)
    PaintCandidates(graph);
  else
    DrawText(graph, m_rect, m_detail.head, g_range, static_cast<int>(std::strlen(g_range)), true, true);
}

// Emptying the rectangles also stops touches from matching the old layout until PaintCandidates
// builds a new one.
void CDrawKeyboardLimits::ResetPaging() {
  m_first = 0;
  m_left = m_right = m_row = RECT{};
}

// The letters are shared state, so a real switch in either direction drops them; repeating the
// current mode returns early and keeps them.
void CDrawKeyboardLimits::SetPinyin(bool on) {
  if (on == m_pinyin) return;
  m_pinyin = on;
  CPinyinInput::Shared().Clear();
  ResetPaging();
  m_cell = m_visible = 0;
  Invalidate();
}

bool CDrawKeyboardLimits::OnKey(int code) {
  if (!m_pinyin) return false;
  // A key can change the candidate list, and an old m_first could lie beyond the end of the new
  // one.
  ResetPaging();
  if (!CPinyinInput::Shared().HandleKey(code)) return false;
  Invalidate();
  return true;
}

// Does not call the base method, so touching a candidate leaves the page's focus as it is. The
// page kind is checked first because the cast to CKeyboardObj below relies on it.
void CDrawKeyboardLimits::OnTouchDown(int x, int y) {
  if (!m_pinyin || !m_page || m_page->GetKind() != PAGE_KIND_KEYBOARD) return;
  const auto inside = [x, y](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; };
  CPinyinInput& pinyin = CPinyinInput::Shared();
  if (inside(m_row) && m_cell > 0) {
    char text[3];
    // With the row starting at 100, cells of 40 and m_first at 5, a touch at x = 185 gives 85 / 40
    // = 2 and so candidate 7.
    const int index = (x - m_row.left) / m_cell + m_first;
    auto* input = static_cast<CDrawKeyboardInput*>(static_cast<CKeyboardObj*>(m_page)->GetInput());
    if (pinyin.GetCandidate(index, text) && input) input->AppendText(text);
    ResetPaging();
    pinyin.Clear();
  } else if (inside(m_left)) {
    // Paging back stops at the first candidate: from 3 with 4 visible it goes to 0, not -1.
    m_first = std::max(m_first - m_visible, 0);
  } else if (inside(m_right)) {
    m_first = std::min(m_first + m_visible, pinyin.GetCandidateCount() - 1);
  } else {
    return;
  }
  Invalidate();
}

// Lays out the row and draws it in one pass. The touch rectangles are cleared first, so a return
// before they are set leaves nothing to hit.
void CDrawKeyboardLimits::PaintCandidates(IProjGraph* graph) {
  m_left = m_right = m_row = RECT{};
  const PRJ_TEXT_HEAD& style = m_detail.head;
  const RECT box{m_rect.left + style.marginH, m_rect.top + style.marginV, m_rect.right - style.marginH,
                 m_rect.bottom - style.marginV};
  const CPinyinInput& pinyin = CPinyinInput::Shared();
  if (box.right - box.left < 1 || box.bottom - box.top < 1 || !pinyin.GetLetterCount()) return;
  CFontObj* font = FontById(style.font);
  if (!font) return;
  const DWORD color = CProjSpecific::ToSYS_COLOR(style.color);
  graph->TextOutA(font, color, box.left, box.top, pinyin.GetLetters(), pinyin.GetLetterCount());
  const int a = font->GetSbcWidth();
  // The typed letters get six single-byte widths at the left, and candidates start after them. In
  // a narrower box only the letters appear.
  if (a < 1 || box.right - box.left < 6 * a) return;
  const int b = font->GetMbcWidth();
  const int count = pinyin.GetCandidateCount();
  if (b < 1 || count == 0) return;
  m_row = RECT{box.left + 6 * a, box.top, box.right, box.bottom};
  m_cell = 2 * b;
  m_visible = (m_row.right - m_row.left) / m_cell;
  // When not all fit, two cells are given up for the paging arrows. With b = 16 a cell is 32, so a
  // row of 200 holds 6; for 20 candidates it shrinks to 136 and holds 4. An arrow gets a rectangle
  // only if there is something to page to on its side.
  if (m_visible < count) {
    m_row.right -= 2 * m_cell;
    m_visible = std::max(0, (m_row.right - m_row.left) / m_cell);
    if (m_first > 0) m_left = RECT{m_row.right, box.top, m_row.right + m_cell, box.bottom};
    if (m_visible < count - m_first) m_right = RECT{box.right - m_cell, box.top, box.right, box.bottom};
  }
  if (m_visible < 1 || m_row.left >= m_row.right) return;
  graph->SetCharSpacing(0);
  int x = m_row.left;
  for (int i = m_first; i < count && x + m_cell <= m_row.right; ++i, x += m_cell) {
    char text[3];
    const int n = pinyin.GetCandidate(i, text);
    graph->TextOutA(font, color, x + (m_cell - b) / 2, box.top, text, n);
  }
  // The same inset that centres a character in its cell, so the arrow outlines line up with the
  // text.
  const int inset = (m_cell - b) / 2, f = font->GetHeight();
  if (m_left.right > m_left.left) {
    const int l = m_left.left + inset, r = m_left.right - inset, t = m_left.top;
    graph->DrawLine(color, l, t + f / 2, r, t);
    graph->DrawLine(color, r, t, r, t + f);
    graph->DrawLine(color, r, t + f, l, t + f / 2);
  }
  if (m_right.right > m_right.left) {
    const int l = m_right.left + inset, r = m_right.right - inset, t = m_right.top;
    graph->DrawLine(color, l, t, r, t + f / 2);
    graph->DrawLine(color, r, t + f / 2, l, t + f);
    graph->DrawLine(color, l, t + f, l, t);
  }
}
