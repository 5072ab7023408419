/*
 * Turns typed text into register addresses, counts and byte blocks, and reports bad input through
 * an empty optional, an empty string or false. The number readers share Scan and differ in base
 * and upper limit. The byte converters replace whatever the output vector held, even when they
 * fail.
 */
#include "cmdconv.h"

#include <QByteArray>

#include "platform/codepage.h"
#include "platform/strformat.h"
#include "uilib/wuxutil.h"

namespace CmdConv {
namespace {

int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  // 99 is above every base in use, so such a character ends the digit loop in Scan.
  return 99;
}

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// One unsigned number as scanf reads it in that base (0: the C prefixes decide).
// Values above `limit` are out of range; so is any negative one but zero.
std::optional<unsigned> Scan(const QString& text, int base, unsigned limit) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && IsBlank(text[i].unicode())) ++i;
  bool negative = false;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  const auto hexPrefix = [&] {
    // The prefix counts only with a hex digit behind it: "0x1F" gives 31, while "0xZ" reads as the
    // 0 before the x.
    return i + 2 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X') &&
           DigitValue(text[i + 2].unicode()) < 16;
  };
  if (base == 16 && hexPrefix()) {
    i += 2;
  } else if (base == 0) {
    if (hexPrefix()) {
      base = 16;
      i += 2;
    } else {
      base = i < n && text[i] == u'0' ? 8 : 10;
    }
  }
  unsigned long long value = 0;
  int digits = 0;
  for (; i < n; ++i, ++digits) {
    const int d = DigitValue(text[i].unicode());
    if (d >= base) break;
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    // Checking after each digit keeps value small enough that the next multiplication cannot
    // overflow, however long the text is.
    if (value > limit) return std::nullopt;
  }
  if (digits == 0 || (negative && value != 0)) return std::nullopt;
  return static_cast<unsigned>(value);
}

}  // namespace

std::optional<WORD> ParseAddress(const QString& text, bool hex) {
  const auto v = Scan(text, hex ? 16 : 10, 0xFFFE);
  if (!v) return std::nullopt;
  return static_cast<WORD>(*v);
}

QString RefreshAddress(const QString& text, bool hexNow) {
  // The text still has the base used before the switch: with hexNow set, "256" is read as decimal
  // and becomes "0100".
  const auto v = ParseAddress(text, !hexNow);
  if (!v) return {};
  return hexNow ? FormatV(QStringLiteral("%04X"), static_cast<unsigned>(*v)) : QString::number(*v);
}

std::optional<BYTE> ParseCount(const QString& text) {
  const auto v = Scan(text, 0, 255);
  if (!v) return std::nullopt;
  return static_cast<BYTE>(*v);
}

bool HexToBytes(const QString& text, std::vector<BYTE>& out) {
  out.assign(kMaxBytes, 0);
  const int count = CWuxUtil::ConvertHexStringToByte(out.data(), kMaxBytes, text);
  if (count < 0 || count > kMaxBytes) {
    out.clear();
    return false;
  }
  out.resize(static_cast<size_t>(count));
  return true;
}

bool TextToBytes(const QString& text, std::vector<BYTE>& out) {
  out.clear();
  QByteArray ansi;
  // The added 1 reserves room for the closing NUL.
  if (text.isEmpty() || !CodePage::FromUnicode(CodePage::kSystemAnsi, text, ansi) || ansi.size() + 1 > kMaxBytes)
    return false;
  out.assign(ansi.begin(), ansi.end());
  out.push_back(0);
  return true;
}

}  // namespace CmdConv
