// Drawing of the text kinds: background, text in the inner rectangle, the
// placeholders of what prevents the text, and the dashed border.
#include <algorithm>

#include "document/drawctx.h"
#include "document/project.h"
#include "modelcore/interfaces/fontlib.h"
#include "shellbase/app.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawtextbase.h"

namespace {

// The font of `id` when the project has it switched on.
CVelObjPtr<IProjFont> FindFont(const CDrawObj& obj, int id) {
  // The object's own project goes first, and TheProject() stands in when it has none. A negative
  // id or a missing font library leaves the pointer empty, which DrawText answers with a
  // placeholder.
  CProject* project = obj.GetProject() ? obj.GetProject() : TheProject();
  IProjFontLib* fonts = project ? project->GetFontLib() : nullptr;
  CVelObjPtr<IProjFont> font;
  if (fonts && id >= 0) fonts->GetFont(id, &font, TRUE);
  return font;
}

// Rectangles that only touch count as disjoint: {0, 0, 10, 10} and {10, 0, 20, 10} give left 10
// and right 10, so the result is the zero rectangle, not one with a zero or negative side
// somewhere on the page.
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) r = RECT{0, 0, 0, 0};
  return r;
}

}  // namespace

void CDrawTextBase::DrawBackground(CDrawCtx& ctx, const RECT* rect, BOOL normal) {
  if (!rect) return;
  if (m_nBkMode == kBkColor) {
    if (IProjGraph* graph = ctx.Graph()) graph->FillRect(normal ? m_crBk : m_crBkActive, rect);
  } else if (m_nBkMode == kBkImage) {
    if (IProjImage* image = normal ? m_bkImage.get() : m_bkImageActive.get()) image->Draw(ctx.Graphics(), rect);
  }
}

BOOL CDrawTextBase::DrawText(CDrawCtx& ctx, const RECT* rect, DWORD color, const QString& text, int length, BOOL wrap) {
  if (!rect) return FALSE;
  // Margins come from files too: 64 bits, so that a huge one never wraps round.
  const int64_t left = int64_t{rect->left} + m_nMarginH, right = int64_t{rect->right} - m_nMarginH;
  const int64_t top = int64_t{rect->top} + m_nMarginV, bottom = int64_t{rect->bottom} - m_nMarginV;
  // Equal edges already leave no room: from 0 to 100 with a margin of 50, left and right both
  // become 50.
  if (left >= right || top >= bottom) {
    DrawPlaceholder(ctx, *rect, kStrMarginTooLarge);
    return FALSE;
  }
  const RECT inner{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                   static_cast<LONG>(bottom)};
  const CVelObjPtr<IProjFont> font = FindFont(*this, m_nFont);
  if (!font) {
    DrawPlaceholder(ctx, *rect, kStrNeedFont);
    return FALSE;
  }
  if (bottom - top < font->GetHeight()) {
    DrawPlaceholder(ctx, *rect, kStrNeedHeight);
    return FALSE;
  }
  IProjGraph* graph = ctx.Graph();
  // TRUE tells the caller that no placeholder was drawn, not that text was; DrawSampleBox depends
  // on this.
  if (!graph) return TRUE;
  if (length > 0 && !text.isEmpty()) {
    // The spacings are state of the graph, so they are put back after the text; later drawing
    // would inherit them otherwise.
    const int lineSpacing = graph->GetLineSpacing(), charSpacing = graph->GetCharSpacing();
    graph->SetLineSpacing(m_nLineGap);
    graph->SetCharSpacing(m_nCharGap);
    // The device clip in page coordinates: setting it again restores it exactly.
    RECT saved;
    graph->GetClipRect(&saved);
    const POINT origin = graph->GetOrigin();
    // With an origin of 100, a device left of 120 becomes 20 on the page.
    saved = RECT{saved.left - origin.x, saved.top - origin.y, saved.right - origin.x, saved.bottom - origin.y};
    // The text may only narrow the clip already set, so a partial repaint does not spill outside
    // it.
    const RECT clip = Intersect(saved, inner);
    graph->SetClipRect(&clip);
    graph->DrawTextW(font.get(), static_cast<UINT>(m_nAlign), color, &inner, text, length, wrap);
    graph->SetClipRect(&saved);
    graph->SetLineSpacing(lineSpacing);
    graph->SetCharSpacing(charSpacing);
  }
  if (g_bShowTextBorder) graph->DrawFocusRect(rect->left, rect->top, rect->right, rect->bottom);
  return TRUE;
}

void CDrawTextBase::DrawSampleBox(CDrawCtx& ctx, UINT hintId) {
  if (IsEditing()) return;
  const RECT& rect = GetRect();
  DrawBackground(ctx, &rect, TRUE);
  // DrawText runs for empty text too, because it checks margins, font and height. The hint follows
  // only on TRUE, so it never covers one of those placeholders.
  if (DrawText(ctx, &rect, m_crText, m_strText, static_cast<int>(m_strText.size()), TRUE) && m_strText.isEmpty())
    DrawPlaceholder(ctx, rect, hintId);
}
