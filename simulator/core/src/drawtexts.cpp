/*
 * Implements the controls that show text, and a timer that steps a register. The shared base draws
 * background and text from a style; the static, register and clock controls use both parts, while
 * the scrolling text places and clips its own line. Register text is edited in one buffer common
 * to all such controls: gaining focus fills it, keys change it, and losing focus writes it to the
 * register. Scrolling text, clock and timer run on timers that start when the page is shown and
 * stop when it is hidden.
 */
#include "simcore/drawtexts.h"

#include <algorithm>
#include <cstring>

#include "modelcore/graphics/dib.h"
#include "modelcore/interfaces/graph.h"
#include "simcore/fontmgr.h"
#include "simcore/loadlimits.h"
#include "simcore/pagemgr.h"
#include "simcore/pageobj.h"
#include "simcore/regobj.h"

// ---- CDrawTextBase ---------------------------------------------------------------

void CDrawTextBase::DrawBackground(IProjGraph* graph, const RECT& rect, const PRJ_TEXT_HEAD& style, bool normal) const {
  // Any other background value paints nothing, so what lies behind the control stays visible.
  if (style.background == PRJ_TEXT_BK_COLOR) {
    uint16_t color, active;
    PrjTextBkColors(style, color, active);
    graph->FillRect(CProjSpecific::ToSYS_COLOR(normal ? color : active), &rect);
  } else if (style.background == PRJ_TEXT_BK_IMAGE) {
    DrawImageRef(graph, rect, normal ? style.bk : style.bkActive);
  }
}

void CDrawTextBase::DrawText(IProjGraph* graph, const RECT& rect, const PRJ_TEXT_HEAD& style, const char* text,
                             int length, bool wrap, bool normal) const {
  if (!text || length <= 0) return;
  const RECT box{rect.left + style.marginH, rect.top + style.marginV, rect.right - style.marginH,
                 rect.bottom - style.marginV};
  // Margins can use up the whole control: a width of 20 with marginH 10 makes left equal to right,
  // and nothing is drawn.
  if (box.left >= box.right || box.top >= box.bottom) return;
  CFontObj* font = FontById(style.font);
  if (!font) return;
  const UINT align = style.align == 1 ? kGraphAlignTopCenter : style.align == 2 ? kGraphAlignTopRight : 9;
  // Spacing is set on the graph, not passed with the text, so it is set before each draw in case
  // another control left different values.
  graph->SetLineSpacing(style.lineGap);
  graph->SetCharSpacing(style.charGap);
  graph->DrawTextA(font, align, CProjSpecific::ToSYS_COLOR(normal ? style.color : style.activeColor), &box, text,
                   length, wrap);
}

namespace {

// The bytes of `bytes` before its first zero; empty when there is no zero.
std::string UpToZero(std::span<const uint8_t> bytes) {
  const auto zero = std::find(bytes.begin(), bytes.end(), uint8_t{0});
  if (zero == bytes.end()) return {};
  return std::string(bytes.begin(), zero);
}

}  // namespace

// ---- CDrawTextStc ----------------------------------------------------------------

bool CDrawTextStc::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_detail)) return false;
  std::span<const uint8_t> bytes;
  if (!LoadTextBlock(MainData(runtime), m_detail.text, bytes)) return false;
  // A view up to the text's first zero: texts that several controls share cost nothing per use.
  m_text = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Without a zero, find gives npos and the whole block is kept, unlike UpToZero, which then gives
  // nothing. The view owns no memory, so the bytes behind it must outlive the control.
  m_text = m_text.substr(0, m_text.find('\0'));
  m_kind = DRAW_KIND_TEXT_STC;
  return LoadCommon(record);
}

void CDrawTextStc::Paint(IProjGraph* graph, const RECT&) {
  if (IsRectEmpty(m_rect)) return;
  DrawBackground(graph, m_rect, m_detail.head, true);
  DrawText(graph, m_rect, m_detail.head, m_text.data(), static_cast<int>(m_text.size()), true, true);
}

// ---- CDrawTextDyn ----------------------------------------------------------------

namespace {

// Scratch space for a control without focus. It is shared, so ShownText formats into it and copies
// the result out at once.
char g_display[CDrawTextDyn::kBufferSize];
// The text being edited. It keeps its content between keys and belongs to whichever control has
// the focus.
char g_edit[CDrawTextDyn::kBufferSize];

}  // namespace

const char* CDrawTextDyn::EditBuffer() { return g_edit; }

bool CDrawTextDyn::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_detail)) return false;
  // The font is needed already at load, because its charset decides how far a backspace in OnKey
  // steps back.
  CFontObj* font = FontById(m_detail.head.font);
  if (!font) return false;
  IProjCharset* charset = nullptr;
  if (FAILED(CreateCharsetObject(font->GetCharset(), &charset)) || !charset) return false;
  m_charset = CVelObjPtr<IProjCharset>::Adopt(charset);
  m_reg = RegByIndex(m_detail.reg);
  if (!m_reg) return false;
  m_kind = DRAW_KIND_TEXT_DYN;
  return LoadCommon(record);
}

// The buffer must hold kBufferSize bytes. A failed format leaves an empty text, and the last byte
// is forced to zero so that strlen on the buffer stays inside it.
void CDrawTextDyn::FormatInto(char* buffer) const {
  buffer[0] = 0;
  if (m_reg->Format(buffer, kBufferSize, Precision()) < 0) buffer[0] = 0;
  buffer[kBufferSize - 1] = 0;
}

std::string CDrawTextDyn::ShownText() {
  const char* text = g_display;
  if (GetFocus() == this) {
    // With focus, the edit buffer is refilled only when the register has changed. Formatting on
    // each paint would wipe out what the user has typed so far.
    if (m_reg->IsChanged()) FormatInto(g_edit);
    text = g_edit;
  } else {
    FormatInto(g_display);
  }
  std::string shown(text);
  // One star stands for one byte, so a two-byte character shows as two stars.
  if (m_detail.password) std::fill(shown.begin(), shown.end(), '*');
  return shown;
}

void CDrawTextDyn::Paint(IProjGraph* graph, const RECT&) {
  if (IsRectEmpty(m_rect)) return;
  const bool normal = GetFocus() != this;
  const std::string text = ShownText();
  DrawBackground(graph, m_rect, m_detail.head, normal);
  DrawText(graph, m_rect, m_detail.head, text.data(), static_cast<int>(text.size()), true, normal);
}

bool CDrawTextDyn::IsDirty() { return m_reg && m_reg->IsChanged(); }

void CDrawTextDyn::ClearDirty() {
  if (m_reg) m_reg->ClearChanged();
}

bool CDrawTextDyn::CanFocus() { return !m_noFocus && m_detail.input != kPrjInputHostOnly; }

void CDrawTextDyn::OnTouchDown(int, int) {
  TakeFocus();
  // Values up to 0xFFFD are the index of a keyboard page. Above that, or when the index finds no
  // page, the touch only gives the control the focus.
  if (m_detail.input > 0xFFFD || !m_page) return;
  CPageMgr& pages = m_page->GetManager();
  CPageObj* keyboard = pages.GetAll().GetAt(m_detail.input);
  if (!keyboard) return;
  KeyboardRequest request;
  request.password = m_detail.password;
  request.append = (m_detail.flags & kPrjTextAppendMode) != 0;
  request.precision = Precision();
  request.address = m_reg->Address();
  pages.RequestKeyboard(keyboard, request);
}

// Starts an edit from the register's current text. m_edited is cleared so that leaving without a
// key press writes nothing.
void CDrawTextDyn::OnSetFocus() {
  m_edited = false;
  m_accept = true;
  FormatInto(g_edit);
  Invalidate(true);
}

void CDrawTextDyn::OnKillFocus() {
  if (m_accept) {
    // An untouched text is not written back, as it may hold fewer digits than the register does.
    if (m_edited && m_detail.input != kPrjInputHostOnly) m_reg->SetFromText(g_edit, TRUE);
    Invalidate();
  }
  m_accept = true;
  m_edited = false;
}

// Each key is reported as handled, even one that changes nothing. Control codes are dealt with
// first; other codes are appended as text.
bool CDrawTextDyn::OnKey(int code) {
  const size_t length = std::strlen(g_edit);
  switch (code) {
    case 8:
      if (length) {
        // Prev finds where the last character begins, so a two-byte character goes as a whole:
        // after one single-byte and one two-byte character the length is 3 and the cut is at 1. If
        // the answer lies outside the text, one byte is dropped instead.
        const char* last = m_charset->Prev(g_edit, g_edit + length);
        const size_t at = last && last >= g_edit && last < g_edit + length ? last - g_edit : length - 1;
        g_edit[at] = 0;
        m_edited = true;
        Invalidate();
      }
      return true;
    case 20: return true;
    case 12:
      g_edit[0] = 0;
      m_edited = true;
      Invalidate();
      return true;
    case 13: DropFocus(); return true;
    case 27:
      // Must be cleared before the focus is dropped, since OnKillFocus reads it to decide whether
      // the edit is stored.
      m_accept = false;
      DropFocus();
      Invalidate();
      m_accept = true;
      m_edited = false;
      return true;
    default: break;
  }
  char bytes[2];
  size_t count = 0;
  // Takes up to two bytes, the low one first, and stops at a zero: 0x41 appends one byte, 0x4241
  // appends 0x41 and then 0x42.
  for (int shift = 0; shift < 16 && count < 2; shift += 8) {
    const char b = static_cast<char>((code >> shift) & 0xFF);
    if (!b) break;
    bytes[count++] = b;
  }
  // A character is added whole or not at all, so a two-byte one is never split. The strict
  // comparison leaves room for the closing zero.
  if (count && length + count < kBufferSize) {
    std::memcpy(g_edit + length, bytes, count);
    g_edit[length + count] = 0;
    m_edited = true;
    Invalidate();
  }
  return true;
}

// ---- CDrawTextScrolling ----------------------------------------------------------

bool CDrawTextScrolling::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  LoadCommon(record);
  if (!ReadDetail(runtime, record, m_detail)) return false;
  m_text = RegByIndex(m_detail.textReg);
  m_step = RegByIndex(m_detail.distanceReg);
  m_kind = DRAW_KIND_TEXT_SCROLLING;
  return m_text && m_step;
}

void CDrawTextScrolling::OnPageShown(CPageScreen*) { StartTimer(1, m_detail.interval); }

void CDrawTextScrolling::OnPageHidden() { StopTimer(1); }

void CDrawTextScrolling::OnTimer(int id) {
  int step;
  // The distance is read from its register on each tick, so the speed can change while the page is
  // shown. A failed read leaves the text where it is.
  if (id != 1 || m_step->GetInt(&step) < 0) return;
  m_offset += step;
  Invalidate();
}

// Gives the start of the text along the scroll axis and prepares the next round once it has left
// the area. With extent 40 in 0 to 100 and direction 0, the text starts at 0; when it reaches 100
// the offset becomes -40, so it comes back in from just before the low edge. With extent 150 it
// starts at -50 and restarts from -150, its end again touching the low edge.
int64_t CDrawTextScrolling::Place(int64_t extent, int64_t low, int64_t high) {
  const int64_t room = high - low;
  const int64_t restart = -std::min(extent, room);
  int64_t at;
  switch (m_detail.direction) {
    case 0:
    case 2:
      at = (extent < room ? low : high - extent) + m_offset;
      // The new offset counts from the next paint on; this one still returns the position outside
      // the area.
      if (at >= high) m_offset = restart;
      return at;
    default:
      at = (extent < room ? high - extent : low) - m_offset;
      if (at + extent <= low) m_offset = restart;
      return at;
  }
}

void CDrawTextScrolling::Paint(IProjGraph* graph, const RECT&) {
  const PRJ_TEXT_HEAD& style = m_detail.head;
  DrawBackground(graph, m_rect, style, true);
  const RECT inner{m_rect.left + style.marginH, m_rect.top + style.marginV, m_rect.right - style.marginH,
                   m_rect.bottom - style.marginV};
  if (IsRectEmpty(inner)) return;
  CFontObj* font = FontById(style.font);
  const char* text = nullptr;
  if (!font || m_text->GetString(&text) < 0 || !text) return;
  const int length = static_cast<int>(std::strlen(text));
  const SIZE extent = graph->GetTextExtentA(font, text, length);
  RECT box = inner;
  // Positions far outside the screen are clamped: the text is drawn clipped anyway.
  const auto clamp = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -0x3FFFFFFF, 0x3FFFFFFF)); };
  // Directions 0 and 1 scroll across, the others up or down. In Place, 0 and 2 move towards larger
  // coordinates and the rest towards smaller ones.
  if (m_detail.direction <= 1) {
    box.left = clamp(Place(extent.cx, inner.left, inner.right));
    box.right = clamp(static_cast<int64_t>(box.left) + extent.cx);
  } else {
    box.top = clamp(Place(extent.cy, inner.top, inner.bottom));
    box.bottom = clamp(static_cast<int64_t>(box.top) + extent.cy);
  }
  RECT saved;
  graph->GetClipBox(&saved);
  // The text may reach beyond the margins, so it is clipped to them, but within the clip already
  // set, which is put back after drawing.
  const RECT clip{std::max(saved.left, inner.left), std::max(saved.top, inner.top), std::min(saved.right, inner.right),
                  std::min(saved.bottom, inner.bottom)};
  if (!IsRectEmpty(clip)) {
    graph->SetClipRect(&clip);
    const UINT align = style.align == 1 ? kGraphAlignTopCenter : style.align == 2 ? kGraphAlignTopRight : 9;
    graph->SetLineSpacing(style.lineGap);
    graph->SetCharSpacing(style.charGap);
    graph->DrawTextA(font, align, CProjSpecific::ToSYS_COLOR(style.color), &box, text, length, FALSE);
    graph->SetClipRect(&saved);
  }
}

// ---- CDrawClock ------------------------------------------------------------------

bool CDrawClock::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  m_loaded = ReadDetail(runtime, record, m_detail);
  if (!m_loaded) return false;
  m_kind = DRAW_KIND_CLOCK;
  LoadCommon(record);
  m_main = MainData(runtime);
  m_literals = {};
  // Unreadable literals do not refuse the clock; its literal items just stay empty.
  if (!LoadBytesBlock(m_main, m_detail.literal, m_literals)) m_literals = {};
  return true;
}

void CDrawClock::OnPageShown(CPageScreen*) { StartTimer(0, 1000); }

void CDrawClock::OnPageHidden() { StopTimer(0); }

void CDrawClock::OnTimer(int) { Invalidate(); }

std::span<const uint8_t> CDrawClock::Name(uint32_t index) const {
  std::span<const uint8_t> name;
  if (!PrjReadClockName(m_main, m_detail.names, index, name)) return {};
  return name;
}

// Builds the text item by item. The low byte of an item chooses the field; for kind 1 the high
// byte is an offset into the literals, so 0x0501 adds the text from offset 5 up to its zero.
std::string CDrawClock::Compose(const std::tm& t) const {
  std::string out;
  const auto number = [&out](int value, bool twoDigits) {
    if (twoDigits && value < 10 && value >= 0) out += '0';
    out += std::to_string(value);
  };
  // Name indexes by use below: 0 and 1 for the half of the day, 2 to 8 and 9 to 15 for weekdays
  // from Sunday, 16 to 27 and 28 to 39 for months from January. A name that cannot be read adds
  // nothing.
  const auto name = [&](uint32_t index) {
    const std::span<const uint8_t> n = Name(index);
    out.append(n.begin(), n.end());
  };
  const int year = t.tm_year + 1900, month = t.tm_mon + 1;
  const int count = std::min<int>(m_detail.count & 0x1F, kPrjClockMaxItems);
  for (int i = 0; i < count && out.size() < kMaxText; ++i) {
    const uint16_t item = m_detail.items[i];
    switch (item & 0xFF) {
      case 1:
        if ((item >> 8) < m_literals.size()) out += UpToZero(m_literals.subspan(item >> 8));
        break;
      case 2:
        // 2007 gives 7 here and 07 in the next case; the year 2000 and earlier add nothing.
        if (year > 2000) number(year - 2000, false);
        break;
      case 3:
        if (year > 2000) number(year - 2000, true);
        break;
      case 4: number(year, false); break;
      case 5:
      case 6: number(month, (item & 0xFF) == 6); break;
      case 7:
        if (month >= 1 && month <= 12) name(month + 27);
        break;
      case 8:
        if (month >= 1 && month <= 12) name(month + 15);
        break;
      case 9:
      case 10: number(t.tm_mday, (item & 0xFF) == 10); break;
      case 11:
        if (t.tm_wday >= 0 && t.tm_wday <= 6) name(t.tm_wday + 9);
        break;
      case 12:
        if (t.tm_wday >= 0 && t.tm_wday <= 6) name(t.tm_wday + 2);
        break;
      case 13:
      // Hours 0 and 12 both show as 12, and 13 shows as 1.
      case 14: number(t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12, (item & 0xFF) == 14); break;
      case 15:
      case 16: number(t.tm_hour, (item & 0xFF) == 16); break;
      case 17:
      case 18: number(t.tm_min, (item & 0xFF) == 18); break;
      case 19:
      case 20: number(t.tm_sec, (item & 0xFF) == 20); break;
      case 21: name(t.tm_hour >= 12 ? 1 : 0); break;
      default: break;
    }
  }
  // The loop checks the length only before an item, so the last one can run past the limit.
  if (out.size() > kMaxText) out.resize(kMaxText);
  return out;
}

void CDrawClock::Paint(IProjGraph* graph, const RECT&) {
  if (!m_loaded || IsRectEmpty(m_rect)) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string text = Compose(local);
  DrawBackground(graph, m_rect, m_detail.head, true);
  DrawText(graph, m_rect, m_detail.head, text.data(), static_cast<int>(text.size()), true, true);
}

// ---- CDrawTimer1 -----------------------------------------------------------------

namespace {

constexpr int32_t kEndless = -1;

}  // namespace

bool CDrawTimer1::LoadRecord(CProjRuntime& runtime, const PRJ_CTRL& record) {
  if (!ReadDetail(runtime, record, m_detail)) return false;
  m_reg = RegByIndex(m_detail.reg);
  if (!m_reg) return false;
  m_kind = DRAW_KIND_TIMER1;
  return LoadCommon(record);
}

uint32_t CDrawTimer1::Now() const { return m_page ? m_page->GetManager().Now() : 0; }

void CDrawTimer1::OnPageShown(CPageScreen*) {
  // OnTimer counts m_detail.loop down in place, so a timer that has used up its rounds does not
  // start again when the page is shown once more.
  if (!(m_detail.flags & kPrjTimerEnabled) || m_detail.loop == 0) return;
  StartTimer(1, m_detail.interval);
  // Counting from the moment of showing makes the first step wait a full interval.
  m_detail.lastTick = Now();
}

void CDrawTimer1::OnPageHidden() { StopTimer(1); }

void CDrawTimer1::OnTimer(int id) {
  if (id != 1) return;
  const uint32_t now = Now();
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32.
  if (now - m_detail.lastTick < m_detail.interval) return;
  m_detail.lastTick = now;
  if (m_detail.loop != 0 && m_detail.loop != kEndless) {
    // The current round is still carried out below, so a loop of 1 gives one step.
    if (--m_detail.loop == 0) StopTimer(1);
  }
  const BOOL wrap = (m_detail.flags & kPrjTimerWrap) ? TRUE : FALSE;
  switch (m_detail.type) {
    case PRJ_REG_TYPE_U8:
    case PRJ_REG_TYPE_U16:
    case PRJ_REG_TYPE_U32: m_reg->AddUInt(static_cast<int>(m_detail.value), wrap, TRUE); break;
    case PRJ_REG_TYPE_R32: {
      float step;
      // For a float register the value field holds the bits of a float, so they are copied rather
      // than converted.
      std::memcpy(&step, &m_detail.value, sizeof step);
      m_reg->AddFloat(step, wrap, TRUE);
      break;
    }
    case PRJ_REG_TYPE_S8:
    case PRJ_REG_TYPE_S16:
    case PRJ_REG_TYPE_S32: m_reg->AddInt(static_cast<int>(m_detail.value), wrap, TRUE); break;
    default: break;
  }
}
