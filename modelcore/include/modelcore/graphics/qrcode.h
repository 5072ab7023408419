// The QR symbol of a QR-code widget, kept between redraws: the text is encoded
// again only when the text, the requested version or the level changes.
#pragma once

#include <QString>
#include <memory>

#include "platform/wintypes.h"

// The cached symbol. Modules run row by row from the top, one byte per module
// as libqrencode produces it: bit 0 set is a dark module, the other bits are
// the encoder's own marks.
struct CProjQRCodeInfo {
  QString m_strText;             // the text last encoded
  int m_nRequestedVersion = -1;  // 0..40 as asked for (0: smallest that fits)
  int m_nVersion = -1;           // 1..40 as produced
  int m_nLevel = -1;             // 'L', 'M', 'Q' or 'H'
  int m_nWidth = 0;              // modules per side
  const BYTE* m_pModules = nullptr;
};

class CProjQRCode : public CProjQRCodeInfo {
 public:
  // Bytes of the UTF-8 form of a text, terminator included.
  static constexpr int kMaxUtf8Size = 3072;

  CProjQRCode() = default;
  // Copying moves the symbol: the source is left empty and encodes afresh next time.
  CProjQRCode(CProjQRCode& source);
  CProjQRCode(CProjQRCode&& source) noexcept;
  CProjQRCode& operator=(CProjQRCode& source);
  CProjQRCode& operator=(CProjQRCode&& source) noexcept;
  ~CProjQRCode();

  // The cache holding the symbol of `text` (8-bit mode, case-sensitive) at
  // `version` 0..40 and `level` 'L', 'M', 'Q' or 'H'; null for a null text, a
  // bad version or level, a text over 3071 UTF-8 bytes or a failed encoding
  // (the cache then stays as it was). A text ends at its first U+0000.
  const CProjQRCodeInfo* EncodeString(const QString& text, int version, int level);

 private:
  void TakeFrom(CProjQRCode& source) noexcept;

  std::unique_ptr<BYTE[]> m_modules;
};
