// The text slots of the drawing object: select the font, convert wide text to
// its code page, then measure or draw through the renderer.
#include <algorithm>
#include <limits>

#include "graphobj.h"

namespace {

// Saturates, so a width beyond 2147483647 stays there instead of turning negative.
int ClampInt(int64_t v) {
  return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

int CMyGraph::GetLineSpacing() { return m_text.GetLineSpacing(); }
void CMyGraph::SetLineSpacing(int spacing) { m_text.SetLineSpacing(spacing); }
int CMyGraph::GetCharSpacing() { return m_text.GetCharSpacing(); }
void CMyGraph::SetCharSpacing(int spacing) { m_text.SetCharSpacing(spacing); }

int CMyGraph::GetTextWidthA(IProjFont* font, const char* text, int length) {
  // Select comes last in the test, so a call with nothing to measure leaves the selected font
  // alone. Measuring needs no m_table and works without a surface.
  if (!text || length <= 0 || !m_text.Select(font)) return 0;
  return ClampInt(m_text.LineWidth(text, length));
}

int CMyGraph::GetTextWidthW(IProjFont* font, const QString& text, int length) {
  if (length == 0 || !m_text.Select(font)) return 0;
  // From here on the length is in bytes of the code page, not QString units: with a GB2312 font,
  // one Chinese character and one Latin letter are 2 units but 3 bytes. Zero means there is
  // nothing to measure.
  const int bytes = m_text.Convert(text, length);
  return bytes ? ClampInt(m_text.LineWidth(m_text.Converted(), bytes)) : 0;
}

SIZE CMyGraph::GetTextExtentA(IProjFont* font, const char* text, int length) {
  if (!text || length <= 0 || !m_text.Select(font)) return {};
  return m_text.Extent(text, length);
}

SIZE CMyGraph::GetTextExtentW(IProjFont* font, const QString& text, int length) {
  if (length == 0 || !m_text.Select(font)) return {};
  const int bytes = m_text.Convert(text, length);
  return bytes ? m_text.Extent(m_text.Converted(), bytes) : SIZE{};
}

void CMyGraph::TextOutA(IProjFont* font, DWORD color, int x, int y, const char* text, int length) {
  if (!m_table || !text || length <= 0 || !m_text.Select(font)) return;
  // The renderer works in device coordinates, so the start point is moved here; passing it as both
  // corners reuses ToDevice for a single point.
  const DevRect d = ToDevice(x, y, x, y);
  m_text.DrawLine(m_surface, *m_table, color, d.left, d.top, text, length);
}

void CMyGraph::TextOutW(IProjFont* font, DWORD color, int x, int y, const QString& text, int length) {
  if (!m_table || length == 0 || !m_text.Select(font)) return;
  const int bytes = m_text.Convert(text, length);
  if (!bytes) return;
  const DevRect d = ToDevice(x, y, x, y);
  m_text.DrawLine(m_surface, *m_table, color, d.left, d.top, m_text.Converted(), bytes);
}

void CMyGraph::DrawTextA(IProjFont* font, UINT alignment, DWORD color, const RECT* rect, const char* text, int length,
                         BOOL wrap) {
  // The rectangle is tested in logical coordinates, which is enough because the origin moves both
  // edges alike and cannot change its size.
  if (!m_table || !rect || !text || length <= 0 || IsRectEmpty(*rect) || !m_text.Select(font)) return;
  m_text.DrawText(m_surface, *m_table, alignment, color, ToDevice(rect->left, rect->top, rect->right, rect->bottom),
                  text, length, wrap != FALSE);
}

void CMyGraph::DrawTextW(IProjFont* font, UINT alignment, DWORD color, const RECT* rect, const QString& text,
                         int length, BOOL wrap) {
  if (!m_table || !rect || length == 0 || IsRectEmpty(*rect) || !m_text.Select(font)) return;
  // Convert must run after Select, which supplies the code page, and before Converted is read,
  // since the bytes are held in m_text.
  const int bytes = m_text.Convert(text, length);
  if (!bytes) return;
  // Comparing with FALSE lets any non-zero BOOL switch wrapping on.
  m_text.DrawText(m_surface, *m_table, alignment, color, ToDevice(rect->left, rect->top, rect->right, rect->bottom),
                  m_text.Converted(), bytes, wrap != FALSE);
}
