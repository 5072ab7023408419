// CSolidTextDlg: the modal dialog over a copy of a solid text's font, colour,
// alignment and direction flags.
#pragma once

#include <QColor>
#include <QDialog>
#include <functional>

#include "logfont.h"
#include "platform/wintypes.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// The colour chooser: a modal dialog starting at `initial`; true with `chosen` on OK.
using TextColorChooser = std::function<bool(QWidget* parent, QColor initial, QColor& chosen)>;
bool ChooseTextColor(QWidget* parent, QColor initial, QColor& chosen);

class CSolidTextDlg : public QDialog {
 public:
  // Control ids, used as the controls' object names.
  static constexpr int kFontButton = 16000;
  static constexpr int kColorButton = 16001;
  static constexpr int kAlignCombo = 16002;
  static constexpr int kVerticalCheck = 16003;
  static constexpr int kRightToLeftCheck = 16004;

  CSolidTextDlg(QWidget* parent, const CWuxGdipLogFont& font, ULONG color, UINT align, BOOL vertical, BOOL rightToLeft,
                WuxFontChooser fontChooser = WuxGdipChooseFont, TextColorChooser colorChooser = ChooseTextColor);

  const CWuxGdipLogFont& Font() const { return m_font; }
  ULONG Color() const { return m_color; }
  UINT Align() const { return m_align; }
  BOOL Vertical() const { return m_vertical; }
  BOOL RightToLeft() const { return m_rightToLeft; }

  void accept() override;

 private:
  void OnFont();
  void OnColor();
  void ShowFont();
  void ShowColor();

  CWuxGdipLogFont m_font;
  ULONG m_color;
  UINT m_align;
  BOOL m_vertical;
  BOOL m_rightToLeft;
  WuxFontChooser m_fontChooser;
  TextColorChooser m_colorChooser;

  QPushButton* m_fontButton;
  QPushButton* m_colorButton;
  QComboBox* m_alignCombo;
  QCheckBox* m_verticalCheck;
  QCheckBox* m_rightToLeftCheck;
};
