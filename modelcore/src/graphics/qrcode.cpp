/*
 * Encodes text as a QR symbol with libqrencode and keeps the last result, so that a repeated
 * request is answered without encoding. Copying and assigning hand the module array over instead
 * of duplicating it, which is why they take a source they can change.
 */
#include "modelcore/graphics/qrcode.h"

#include <qrencode.h>

#include <cstring>
#include <new>
#include <utility>

namespace {

bool LevelOf(int letter, QRecLevel& level) {
  switch (letter) {
    case 'L': level = QR_ECLEVEL_L; return true;
    case 'M': level = QR_ECLEVEL_M; return true;
    case 'Q': level = QR_ECLEVEL_Q; return true;
    case 'H': level = QR_ECLEVEL_H; return true;
    default: return false;
  }
}

}  // namespace

CProjQRCode::CProjQRCode(CProjQRCode& source) { TakeFrom(source); }

CProjQRCode::CProjQRCode(CProjQRCode&& source) noexcept { TakeFrom(source); }

CProjQRCode& CProjQRCode::operator=(CProjQRCode& source) {
  TakeFrom(source);
  return *this;
}

CProjQRCode& CProjQRCode::operator=(CProjQRCode&& source) noexcept {
  TakeFrom(source);
  return *this;
}

CProjQRCode::~CProjQRCode() = default;

void CProjQRCode::TakeFrom(CProjQRCode& source) noexcept {
  if (&source == this) return;
  // The source's info is replaced by a default one while its array moves here. Moving the array
  // does not change its address, so the m_pModules taken over still points at it.
  static_cast<CProjQRCodeInfo&>(*this) = std::exchange(static_cast<CProjQRCodeInfo&>(source), CProjQRCodeInfo{});
  m_modules = std::move(source.m_modules);
}

const CProjQRCodeInfo* CProjQRCode::EncodeString(const QString& input, int version, int level) {
  if (input.isNull() || version < 0 || version > 40) return nullptr;
  QRecLevel qrLevel;
  if (!LevelOf(level, qrLevel)) return nullptr;
  // The encoder takes a C string, so the text is what comes before a U+0000.
  const qsizetype nul = input.indexOf(QChar(u'\0'));
  const QString text = nul < 0 ? input : input.left(nul);

  // Compared with the version asked for, not the one produced: version 0 lets the library pick, so
  // m_nVersion may differ from the request.
  if (m_pModules && m_strText == text && m_nRequestedVersion == version && m_nLevel == level) return this;

  const QByteArray utf8 = text.toUtf8();
  if (utf8.size() + 1 > kMaxUtf8Size) return nullptr;
  QRcode* symbol = QRcode_encodeString(utf8.constData(), version, qrLevel, QR_MODE_8, 1);
  if (!symbol) return nullptr;
  // The symbol is a square with one byte per module: a width of 21 gives 441 bytes.
  const size_t count = static_cast<size_t>(symbol->width) * static_cast<size_t>(symbol->width);
  std::unique_ptr<BYTE[]> modules(new (std::nothrow) BYTE[count]);
  if (!modules) {
    QRcode_free(symbol);
    return nullptr;
  }
  std::memcpy(modules.get(), symbol->data, count);
  // Members change from here on, after encoding and allocation have succeeded, so a failed call
  // leaves the previous symbol in place.
  m_modules = std::move(modules);
  m_pModules = m_modules.get();
  m_strText = text;
  m_nRequestedVersion = version;
  m_nVersion = symbol->version;
  m_nLevel = level;
  m_nWidth = symbol->width;
  QRcode_free(symbol);
  return this;
}
