// The editor of one favourite command: its delay and its bytes as hex text, 16
// bytes a line. OK refuses a delay outside 10..10000 ms and text that is not at
// least one hex byte; the placement is kept under "Dialogs\CmdData".
#pragma once

#include <vector>

#include "platform/wintypes.h"
#include "uilib/wuxdlgbase.h"

class QLineEdit;
class QPlainTextEdit;

class CDlgCmdEdit : public CWuxDlgResize {
 public:
  static constexpr DWORD kMinDelay = 10;
  static constexpr DWORD kMaxDelay = 10000;

  CDlgCmdEdit(QWidget* parent, DWORD delay, const std::vector<BYTE>& data);

  DWORD GetDelay() const { return m_delay; }
  const std::vector<BYTE>& GetData() const { return m_data; }

  // The bytes as the editor shows them: 16 a line, a full line ending in "\n".
  static QString FormatLines(const std::vector<BYTE>& data);

  void accept() override;

 private:
  DWORD m_delay;
  std::vector<BYTE> m_data;
  QLineEdit* m_delayEdit = nullptr;
  QPlainTextEdit* m_dataEdit = nullptr;
};
