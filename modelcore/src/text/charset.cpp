#include "modelcore/text/charset.h"

#include "platform/codepage.h"

namespace {

// The stepping every charset shares; only the lead range differs.
class CCharsetBase : public CObjStaticImpl<IProjCharset> {
 public:
  CCharsetBase(int type, UINT codePage, const char* name, UINT leadRule)
      : m_type(type), m_codePage(codePage), m_name(name), m_leadRule(leadRule) {}

  UINT GetCodePage() override { return m_codePage; }
  int GetType() override { return m_type; }
  QString GetName() override { return QString::fromLatin1(m_name); }
  BOOL IsLeadByte(BYTE b) override { return CodePage::IsLeadByte(m_leadRule, b) ? 1 : 0; }

  const char* Next(const char* p) override {
    if (*p == '\0') return p;
    const bool lead = IsLeadByte(static_cast<BYTE>(*p));
    ++p;
    if (lead && *p != '\0') ++p;
    return p;
  }

  const char* Prev(const char* begin, const char* p) override {
    if (p <= begin) return begin;
    const char* last = p - 1;
    // A lead-range byte cannot stand alone, so it ends a double-byte character.
    if (IsLeadByte(static_cast<BYTE>(*last))) return last - begin >= 1 ? last - 1 : begin;
    // Otherwise the run of lead-range bytes before it decides: an odd run means
    // the byte before `last` opens a pair that `last` closes.
    int run = 0;
    for (const char* q = last; q > begin && IsLeadByte(static_cast<BYTE>(q[-1])); --q) ++run;
    return (run & 1) ? last - 1 : last;
  }

 private:
  const int m_type;
  const UINT m_codePage;
  const char* const m_name;
  const UINT m_leadRule;  // the code page whose lead bytes are the charset's
};

class CCharsetASCII final : public CCharsetBase {
 public:
  CCharsetASCII() : CCharsetBase(kCharsetAscii, 1252, "ascii(1252)", 1252) {}
  int GetGlyphIndex(BYTE lead, BYTE) override { return lead; }
};

class CCharsetGBK final : public CCharsetBase {
 public:
  CCharsetGBK() : CCharsetBase(kCharsetGBK, 936, "gbk", 936) {}
  // 190 trail bytes a row: 0x40..0x7E and 0x80..0xFE.
  int GetGlyphIndex(BYTE lead, BYTE trail) override {
    if (trail == 0x7F) return -1;
    return (lead - 0x81) * 190 + (trail - (trail < 0x7F ? 0x40 : 0x41));
  }
};

class CCharsetGB2312 final : public CCharsetBase {
 public:
  CCharsetGB2312() : CCharsetBase(kCharsetGB2312, 936, "gb2312", CodePage::kGB2312) {}
  int GetGlyphIndex(BYTE lead, BYTE trail) override { return (lead - 0xA1) * 94 + (trail - 0xA1); }
};

class CCharsetBIG5 final : public CCharsetBase {
 public:
  CCharsetBIG5() : CCharsetBase(kCharsetBIG5, 950, "big5", CodePage::kBig5) {}
  // 157 trail bytes a row: 0x40..0x7E and 0xA1..0xFE.
  int GetGlyphIndex(BYTE lead, BYTE trail) override {
    if (trail >= 0x7F && trail <= 0xA0) return -1;
    return (lead - 0xA1) * 157 + (trail - (trail <= 0x7E ? 0x40 : 0x62));
  }
};

}  // namespace

extern "C" HRESULT CreateCharsetObject(int type, IProjCharset** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  static CCharsetASCII s_ascii;
  static CCharsetGBK s_gbk;
  static CCharsetGB2312 s_gb2312;
  static CCharsetBIG5 s_big5;
  switch (type) {
    case kCharsetAscii: *out = &s_ascii; break;
    case kCharsetGBK: *out = &s_gbk; break;
    case kCharsetGB2312: *out = &s_gb2312; break;
    case kCharsetBIG5: *out = &s_big5; break;
    default: return E_NOTIMPL;
  }
  return S_OK;
}
