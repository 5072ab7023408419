// The locales of the system: our own table {LCID, name, default ANSI code page}
// stands in for the installed Windows locales, so nothing follows the machine's
// locale or LANG. Texts of a locale come from QLocale, its language name from ICU.
#pragma once

#include <QLocale>
#include <QString>
#include <span>
#include <vector>

#include "platform/wintypes.h"

struct ProjLocaleInfo {
  LCID lcid;
  const char* name;   // BCP 47 name, as QLocale reads it
  UINT ansiCodePage;  // default ANSI code page; 0 for a locale without one
};

// The system's and the user's default locale: Chinese (PRC), code page 936.
inline constexpr LCID kProjDefaultLcid = 0x0804;

// Every known locale, in LCID order.
std::span<const ProjLocaleInfo> ProjLocaleTable();
// The table row of an LCID; null when the locale is not known.
const ProjLocaleInfo* ProjFindLocale(LCID lcid);
// Whether the locale is known ("installed").
bool ProjIsValidLocale(LCID lcid);
// Default ANSI code page of the locale; 0 when unknown or when it has none.
UINT ProjLocaleAnsiCodePage(LCID lcid);
// The QLocale for the locale's texts; the C locale when unknown.
QLocale ProjLocaleToQLocale(LCID lcid);
// The locale's language display name in Chinese, the interface's language, e.g.
// "英语（美国）" (at most 128 characters); empty when unknown.
QString ProjLocaleLanguageName(LCID lcid);

// The known locales whose default ANSI code page one of the font charsets
// carries, sorted by language name without regard to case.
class CProjLocales {
 public:
  CProjLocales();
  ~CProjLocales();
  CProjLocales(const CProjLocales&) = delete;
  CProjLocales& operator=(const CProjLocales&) = delete;

  void Refresh();
  int GetCount() const;
  // CInvalidArgException for an index outside 0 .. count - 1.
  LCID GetAt(int index) const;

  // Called for each known locale while a refresh runs; TRUE to go on.
  static BOOL EnumProc(LCID lcid);
  // Orders two LCIDs by language name, ignoring case (<0, 0, >0).
  static int SortProc(LCID a, LCID b);

  // The object being refreshed while a refresh runs, else null. A refresh must
  // not run on two threads at once.
  static CProjLocales* m_pInst;

 private:
  std::vector<LCID> m_lcids;
  std::vector<UINT> m_codePages;
};
