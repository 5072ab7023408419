// The value display of the property pages: one or two links that show a value
// and offer the actions "Link" (set) and "Clear". An empty value shows the link
// caption "设置..." alone. Every text is escaped before it enters the markup, so
// a file name with "<", "&" or quotes shows as written. A click, or Enter on a
// focused link, emits linkActivated with the link's id; GetAction turns it into
// the action.
#pragma once

#include <QLabel>
#include <QString>

#include "platform/wintypes.h"

class CBinData;
class CRegRef;

class CPropCtrlLink : public QLabel {
 public:
  static constexpr int kActionNone = 0;
  static constexpr int kActionLink = 1;
  static constexpr int kActionClear = 2;
  // Bytes shown by SetBytes before "...".
  static constexpr int kMaxShownBytes = 16;

  // `caption` is the control's own caption (SetTextId(0)); empty takes the
  // link caption.
  explicit CPropCtrlLink(QWidget* parent = nullptr, const QString& caption = QString());

  // 1 for the id "Link", 2 for "Clear", else 0.
  static int GetAction(const QString& linkId);

  // A single link with the text (the caption when empty).
  void SetLinkText(const QString& text);
  // A single link with the string; 0 shows the control's own caption.
  void SetTextId(UINT stringId);
  // "Clear" then "Link" with the text; an empty text gives the single caption link.
  void SetClearableText(const QString& text);
  // The same with a string; 0 gives the single caption link.
  void SetClearableTextId(UINT stringId);
  void SetValueText(const QString& text, BOOL clearable);
  // "#AARRGGBB"; colour 0 shows the caption.
  void SetColor(DWORD argb, BOOL clearable);
  // The first 16 bytes in hexadecimal, "..." after them when there are more;
  // no bytes show the caption.
  void SetBytes(const BYTE* data, int length, BOOL clearable);
  void SetBinData(const CBinData* data, BOOL clearable);
  // "X = x, Y = y".
  void SetPoint(long x, long y, BOOL clearable);
  // "address(type)" of the bound register; the caption without one.
  void SetRegister(const CRegRef* ref, BOOL clearable);
  // Two links with the caller's ids: the string text1Id, then text2 after one
  // blank, or the string text2Id after two blanks when text2 is empty.
  void SetTwoLinks(const QString& id1, UINT text1Id, const QString& id2, UINT text2Id, const QString& text2);

  const QString& GetLinkCaption() const { return m_strLinkCaption; }
  // The links as set, whatever the control's state.
  const QString& GetMarkup() const { return m_strMarkup; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void SetMarkup(const QString& markup);
  void Render();

  QString m_strMarkup;
  QString m_strCaption;
  QString m_strLinkCaption;
  QString m_strClearCaption;
};
