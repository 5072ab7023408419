/*
 * Answers questions about a fixed table of Windows locales and builds a sorted list of those whose
 * ANSI code page belongs to a charset the program can create. The free functions find a table
 * entry by binary search and derive the code page, QLocale or Chinese name from it.
 * CProjLocales::Refresh first gathers the charsets' code pages, then filters the table through
 * EnumProc and sorts the result through SortProc. These two are static and get no context
 * argument, so EnumProc reaches the object through m_pInst, which is set just while Refresh runs.
 */
#include "modelcore/text/locales.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>

#include "modelcore/text/charset.h"
#include "platform/exceptions.h"

namespace {

// Windows' LCIDs and default ANSI code pages, in LCID order.
constexpr ProjLocaleInfo kLocales[] = {
    {0x0401, "ar-SA", 1256}, {0x0402, "bg-BG", 1251}, {0x0403, "ca-ES", 1252}, {0x0404, "zh-TW", 950},
    {0x0405, "cs-CZ", 1250}, {0x0406, "da-DK", 1252}, {0x0407, "de-DE", 1252}, {0x0408, "el-GR", 1253},
    {0x0409, "en-US", 1252}, {0x040B, "fi-FI", 1252}, {0x040C, "fr-FR", 1252}, {0x040D, "he-IL", 1255},
    {0x040E, "hu-HU", 1250}, {0x0410, "it-IT", 1252}, {0x0411, "ja-JP", 932},  {0x0412, "ko-KR", 949},
    {0x0413, "nl-NL", 1252}, {0x0414, "nb-NO", 1252}, {0x0415, "pl-PL", 1250}, {0x0416, "pt-BR", 1252},
    {0x0418, "ro-RO", 1250}, {0x0419, "ru-RU", 1251}, {0x041D, "sv-SE", 1252}, {0x041E, "th-TH", 874},
    {0x041F, "tr-TR", 1254}, {0x0421, "id-ID", 1252}, {0x0422, "uk-UA", 1251}, {0x042A, "vi-VN", 1258},
    {0x0439, "hi-IN", 0},    {0x043E, "ms-MY", 1252}, {0x0804, "zh-CN", 936},  {0x0807, "de-CH", 1252},
    {0x0809, "en-GB", 1252}, {0x080A, "es-MX", 1252}, {0x0816, "pt-PT", 1252}, {0x0C04, "zh-HK", 950},
    {0x0C07, "de-AT", 1252}, {0x0C09, "en-AU", 1252}, {0x0C0A, "es-ES", 1252}, {0x0C0C, "fr-CA", 1252},
    {0x1004, "zh-SG", 936},  {0x1009, "en-CA", 1252}, {0x1404, "zh-MO", 950},
};

constexpr int kMaxLanguageName = 128;

// The locale's name in the interface's language, Chinese (PRC), from ICU's locale data:
// "中文（中国）" for zh-CN, whatever the machine's own locale.
QString ChineseDisplayName(const ProjLocaleInfo& e) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale = icu::Locale::forLanguageTag(e.name, status);
  // A tag ICU cannot read gives an empty name, which callers also get for an unknown LCID.
  if (U_FAILURE(status)) return QString();
  icu::UnicodeString name;
  locale.getDisplayName(icu::Locale::getSimplifiedChinese(), name);
  return QString::fromUtf16(name.getBuffer(), name.length()).left(kMaxLanguageName);
}

}  // namespace

std::span<const ProjLocaleInfo> ProjLocaleTable() { return kLocales; }

const ProjLocaleInfo* ProjFindLocale(LCID lcid) {
  // The search needs the table in ascending LCID order; an entry added out of order could make
  // itself or others unfindable. When the LCID is absent, lower_bound stops at the next larger
  // one, hence the equality test below.
  const auto it = std::lower_bound(std::begin(kLocales), std::end(kLocales), lcid,
                                   [](const ProjLocaleInfo& e, LCID id) { return e.lcid < id; });
  return it != std::end(kLocales) && it->lcid == lcid ? it : nullptr;
}

bool ProjIsValidLocale(LCID lcid) { return ProjFindLocale(lcid) != nullptr; }

UINT ProjLocaleAnsiCodePage(LCID lcid) {
  const ProjLocaleInfo* e = ProjFindLocale(lcid);
  // Zero means an unknown LCID, but also a known locale without an ANSI code page, such as hi-IN;
  // ProjIsValidLocale tells them apart.
  return e ? e->ansiCodePage : 0;
}

QLocale ProjLocaleToQLocale(LCID lcid) {
  const ProjLocaleInfo* e = ProjFindLocale(lcid);
  return e ? QLocale(QString::fromLatin1(e->name)) : QLocale::c();
}

QString ProjLocaleLanguageName(LCID lcid) {
  // Looked up once: a refresh's sort and every drawn list item ask again.
  static const auto names = [] {
    std::array<QString, std::size(kLocales)> all;
    // Each name is stored at its locale's table index, which lets the pointer difference below
    // serve as the index.
    for (size_t i = 0; i < all.size(); ++i) all[i] = ChineseDisplayName(kLocales[i]);
    return all;
  }();
  const ProjLocaleInfo* e = ProjFindLocale(lcid);
  return e ? names[static_cast<size_t>(e - kLocales)] : QString();
}

CProjLocales* CProjLocales::m_pInst = nullptr;

CProjLocales::CProjLocales() = default;
CProjLocales::~CProjLocales() = default;

void CProjLocales::Refresh() {
  m_lcids.clear();
  m_codePages.clear();
  for (int type = 0; type <= 5; ++type) {
    IProjCharset* cs = nullptr;
    // Types the factory refuses are skipped. Two charsets may add the same code page, as GBK and
    // GB2312 both do with 936; the search in EnumProc is not affected by that.
    if (SUCCEEDED(CreateCharsetObject(type, &cs))) {
      m_codePages.push_back(cs->GetCodePage());
      cs->Release();
    }
  }
  // Must be set before the loop, because EnumProc ends the enumeration at once when it is null.
  m_pInst = this;
  for (const ProjLocaleInfo& e : kLocales)
    if (!EnumProc(e.lcid)) break;
  // Locales whose names compare equal keep their LCID order from the table.
  std::stable_sort(m_lcids.begin(), m_lcids.end(), [](LCID a, LCID b) { return SortProc(a, b) < 0; });
  m_pInst = nullptr;
}

int CProjLocales::GetCount() const { return static_cast<int>(m_lcids.size()); }

LCID CProjLocales::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) throw CInvalidArgException();
  return m_lcids[static_cast<size_t>(index)];
}

BOOL CProjLocales::EnumProc(LCID lcid) {
  CProjLocales* self = m_pInst;
  if (!self) return FALSE;
  const UINT cp = ProjLocaleAnsiCodePage(lcid);
  // A Russian locale with code page 1251, for instance, is left out unless some charset reports
  // 1251.
  if (std::find(self->m_codePages.begin(), self->m_codePages.end(), cp) != self->m_codePages.end())
    self->m_lcids.push_back(lcid);
  return TRUE;
}

int CProjLocales::SortProc(LCID a, LCID b) {
  return ProjLocaleLanguageName(a).compare(ProjLocaleLanguageName(b), Qt::CaseInsensitive);
}
