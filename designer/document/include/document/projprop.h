// The project property dialog ("工程属性"): the project name 1011, the start-up
// page 1013, the screen rotation 1012, the JPEG quality 1014 and the JPEG
// minimum length 1015. OK writes them through the project's setters (nothing
// changed stays unmodified); only a name of 64 characters or more is refused,
// with the dialog staying open. The position is kept under
// "Dialogs\ProjectProp" and stored on OK only.
#pragma once

#include <QString>

#include "uilib/wuxdlgbase.h"

class CProject;
class CWuxComboBox;
class QLineEdit;

class CProjProp : public CWuxDlgResize {
 public:
  explicit CProjProp(CProject& project, QWidget* parent = nullptr);

  void accept() override;
  // Cancel leaves the stored position alone.
  void done(int result) override;

  // The leading decimal digits of the text (after blanks and a sign); 0 for no
  // digits or a number beyond 32 bits.
  static int LeadingNumber(const QString& text);

 private:
  void Fill();

  CProject& m_project;
  QLineEdit* m_name;
  CWuxComboBox* m_startup;
  CWuxComboBox* m_rotation;
  CWuxComboBox* m_quality;
  QLineEdit* m_minLength;
};
