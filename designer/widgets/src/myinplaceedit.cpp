/*
 * Provides the text editor used for editing a text widget in place. Begin fills and focuses it,
 * Limit trims the content after each change, and TakenText returns the result. Losing focus ends
 * the edit by calling Activate(FALSE) on the widget.
 */
#include "widgets/myinplaceedit.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>

#include "widgets/drawtextbase.h"

CMyInplaceEdit::CMyInplaceEdit(CDrawTextBase* obj, QWidget* parent) : QPlainTextEdit(parent), m_pObj(obj) {
  setObjectName(QString::number(obj->GetId()));
  setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // One tab stop of four dialog units: one average character.
  setTabStopDistance(QFontMetricsF(font()).averageCharWidth());
  connect(this, &QPlainTextEdit::textChanged, this, &CMyInplaceEdit::Limit);
}

void CMyInplaceEdit::Begin(const QString& text) {
  setPlainText(text.left(CDrawTextBase::kEditLimit));
  // Reset after loading, so IsModified reports only what happens after Begin.
  document()->setModified(false);
  moveCursor(QTextCursor::End);
  show();
  setFocus(Qt::OtherFocusReason);
}

bool CMyInplaceEdit::IsModified() const { return document()->isModified(); }

QString CMyInplaceEdit::TakenText() const {
  // Cut first, then each tab becomes one space, which leaves the length unchanged.
  QString text = toPlainText().left(CDrawTextBase::kMaxTakenText);
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  return text;
}

void CMyInplaceEdit::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  if (CDrawTextBase* obj = m_pObj) obj->Activate(FALSE);
}

// Typing or pasting beyond the limit keeps its first 511 characters.
void CMyInplaceEdit::Limit() {
  // Qt counts the closing paragraph separator too, so an empty document reports 1.
  if (document()->characterCount() - 1 <= CDrawTextBase::kEditLimit) return;
  // Without the blocker, setPlainText would emit textChanged and enter Limit again.
  const QSignalBlocker block(this);
  QTextCursor cursor = textCursor();
  // Saved because setPlainText resets the cursor; a position of 600 becomes 511.
  const int position = std::min(cursor.position(), CDrawTextBase::kEditLimit);
  // Replacing the text clears the modified flag, so it is put back afterwards.
  const bool modified = document()->isModified();
  setPlainText(toPlainText().left(CDrawTextBase::kEditLimit));
  document()->setModified(modified);
  cursor = textCursor();
  cursor.setPosition(position);
  setTextCursor(cursor);
}
