#include "simcore/drawkeyboard.h"

#include <cstdio>
#include <cstring>

#include "simcore/fontmgr.h"
#include "simcore/regobj.h"

namespace {

char g_input[CDrawKeyboardInput::kBufferSize];
char g_range[CDrawKeyboardInput::kBufferSize];

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

}  // namespace

// ---- CDrawKeyboardInput ----------------------------------------------------------

const char* CDrawKeyboardInput::GetText() { return g_input; }

bool CDrawKeyboardInput::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_detail)) return false;
  CFontObj* font = FontById(m_detail.head.font);
  if (!font) return false;
  IProjCharset* charset = nullptr;
  if (FAILED(CreateCharsetObject(font->GetCharset(), &charset)) || !charset) return false;
  m_charset = CVelObjPtr<IProjCharset>::Adopt(charset);
  m_kind = DRAW_KIND_KB_INPUT;
  return LoadCommon(record);
}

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

void CDrawKeyboardInput::ReplaceOnFirstKey() {
  if (!m_edited && !m_append) g_input[0] = 0;
}

void CDrawKeyboardInput::AppendText(const char* text) {
  ReplaceOnFirstKey();
  const size_t length = std::strlen(g_input), add = std::strlen(text);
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
      const char* last = m_charset->Prev(g_input, g_input + length);
      g_input[last && last >= g_input && last < g_input + length ? last - g_input : length - 1] = 0;
      m_edited = true;
      Invalidate();
    }
    return true;
  }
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
  if (code >= 256) {
    const char text[3] = {static_cast<char>(code & 0xFF), static_cast<char>((code >> 8) & 0xFF), 0};
    // A zero byte ends the text: only what comes before it is appended.
    AppendText(text);
    return true;
  }
  return false;
}

std::string CDrawKeyboardInput::ShownText() const {
  std::string text(g_input);
  if (m_password) text.assign(text.size(), '*');
  return text;
}

void CDrawKeyboardInput::Paint(IProjGraph* graph, const RECT&) {
  if (IsEmpty(m_rect)) return;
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

void CDrawKeyboardLimits::SetRange(CRegObj* reg, int precision) {
  g_range[0] = 0;
  if (reg) {
    char max[512] = {}, min[512] = {};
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
  if (IsEmpty(m_rect)) return;
  DrawBackground(graph, m_rect, m_detail.head, true);
  DrawText(graph, m_rect, m_detail.head, g_range, static_cast<int>(std::strlen(g_range)), true, true);
}
