#include "textconv.h"

#include <QByteArray>
#include <QString>
#include <cstring>

#include "platform/codepage.h"

namespace {

// Appends `bytes` when they fit; false when they do not.
bool Append(const QByteArray& bytes, char* buf, int size, int& used) {
  if (bytes.size() > size - used) return false;
  std::memcpy(buf + used, bytes.constData(), static_cast<size_t>(bytes.size()));
  used += static_cast<int>(bytes.size());
  return true;
}

}  // namespace

int ConvertToCodePage(UINT codePage, QStringView text, char* buf, int size) {
  if (text.isEmpty() || !CodePage::IsSupported(codePage)) return 0;
  QByteArray bytes;
  int used = 0;
  if (CodePage::FromUnicode(codePage, text.toString(), bytes)) return Append(bytes, buf, size, used) ? used : 0;
  // Some character has no form in the code page: convert one character at a
  // time and put '?' where one fails (a lone surrogate included).
  const QByteArray kDefault(1, '?');
  for (qsizetype i = 0; i < text.size();) {
    qsizetype n = 1;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) n = 2;
    const bool ok = CodePage::FromUnicode(codePage, text.mid(i, n).toString(), bytes);
    if (!Append(ok ? bytes : kDefault, buf, size, used)) return 0;
    i += n;
  }
  return used;
}
