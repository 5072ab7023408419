/*
 * Draws the current time as text, using the widget's text as the format picture. The formatter is
 * created on first use and cached, so changes to the picture or the page language must be passed
 * on to it. SetText and AppendFormat do this through Changed, and OnProjectChange handles the
 * language.
 */
#include "widgets/drawclock.h"

#include "document/drawobjkinds.h"
#include "document/pageobj.h"
#include "modelcore/project/textpersist.h"
#include "modelcore/text/locales.h"
#include "shellbase/designerstrings.h"
#include "widgets/drawclockprop.h"
#include "widgets/mytimeformats.h"
#include "widgets/widgetkinds.h"

CDrawClock::CDrawClock(int x, int y) {
  m_nType = DRAWOBJ_CLOCK;
  m_pPageClass = &CDrawClockProp::staticMetaObject;
  m_nBkMode = kBkTransparent;
  m_crText = GetLastColor();
  m_crBk = 0xFFFFFFFF;
  InitRectAt(x, y);
}

void CDrawClock::Load(const CVelXmlNode& item) {
  CDrawClockPersist persist;
  persist.Load(item);
  LoadLabel(persist);
  // A formatter made before loading would still hold the old picture; one made later reads
  // m_strText itself.
  if (m_formatter) m_formatter->SetFormat(m_strText);
}

void CDrawClock::Save(CVelXmlNode& item) {
  CDrawClockPersist persist;
  SaveLabel(persist);
  persist.Save(item);
}

LCID CDrawClock::GetLcid() const { return GetOwner() ? GetOwner()->GetLanguage() : kProjDefaultLcid; }

IProjTimeFormat* CDrawClock::GetFormatter() {
  if (!m_formatter) {
    CVelObjPtr<IProjTimeFormat> made;
    // A failed creation isn't cached, so the next call tries again. Callers must handle the null
    // result.
    if (FAILED(CreateTimeFormatObject(&made)) || !made) return nullptr;
    made->SetLocale(GetLcid());
    made->SetFormat(m_strText);
    m_formatter = made;
  }
  return m_formatter.get();
}

QString CDrawClock::Preview() {
  QString text;
  IProjTimeFormat* formatter = GetFormatter();
  if (!formatter) return text;
  const SYSTEMTIME now = ClockNow();
  formatter->Format(text, kPreviewChars - 1, &now);
  return text;
}

void CDrawClock::Draw(CDrawCtx& ctx) {
  if (IsEditing()) return;
  const RECT& rect = GetRect();
  if (m_strText.isEmpty()) {
    DrawPlaceholder(ctx, rect, kStrClockHint);
    return;
  }
  DrawBackground(ctx, &rect, TRUE);
  // Without a formatter, the background is still drawn but no text.
  if (!GetFormatter()) return;
  const QString text = Preview();
  DrawText(ctx, &rect, m_crText, text, static_cast<int>(text.size()), TRUE);
}

void CDrawClock::OnProjectChange(int kind, int newValue, int) {
  // With no formatter yet, nothing needs updating: GetFormatter asks for the page language when it
  // creates one.
  if (kind == PAGE_CHANGED_LANGUAGE && m_formatter) {
    m_formatter->SetLocale(static_cast<LCID>(newValue));
    Invalidate();
  }
}

void CDrawClock::Changed() {
  // The formatter gets the new picture before the repaint is requested, so the preview doesn't use
  // the old one.
  if (m_formatter) m_formatter->SetFormat(m_strText);
  Invalidate();
  MarkChanged(TEXT_CHANGED_TEXT);
}

void CDrawClock::SetText(const QString& picture) {
  if (picture == m_strText) return;
  m_strText = picture;
  Changed();
}

void CDrawClock::AppendFormat(const QString& picture) {
  if (picture.isEmpty()) return;
  m_strText += picture;
  Changed();
}
