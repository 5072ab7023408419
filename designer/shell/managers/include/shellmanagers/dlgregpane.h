// The panes of the register properties dialog, children of it without a
// caption: the numeric pane for S8 .. FLOAT and the text pane for TEXT. Enter
// and Esc inside a pane close nothing.
#pragma once

#include "document/regref.h"
#include "modelcore/project/valueparser.h"
#include "uilib/wuxdlgbase.h"

class CPropCtrlLocale;
class CWuxEdit;

class CDlgRegPane : public CWuxDlgResize {
 public:
  explicit CDlgRegPane(QWidget* parent);

  // Remembers the type and fills the edits with its defaults.
  virtual void SetType(UINT type) = 0;
  // Shows the referenced register's values.
  virtual void ShowReg(CRegRef& ref) = 0;
  // Reads, checks and writes type and values into the register; FALSE after a
  // message.
  virtual BOOL ApplyTo(CValueParser& parser, CRegRef& ref) = 0;

  UINT GetType() const { return m_nType; }

  void accept() override {}
  void reject() override {}

 protected:
  UINT m_nType = 0;
};

// Minimum 5100, maximum 5101 and initial value 5102 of a numeric register.
class CDlgRegNum : public CDlgRegPane {
 public:
  explicit CDlgRegNum(QWidget* parent);
  void SetType(UINT type) override;
  void ShowReg(CRegRef& ref) override;
  BOOL ApplyTo(CValueParser& parser, CRegRef& ref) override;

 private:
  CWuxEdit* m_min;
  CWuxEdit* m_max;
  CWuxEdit* m_initial;
};

// Encoding 5111, maximum length 5110 and initial text 5112 of a text register.
class CDlgRegStr : public CDlgRegPane {
 public:
  static constexpr UINT kMaxLength = 1023;
  static constexpr UINT kSuggestedLength = 255;

  explicit CDlgRegStr(QWidget* parent);
  void SetType(UINT type) override;
  void ShowReg(CRegRef& ref) override;
  BOOL ApplyTo(CValueParser& parser, CRegRef& ref) override;

 private:
  CPropCtrlLocale* m_locale;
  CWuxEdit* m_length;
  CWuxEdit* m_text;
};
