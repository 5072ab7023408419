// CFontDlg: the font-properties dialog over a copy of a font's FontInfo. OK
// checks the fields in a fixed order and reports the first bad one through the
// reporter; the dialog then stays open.
#pragma once

#include <QDialog>

#include "fontinfo.h"

class QComboBox;
class QLineEdit;
class CFontLib;
struct IProjReporter;

class CFontDlg : public QDialog {
 public:
  // Control ids, used as the controls' object names.
  static constexpr int kIdCombo = 8030;
  static constexpr int kNameEdit = 8031;
  static constexpr int kCharsetCombo = 8032;
  static constexpr int kHeightCombo = 8033;
  static constexpr int kMbcWidthCombo = 8034;
  static constexpr int kMbcFileCombo = 8035;
  static constexpr int kSbcWidthCombo = 8037;
  static constexpr int kSbcFileCombo = 8038;

  CFontDlg(QWidget* parent, const FontInfo& info, const CFontLib& lib, IProjReporter* reporter);

  // The edited copy; valid after the dialog was accepted.
  const FontInfo& Info() const { return m_info; }

  void accept() override;

 private:
  void Fill();
  // The checks of OK; false after reporting the first failure.
  bool Check();
  bool Fail(UINT id, const QString& arg = QString());
  // Reads one optional part; false after reporting a bad width.
  bool CheckPart(QComboBox* width, QComboBox* file, UINT badWidthId, FontPart& part, bool& given);

  FontInfo m_info;
  const CFontLib& m_lib;
  IProjReporter* m_reporter;

  QComboBox* m_id;
  QLineEdit* m_name;
  QComboBox* m_charset;
  QComboBox* m_height;
  QComboBox* m_mbcWidth;
  QComboBox* m_mbcFile;
  QComboBox* m_sbcWidth;
  QComboBox* m_sbcFile;
};
