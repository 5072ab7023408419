/*
 * Converts text between UTF-16 and a fixed set of code pages through iconv, and answers questions
 * about their byte structure. IconvName is the one list of supported pages: both conversions and
 * IsSupported go through it, and an unlisted number fails. Convert does the work in a temporary
 * buffer, so the caller's output changes only when the whole text has converted.
 */
#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace CodePage {
namespace {

const char* IconvName(UINT cp) {
  switch (cp) {
    case 1252: return "CP1252";
    case 936: return "CP936";
    case 950: return "CP950";
    case 932: return "CP932";
    case 949: return "CP949";
    case kGB2312: return "GB2312";
    case kBig5: return "BIG5";
    case kUtf8: return "UTF-8";
    default: return nullptr;
  }
}

// Runs one whole conversion; false on any invalid or unmappable input.
bool Convert(const char* to, const char* from, const char* in, size_t inLen, std::vector<char>& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // The extra 16 bytes give iconv a buffer even for empty input. The size is only a first guess,
  // since the loop grows it on E2BIG.
  out.assign(inLen * 4 + 16, '\0');
  char* src = const_cast<char*>(in);
  size_t srcLeft = inLen;
  char* dst = out.data();
  size_t dstLeft = out.size();
  bool ok = true;
  while (srcLeft > 0) {
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) {
      if (errno == E2BIG) {
        // Resizing may move the storage, so the write position is saved as an offset and dst
        // rebuilt from it. iconv has already advanced src and srcLeft, so the next round resumes
        // where this one stopped.
        const size_t used = static_cast<size_t>(dst - out.data());
        out.resize(out.size() * 2);
        dst = out.data() + used;
        dstLeft = out.size() - used;
        continue;
      }
      ok = false;
      break;
    }
  }
  // A call without input makes iconv write any closing shift sequence that a stateful encoding
  // needs.
  if (ok && iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1)) ok = false;
  out.resize(static_cast<size_t>(dst - out.data()));
  iconv_close(cd);
  return ok;
}

}  // namespace

bool IsSupported(UINT codePage) { return IconvName(codePage) != nullptr; }

bool IsDoubleByte(UINT codePage) {
  return codePage == 936 || codePage == 950 || codePage == 932 || codePage == 949 || codePage == kGB2312 ||
         codePage == kBig5;
}

bool IsLeadByte(UINT codePage, BYTE b) {
  switch (codePage) {
    case 936:
    case 950:
    case 949: return b >= 0x81 && b <= 0xFE;
    // Shift-JIS has two lead ranges; the bytes between them, 0xA0 to 0xDF, are not lead bytes, as
    // half-width katakana take one byte each.
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case kGB2312: return b >= 0xA1 && b <= 0xF7;
    case kBig5: return b >= 0xA1 && b <= 0xF9;
    default: return false;
  }
}

bool FromUnicode(UINT codePage, const QString& text, QByteArray& out) {
  const char* name = IconvName(codePage);
  if (!name) return false;
  std::vector<char> buf;
  // size() counts 16-bit units, hence the doubling. Naming the byte order keeps iconv from putting
  // a byte order mark in front.
  if (!Convert(name, "UTF-16LE", reinterpret_cast<const char*>(text.utf16()), static_cast<size_t>(text.size()) * 2,
               buf))
    return false;
  out = QByteArray(buf.data(), static_cast<qsizetype>(buf.size()));
  return true;
}

bool ToUnicode(UINT codePage, const QByteArray& bytes, QString& out) {
  const char* name = IconvName(codePage);
  if (!name) return false;
  std::vector<char> buf;
  if (!Convert("UTF-16LE", name, bytes.constData(), static_cast<size_t>(bytes.size()), buf)) return false;
  out = QString::fromUtf16(reinterpret_cast<const char16_t*>(buf.data()), static_cast<qsizetype>(buf.size() / 2));
  return true;
}

}  // namespace CodePage
