// The in-place editor of the text kinds: a multi-line edit over the widget in
// the view (Enter starts a new line, Tab types a tab) in the general GUI font,
// at most 511 characters. Losing the focus ends the edit through the widget's
// Activate(FALSE). The widget keeps only a guarded pointer; the editor lives in
// the view's window tree and is deleted with it or when the edit ends.
#pragma once

#include <QPlainTextEdit>

class CDrawTextBase;

class CMyInplaceEdit : public QPlainTextEdit {
 public:
  CMyInplaceEdit(CDrawTextBase* obj, QWidget* parent);

  // Fills in `text`, clears the modified flag, shows the editor and focuses it.
  void Begin(const QString& text);
  // The user changed the text since Begin.
  bool IsModified() const;
  // The text as the widget takes it: at most 1030 characters, tabs as spaces.
  QString TakenText() const;
  // The widget is gone or has ended the edit: focus loss ends nothing more.
  void Forget() { m_pObj = nullptr; }

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void Limit();

  CDrawTextBase* m_pObj;
};
