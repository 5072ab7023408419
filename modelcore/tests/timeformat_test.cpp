/*
 * Checks how the time format object splits a picture into typed fields, renders a time from them
 * with the names of a locale, and converts Windows pictures into its own percent notation. A test
 * usually gets its object from NewFormat, which sets the locale and then the picture; Fields reads
 * the parsed list back and Fmt renders a given time. Expected texts are literal because the times
 * are fixed, except in the test that passes no time and compares with the clock. The limits on
 * picture length, field count and output size are pinned here too.
 */
#include "modelcore/text/timeformat.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <vector>

namespace {

constexpr LCID kEnUS = 0x0409;
constexpr LCID kZhCN = 0x0804;

// With the default arguments the object has locale 0 and a null picture, hence no locale texts and
// no fields.
CVelObjPtr<IProjTimeFormat> NewFormat(LCID lcid = 0, const QString& picture = QString()) {
  CVelObjPtr<IProjTimeFormat> f;
  EXPECT_EQ(CreateTimeFormatObject(&f), S_OK);
  f->SetLocale(lcid);
  f->SetFormat(picture);
  return f;
}

// The day of the week comes before the day of the month and is taken as given, with 0 for Sunday.
// It is not derived from the date, so a test can pass a value such as 7 that is no day at all.
SYSTEMTIME Time(int y, int mo, int dow, int d, int h, int mi, int s) {
  SYSTEMTIME t;
  t.wYear = WORD(y);
  t.wMonth = WORD(mo);
  t.wDayOfWeek = WORD(dow);
  t.wDay = WORD(d);
  t.wHour = WORD(h);
  t.wMinute = WORD(mi);
  t.wSecond = WORD(s);
  return t;
}

// 7 March 2014 was a Friday.
const SYSTEMTIME kSample = Time(2014, 3, 5, 7, 9, 5, 1);

// The size counts the terminator, so 256 leaves room for 255 characters. Each use also checks that
// the returned count equals the length of the output.
QString Fmt(IProjTimeFormat* f, const SYSTEMTIME& t, int size = 256) {
  QString out;
  const int n = f->Format(out, size, &t);
  EXPECT_EQ(n, out.size());
  return out;
}

// One parsed piece of a picture. Type 1 is literal text and carries that text; the tokens have
// types 2 to 21 and an empty text.
struct Field {
  QString text;
  int type;
  // Lets whole field lists be compared in one expectation.
  bool operator==(const Field&) const = default;
};
std::vector<Field> Fields(IProjTimeFormat* f) {
  std::vector<Field> r;
  for (int i = 0; i < f->GetFieldCount(); ++i) {
    IProjTimeFormatField* field = nullptr;
    EXPECT_EQ(f->GetField(i, &field), S_OK);
    r.push_back({field->GetText(), field->GetType()});
    // The count stays at 1 even though GetField has just handed the field out. AddRef on a fresh
    // field also answers 1 in a later test, so these calls do not track how many references are
    // held.
    EXPECT_EQ(field->Release(), 1);
  }
  return r;
}

TEST(TimeFormat, CreatedEmpty) {
  EXPECT_EQ(CreateTimeFormatObject(nullptr), E_INVALIDARG);
  auto f = NewFormat();
  EXPECT_EQ(f->GetLocale(), 0u);
  EXPECT_EQ(f->GetFormat(), QString());
  EXPECT_EQ(f->GetFieldCount(), 0);
  // Valid indexes run from 0 to 39, so the loop also tries one step outside at each end.
  for (int i = -1; i <= 40; ++i) EXPECT_TRUE(f->GetLocaleText(i).isEmpty()) << i;
}

// Within a family the type rises with the number of letters, from 2 for %y to 4 for %yyyy, and the
// longest token wins, so each picture gives exactly one field. On the twelve-hour clock 0 and 12
// both show as 12, and 23 shows as 11. A month or weekday outside its range has no name, but a
// month number is still printed as it is.
TEST(TimeFormat, EveryTokenAloneAndItsOutput) {
  struct {
    const char* picture;
    int type;
    SYSTEMTIME time;
    const char* out;
  } const cases[] = {
      {"%yyyy", 4, kSample, "2014"},
      {"%yy", 3, kSample, "14"},
      {"%yy", 3, Time(2005, 1, 0, 1, 0, 0, 0), "05"},
      {"%yy", 3, Time(2000, 1, 0, 1, 0, 0, 0), ""},
      {"%y", 2, Time(2005, 1, 0, 1, 0, 0, 0), "5"},
      {"%y", 2, Time(1999, 1, 0, 1, 0, 0, 0), ""},
      {"%MMMM", 8, kSample, "March"},
      {"%MMM", 7, kSample, "Mar"},
      {"%MM", 6, kSample, "03"},
      {"%MM", 6, Time(2014, 11, 0, 1, 0, 0, 0), "11"},
      {"%M", 5, kSample, "3"},
      {"%dddd", 12, kSample, "Friday"},
      {"%ddd", 11, kSample, "Fri"},
      {"%dd", 10, kSample, "07"},
      {"%d", 9, kSample, "7"},
      {"%hh", 14, Time(2014, 3, 5, 7, 0, 30, 0), "12"},
      {"%hh", 14, Time(2014, 3, 5, 7, 13, 30, 0), "01"},
      {"%h", 13, Time(2014, 3, 5, 7, 23, 0, 0), "11"},
      {"%h", 13, Time(2014, 3, 5, 7, 12, 0, 0), "12"},
      {"%HH", 16, kSample, "09"},
      {"%H", 15, kSample, "9"},
      {"%mm", 18, kSample, "05"},
      {"%m", 17, kSample, "5"},
      {"%ss", 20, kSample, "01"},
      {"%s", 19, kSample, "1"},
      {"%tt", 21, Time(2014, 3, 5, 7, 11, 59, 0), "AM"},
      {"%tt", 21, Time(2014, 3, 5, 7, 12, 0, 0), "PM"},
      {"%MMMM", 8, Time(2014, 13, 5, 7, 0, 0, 0), ""},  // no such month: no name
      {"%M", 5, Time(2014, 13, 5, 7, 0, 0, 0), "13"},
      {"%dddd", 12, Time(2014, 3, 7, 7, 0, 0, 0), ""},  // no such day of the week
      {"%ddd", 11, Time(2014, 3, 0, 7, 0, 0, 0), "Sun"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    auto f = NewFormat(kEnUS, QString::fromLatin1(c.picture));
    // Parsing is checked before rendering, because a wrong split would make the output check
    // meaningless.
    ASSERT_EQ(Fields(f.get()), (std::vector<Field>{{QString(), c.type}}));
    EXPECT_EQ(Fmt(f.get(), c.time), QString::fromUtf8(c.out));
  }
}

TEST(TimeFormat, DateAndTimePictureSplitsIntoElevenFields) {
  // Six tokens and the five separators between them make the eleven fields, since a literal takes
  // a place of its own in the list.
  auto f = NewFormat(kEnUS, QStringLiteral("%yyyy-%MM-%dd %HH:%mm:%ss"));
  const std::vector<Field> expected = {
      {"", 4}, {"-", 1}, {"", 6}, {"-", 1}, {"", 10}, {" ", 1}, {"", 16}, {":", 1}, {"", 18}, {":", 1}, {"", 20},
  };
  EXPECT_EQ(Fields(f.get()), expected);
  EXPECT_EQ(Fmt(f.get(), kSample), QStringLiteral("2014-03-07 09:05:01"));
}

// Hour 0 becomes 12 in the morning and hour 13 becomes 01 in the afternoon. The %tt word is locale
// text 0 before noon and 1 from noon on.
TEST(TimeFormat, TwelveHourClockInEnglishAndChinese) {
  struct {
    LCID lcid;
    int hour;
    const char* out;
  } const cases[] = {
      {kEnUS, 0, "12 AM"},
      {kEnUS, 13, "01 PM"},
      {kZhCN, 0, "12 上午"},
      {kZhCN, 13, "01 下午"},
  };
  for (const auto& c : cases) {
    auto f = NewFormat(c.lcid, QStringLiteral("%hh %tt"));
    EXPECT_EQ(Fmt(f.get(), Time(2014, 3, 5, 7, c.hour, 30, 0)), QString::fromUtf8(c.out)) << c.lcid << " " << c.hour;
  }
}

// The texts lie in one list: 0 and 1 for the halves of the day, 2 to 8 for the weekdays from
// Sunday, 9 to 15 for their short forms, 16 to 27 for the months and 28 to 39 for the short
// months. For the sample, weekday 5 leads to index 2 + 5 = 7 and March to 16 + 2 = 18. Indexes
// outside 0 to 39 give an empty text.
TEST(TimeFormat, LocaleTextsOfEnglishAndChinese) {
  struct {
    LCID lcid;
    std::vector<std::pair<int, const char*>> texts;
    const char* names;  // "%dddd %MMMM %ddd %MMM" of the sample
  } const cases[] = {
      {kEnUS,
       {{0, "AM"},
        {1, "PM"},
        {2, "Sunday"},
        {8, "Saturday"},
        {9, "Sun"},
        {15, "Sat"},
        {16, "January"},
        {27, "December"},
        {28, "Jan"},
        {39, "Dec"},
        {40, ""},
        {-1, ""}},
       "Friday March Fri Mar"},
      {kZhCN,
       {{0, "上午"}, {1, "下午"}, {2, "星期日"}, {9, "周日"}, {16, "一月"}, {28, "1月"}, {40, ""}},
       "星期五 三月 周五 3月"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lcid);
    auto f = NewFormat(c.lcid, QStringLiteral("%dddd %MMMM %ddd %MMM"));
    EXPECT_EQ(f->GetLocale(), c.lcid);
    for (const auto& [index, text] : c.texts) EXPECT_EQ(f->GetLocaleText(index), QString::fromUtf8(text)) << index;
    EXPECT_EQ(Fmt(f.get(), kSample), QString::fromUtf8(c.names));
  }
}

TEST(TimeFormat, ChangingLocaleReloadsAndUnknownLocaleClears) {
  auto f = NewFormat(kEnUS, QStringLiteral("%MMMM"));
  EXPECT_EQ(Fmt(f.get(), kSample), QStringLiteral("March"));
  // The picture is not set again: its fields stay, and only the names they are rendered with
  // change.
  EXPECT_EQ(f->SetLocale(kZhCN), S_OK);
  EXPECT_EQ(Fmt(f.get(), kSample), QStringLiteral("三月"));
  // An unknown locale is accepted and remembered, but its texts are empty, so a picture made of a
  // month name alone renders as nothing.
  EXPECT_EQ(f->SetLocale(0x1234), S_OK);
  EXPECT_EQ(f->GetLocale(), 0x1234u);
  EXPECT_EQ(Fmt(f.get(), kSample), QString());
  EXPECT_TRUE(f->GetLocaleText(0).isEmpty());
}

// A doubled percent and an unknown token both end up in the literal text around them: 100%% is the
// single field 100%, and a%qb gives aqb without its percent. After a token the percent starts a
// new literal. A lone percent at the end is dropped.
TEST(TimeFormat, LiteralPercentAndUnknownTokens) {
  struct {
    const char* picture;
    std::vector<Field> fields;
  } const cases[] = {
      {"100%%", {{"100%", 1}}},      {"%q", {{"q", 1}}}, {"a%qb%d", {{"aqb", 1}, {"", 9}}}, {"%", {}},
      {"%d%%", {{"", 9}, {"%", 1}}},
  };
  for (const auto& c : cases) {
    auto f = NewFormat(kEnUS, QString::fromLatin1(c.picture));
    EXPECT_EQ(Fields(f.get()), c.fields) << c.picture;
  }
  auto f = NewFormat(kEnUS, QStringLiteral("100%%"));
  EXPECT_EQ(Fmt(f.get(), kSample), QStringLiteral("100%"));
}

// Fields beyond the seventeenth are dropped without an error, so twenty day tokens print only
// seventeen sevens.
TEST(TimeFormat, FieldListKeepsSeventeenFields) {
  QString twenty;
  for (int i = 0; i < 20; ++i) twenty += QStringLiteral("%d");
  auto f = NewFormat(kEnUS, twenty);
  EXPECT_EQ(f->GetFieldCount(), 17);
  EXPECT_EQ(Fmt(f.get(), kSample), QString(17, u'7'));

  // A literal before a token takes the last place; the token is left out.
  QString sixteen;
  for (int i = 0; i < 16; ++i) sixteen += QStringLiteral("%d");
  // The sixteen tokens fill places 0 to 15 and x takes place 16, so neither the following %d nor
  // the y finds room.
  f->SetFormat(sixteen + QStringLiteral("x%dy"));
  const auto fields = Fields(f.get());
  ASSERT_EQ(fields.size(), 17u);
  EXPECT_EQ(fields.back(), (Field{"x", 1}));
}

// Of 300 letters the picture keeps 254, and the one literal field made from it keeps 253.
TEST(TimeFormat, PictureAndLiteralTextAreBounded) {
  auto f = NewFormat(kEnUS, QString(300, u'a'));
  EXPECT_EQ(f->GetFormat().size(), 254);
  const auto fields = Fields(f.get());
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].text.size(), 253);  // the text buffer keeps room for the terminator

  f->SetFormat(QString());
  // Setting a null picture must also empty the field list left by the long one.
  EXPECT_EQ(f->GetFormat(), QString());
  EXPECT_EQ(f->GetFieldCount(), 0);
}

TEST(TimeFormat, GetFieldRefusesBadArguments) {
  // This picture has two fields, so -1 and 2 are the nearest indexes outside the valid range.
  auto f = NewFormat(kEnUS, QStringLiteral("%d-"));
  EXPECT_EQ(f->GetField(0, nullptr), E_INVALIDARG);
  for (int index : {-1, 2}) {
    // Starts from a pointer that is not null, so the check below shows that a refused call clears
    // it.
    IProjTimeFormatField* field = reinterpret_cast<IProjTimeFormatField*>(0x1);
    EXPECT_EQ(f->GetField(index, &field), E_INVALIDARG);
    EXPECT_EQ(field, nullptr);
  }
  IProjTimeFormatField* field = nullptr;
  ASSERT_EQ(f->GetField(1, &field), S_OK);
  EXPECT_EQ(field->AddRef(), 1);
  EXPECT_EQ(field->GetText(), QStringLiteral("-"));
}

// The size includes the terminator and the cut may fall inside a field: size 7 leaves six
// characters, 2014-0, and size 12 leaves eleven, ending in Mar. Zero and negative sizes give an
// empty output and a count of 0.
TEST(TimeFormat, OutputIsCutToTheGivenSize) {
  auto f = NewFormat(kEnUS, QStringLiteral("%yyyy-%MM %MMMM"));
  struct {
    int size;
    const char* out;
  } const cases[] = {{0, ""},
                     {-3, ""},
                     {1, ""},
                     {3, "20"},
                     {5, "2014"},
                     {7, "2014-0"},
                     {8, "2014-03"},
                     {12, "2014-03 Mar"},
                     {100, "2014-03 March"}};
  for (const auto& c : cases) EXPECT_EQ(Fmt(f.get(), kSample, c.size), QString::fromLatin1(c.out)) << c.size;
}

TEST(TimeFormat, NullTimeIsNow) {
  auto f = NewFormat(kEnUS, QStringLiteral("%yyyy-%MM-%dd %HH:%mm:%ss"));
  QString out;
  // The output has whole seconds only, so it can lie almost a second before the moment it was
  // taken. Taken at 10:00:00.900 it reads 10:00:00, which would fall before an unshifted lower
  // bound.
  const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
  // Four digits for the year, five fields of two digits and five separators make 19 characters.
  ASSERT_EQ(f->Format(out, 32, nullptr), 19);
  const QDateTime after = QDateTime::currentDateTime();
  const QDateTime now = QDateTime::fromString(out, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  ASSERT_TRUE(now.isValid()) << out.toStdString();
  EXPECT_LE(before, now) << out.toStdString();
  EXPECT_LE(now, after) << out.toStdString();
}

// A run of equal letters becomes the token of that length, or the longest one of its family: yyy
// and yyyyyy both give %yyyy. A single t already gives %tt, and gg is dropped while the space
// after it stays. Quotes are removed and a doubled quote stands for one, inside or outside quoted
// text. Text after a quote that is never closed is lost.
TEST(TimeFormat, ConvertsWindowsPictures) {
  struct {
    const char* picture;
    const char* out;
  } const cases[] = {
      {"yyyy'年'M'月'd'日'", "%yyyy年%M月%d日"},
      {"hh:mm:ss tt", "%hh:%mm:%ss %tt"},
      {"yyy", "%yyyy"},
      {"yyyyyy", "%yyyy"},
      {"y/yy", "%y/%yy"},
      {"HHH h m sss", "%HH %h %m %ss"},
      {"MMMMM dddddd", "%MMMM %dddd"},
      {"M d MMM ddd", "%M %d %MMM %ddd"},
      {"t ttt", "%tt %tt"},
      {"gg yyyy", " %yyyy"},
      {"'o''clock' ''", "o'clock '"},
      {"h 'open", "%h "},
      {"50% f", "50% f"},
      {"", ""},
  };
  auto f = NewFormat();
  for (const auto& c : cases) {
    QString out;
    const int n = f->ConvertPicture(QString::fromUtf8(c.picture), out, 255);
    EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.picture;
    EXPECT_EQ(n, out.size());
  }
}

// The size counts the terminator, but a token needs one character more than that: %yyyy has five
// characters and fits in 7, not in 6. Plain and quoted text may use the room up to the terminator,
// so size 4 holds abc. Conversion stops at the first token that does not fit.
TEST(TimeFormat, ConvertLeavesRoomAfterATokenOrStops) {
  struct {
    const char* picture;
    int size;
    const char* out;
  } const cases[] = {
      {"yyyy", 6, ""},         // the token would fill the room to the last character
      {"yyyy", 7, "%yyyy"},    // one character of room left after it
      {"ab yyyy", 8, "ab "},   // the output ends where the token does not fit
      {"abcdef", 4, "abc"},    // plain text fills the room
      {"'abcdef'", 4, "abc"},  // so does quoted text
      {"yyyy", 0, ""},        {"yyyy", 1, ""},
  };
  auto f = NewFormat();
  for (const auto& c : cases) {
    QString out;
    // Counting bytes gives the number of characters here because the expected texts are plain
    // ASCII.
    EXPECT_EQ(f->ConvertPicture(QString::fromUtf8(c.picture), out, c.size), int(strlen(c.out)));
    EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.picture << " " << c.size;
  }
}

}  // namespace
