/*
 * Shows a property value as one or two clickable links in a rich-text label. The typed setters
 * format their value and pass it through SetValueText, which adds a clear link in front when asked
 * and when there is a value. Everything ends in SetMarkup, which keeps the markup so that Render
 * can redo it when the control is enabled or disabled. The href of a link is an id, which
 * GetAction turns into an action code.
 */
#include "document/propctrllink.h"

#include <QEvent>
#include <algorithm>

#include "document/regref.h"
#include "modelcore/project/bindata.h"
#include "shellbase/designerstrings.h"
#include "uilib/syscolors.h"
#include "uilib/wuxutil.h"

namespace {

const QString kLinkId = QStringLiteral("Link");
const QString kClearId = QStringLiteral("Clear");

QString Anchor(const QString& id, const QString& text) {
  // Escaping keeps the characters of a value from being read as markup. The two-argument arg fills
  // both places in one pass, so a "%1" inside the value is left alone.
  return QStringLiteral("<a href=\"%1\">%2</a>").arg(id.toHtmlEscaped(), text.toHtmlEscaped());
}

}  // namespace

CPropCtrlLink::CPropCtrlLink(QWidget* parent, const QString& caption)
    : QLabel(parent), m_strLinkCaption(LoadStr(kStrLinkSet)), m_strClearCaption(LoadStr(kStrLinkClear)) {
  m_strCaption = caption.isEmpty() ? m_strLinkCaption : caption;
  setTextFormat(Qt::RichText);
  setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // Qt then reports a click through linkActivated with the id and does not try to open it as an
  // address.
  setOpenExternalLinks(false);
  SetLinkText(QString());
}

// Ids other than the two built-in ones, such as those a caller gives SetTwoLinks, come back as
// kActionNone.
int CPropCtrlLink::GetAction(const QString& linkId) {
  if (linkId == kLinkId) return kActionLink;
  if (linkId == kClearId) return kActionClear;
  return kActionNone;
}

void CPropCtrlLink::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) Render();
}

void CPropCtrlLink::SetMarkup(const QString& markup) {
  m_strMarkup = markup;
  Render();
}

// Links take their colour when the markup is read, so a disabled control gets
// its grey written into the markup.
void CPropCtrlLink::Render() {
  if (isEnabled()) {
    setText(m_strMarkup);
    return;
  }
  // The grey goes into a copy, so enabling the control again restores the normal link colour. The
  // replacement depends on Anchor writing exactly "<a href="; a change there has to be made here
  // too.
  QString grey = m_strMarkup;
  const QString style = QStringLiteral("<a style=\"color:%1\" href=").arg(GetSysColor(COLOR_GRAYTEXT).name());
  setText(grey.replace(QStringLiteral("<a href="), style));
}

void CPropCtrlLink::SetLinkText(const QString& text) {
  SetMarkup(Anchor(kLinkId, text.isEmpty() ? m_strLinkCaption : text));
}

void CPropCtrlLink::SetTextId(UINT stringId) {
  SetMarkup(Anchor(kLinkId, stringId ? LoadStr(stringId) : m_strCaption));
}

void CPropCtrlLink::SetClearableText(const QString& text) {
  // An empty value gets no clear link, only the default caption.
  if (text.isEmpty()) {
    SetLinkText(QString());
    return;
  }
  SetMarkup(Anchor(kClearId, m_strClearCaption) + QLatin1Char(' ') + Anchor(kLinkId, text));
}

void CPropCtrlLink::SetClearableTextId(UINT stringId) { SetClearableText(stringId ? LoadStr(stringId) : QString()); }

void CPropCtrlLink::SetValueText(const QString& text, BOOL clearable) {
  if (clearable) {
    SetClearableText(text);
  } else {
    SetLinkText(text);
  }
}

void CPropCtrlLink::SetColor(DWORD argb, BOOL clearable) {
  // Zero means no colour and shows the caption. Other values are padded to eight digits:
  // 0x00FF8000 becomes "#00FF8000".
  SetValueText(argb ? QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper() : QString(), clearable);
}

void CPropCtrlLink::SetBytes(const BYTE* data, int length, BOOL clearable) {
  if (!data || length <= 0) {
    SetLinkText(QString());
    return;
  }
  // The hexadecimal form fits a 56-character buffer with its terminator.
  QString text = CWuxUtil::ConvertByteToHexString(data, std::min(length, kMaxShownBytes), 55);
  // The dots mark a value that was cut; exactly kMaxShownBytes bytes are shown without them.
  if (length > kMaxShownBytes) text += QStringLiteral("...");
  SetValueText(text, clearable);
}

void CPropCtrlLink::SetBinData(const CBinData* data, BOOL clearable) {
  if (!data) {
    SetLinkText(QString());
    return;
  }
  SetBytes(data->GetData(), static_cast<int>(data->GetLength()), clearable);
}

void CPropCtrlLink::SetPoint(long x, long y, BOOL clearable) {
  SetValueText(QStringLiteral("X = %1, Y = %2").arg(x).arg(y), clearable);
}

void CPropCtrlLink::SetRegister(const CRegRef* ref, BOOL clearable) {
  if (!ref || !ref->GetReg()) {
    SetLinkText(QString());
    return;
  }
  SetValueText(QStringLiteral("%1(%2)").arg(ref->FormatAddress().left(16), ref->GetTypeName().left(64)), clearable);
}

void CPropCtrlLink::SetTwoLinks(const QString& id1, UINT text1Id, const QString& id2, UINT text2Id,
                                const QString& text2) {
  const QString first = Anchor(id1, LoadStr(text1Id));
  if (!text2.isEmpty()) {
    SetMarkup(first + QLatin1Char(' ') + Anchor(id2, text2));
  } else {
    // Two blanks that the markup keeps.
    SetMarkup(first + QStringLiteral("&nbsp; ") + Anchor(id2, LoadStr(text2Id)));
  }
}
