// The base of portwatch's command pages: a child dialog shown in the page
// container that turns its fields into the current command whenever one changes.
#pragma once

#include <QString>

#include "uilib/wuxdlgbase.h"

class CAppDlg;
class CCommLink;
class QLineEdit;
class QPlainTextEdit;

class CPageBase : public CWuxDlgBase {
 public:
  // templateId names the page's widget (its objectName).
  CPageBase(CAppDlg& main, int templateId, QWidget* parent);

  // After the page became visible: its command is built.
  virtual void OnPageShown() { RebuildCommand(); }
  virtual void OnPageHidden() {}
  // Only while the page is the current one: its command replaces the current
  // command (empty when the fields give none); the main dialog is refreshed.
  void RebuildCommand();
  // The address fields shown again in the current base, with the address cue.
  virtual void RefreshAddressFields() {}

 protected:
  // Builds the page's command into the link; false when the fields give none.
  virtual bool Build(CCommLink& link) = 0;

  CAppDlg& Main() { return m_main; }
  // Controls whose edits rebuild the command.
  QLineEdit* AddressEdit(int id);
  QPlainTextEdit* DataEdit(int id);
  void RefreshAddress(QLineEdit* edit);

 private:
  CAppDlg& m_main;
};
