// The byte-string editor ("十六进制字节数据"): a short byte string as lines of
// sixteen hexadecimal bytes in edit 5130. "保存" converts the edited text (a
// refused text keeps the dialog open); Cancel after an edit asks whether to
// save. At most 32 bytes are kept. The position is kept under "Dialogs\BinData".
#pragma once

#include "modelcore/project/bindata.h"
#include "uilib/wuxdlgbase.h"

class QPlainTextEdit;

class CDlgBinData : public CWuxDlgResize {
 public:
  static constexpr UINT kMaxBytes = 32;

  // Takes at most the first 32 bytes of `data`.
  explicit CDlgBinData(const CBinData& data, QWidget* parent = nullptr);

  // The bytes: the given ones, or the converted text after IDOK.
  const CBinData& GetData() const { return m_data; }

  // An unchanged or empty text keeps the bytes (TRUE). Otherwise the text's
  // bytes replace them: a text that is not hexadecimal bytes is refused with
  // 4151 (FALSE, bytes kept); more than 32 bytes show 4150 and the first 32 are
  // kept (TRUE).
  BOOL ConvertText();

  void accept() override;
  void reject() override;

 private:
  void FillText();

  QPlainTextEdit* m_edit;
  CBinData m_data;
};
