/*
 * Checks the locale table and the lookups by LCID built on it: code page, Chinese display name,
 * validity and the matching QLocale. It also checks CProjLocales, a list that is empty until
 * Refresh picks the locales of three code pages and sorts them by name. The lookups must give the
 * same results whatever the default locale of the process is.
 */
#include "modelcore/text/locales.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <algorithm>

#include "platform/exceptions.h"

namespace {

TEST(Locales, TableIsOrderedAndEveryNameIsKnownToQt) {
  const auto table = ProjLocaleTable();
  ASSERT_FALSE(table.empty());
  for (size_t i = 0; i < table.size(); ++i) {
    const ProjLocaleInfo& e = table[i];
    if (i > 0) {
      // Strictly less, so a duplicate LCID fails here as well as a wrong order.
      EXPECT_LT(table[i - 1].lcid, e.lcid);
    }
    // Compares addresses: the lookup has to return the entry in the table, not a copy of it.
    EXPECT_EQ(ProjFindLocale(e.lcid), &e);
    const QLocale l = ProjLocaleToQLocale(e.lcid);
    // The table writes names with a hyphen and Qt with an underscore, as in "en-US" and "en_US". A
    // name that Qt did not know would come back as a different one.
    EXPECT_EQ(l.name(), QString::fromLatin1(e.name).replace(u'-', u'_')) << e.name;
  }
}

TEST(Locales, CodePagesAndNamesOfPinnedLcids) {
  struct {
    LCID lcid;
    UINT codePage;
    const char* language;
  } const cases[] = {
      {0x0409, 1252, "英语（美国）"},
      {0x0804, 936, "中文（中国）"},
      {0x0404, 950, "中文（台湾）"},
      {0x0C04, 950, "中文（中国香港特别行政区）"},
      {0x0419, 1251, "俄语（俄罗斯）"},
      {0x0411, 932, "日语（日本）"},
      {0x0439, 0, "印地语（印度）"},
      {0x1234, 0, ""},
      {0, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lcid);
    EXPECT_EQ(ProjLocaleAnsiCodePage(c.lcid), c.codePage);
    EXPECT_EQ(ProjLocaleLanguageName(c.lcid), QString::fromUtf8(c.language));
    EXPECT_EQ(ProjIsValidLocale(c.lcid), *c.language != '\0');
  }
  EXPECT_EQ(ProjLocaleAnsiCodePage(kProjDefaultLcid), 936u);
  EXPECT_EQ(ProjLocaleToQLocale(0x1234), QLocale::c());
}

// The process's default QLocale and ICU's default locale (both taken from LANG)
// change nothing.
TEST(Locales, IndependentOfTheDefaultLocales) {
  // A default-constructed QLocale copies the current default. Both defaults are put back at the
  // end, because later tests run in the same process.
  const QLocale saved;
  const icu::Locale savedIcu;
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale("ru", "RU"), status);
  ASSERT_TRUE(U_SUCCESS(status));
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  EXPECT_EQ(ProjLocaleLanguageName(0x0407), QStringLiteral("德语（德国）"));
  EXPECT_EQ(ProjLocaleLanguageName(0x0C07), QStringLiteral("德语（奥地利）"));
  EXPECT_EQ(ProjLocaleToQLocale(0x1234), QLocale::c());
  QLocale::setDefault(saved);
  icu::Locale::setDefault(savedIcu, status);
}

TEST(Locales, RefreshListsLocalesOfTheCharsetCodePagesSortedByName) {
  CProjLocales locales;
  EXPECT_EQ(locales.GetCount(), 0);
  locales.Refresh();
  // Creating and filling a local object does not make it the shared instance.
  EXPECT_EQ(CProjLocales::m_pInst, nullptr);

  std::vector<LCID> listed;
  for (int i = 0; i < locales.GetCount(); ++i) listed.push_back(locales.GetAt(i));
  auto has = [&](LCID id) { return std::find(listed.begin(), listed.end(), id) != listed.end(); };
  EXPECT_TRUE(has(0x0804));
  EXPECT_TRUE(has(0x0409));
  EXPECT_TRUE(has(0x0404));
  EXPECT_FALSE(has(0x0419));  // 1251
  EXPECT_FALSE(has(0x0411));  // 932
  EXPECT_FALSE(has(0x0439));  // no ANSI code page

  // Counted from the table with the same three code pages, so a locale added to the table does not
  // break the test.
  const auto expected = std::count_if(ProjLocaleTable().begin(), ProjLocaleTable().end(), [](const ProjLocaleInfo& e) {
    return e.ansiCodePage == 1252 || e.ansiCodePage == 936 || e.ansiCodePage == 950;
  });
  EXPECT_EQ(locales.GetCount(), expected);
  for (size_t i = 1; i < listed.size(); ++i)
    EXPECT_LE(ProjLocaleLanguageName(listed[i - 1]).compare(ProjLocaleLanguageName(listed[i]), Qt::CaseInsensitive), 0);
  // By the Chinese names, code point by code point: "中文（中国澳门…）" before "中文（中国）",
  // whose "）" is U+FF09, and the Chinese locales before the others.
  const std::vector<LCID> chineseFirst = {0x1404, 0x0C04, 0x0804, 0x0404, 0x1004};
  // Guards the range of five below, which would otherwise run past the end of a shorter list.
  ASSERT_GE(listed.size(), chineseFirst.size());
  EXPECT_EQ(std::vector<LCID>(listed.begin(), listed.begin() + 5), chineseFirst);

  // A Refresh that merely appended would double the count.
  locales.Refresh();  // starts afresh
  EXPECT_EQ(locales.GetCount(), expected);
}

TEST(Locales, GetAtOutsideTheListRaisesInvalidArgument) {
  CProjLocales locales;
  // Before Refresh the list is empty, so even index 0 is out of range.
  EXPECT_THROW(locales.GetAt(0), CInvalidArgException);
  locales.Refresh();
  EXPECT_THROW(locales.GetAt(-1), CInvalidArgException);
  EXPECT_THROW(locales.GetAt(locales.GetCount()), CInvalidArgException);
  EXPECT_NO_THROW(locales.GetAt(locales.GetCount() - 1));
}

}  // namespace
