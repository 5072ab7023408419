/*
 * Formats a SYSTEMTIME by a picture made of literal text and %-tokens, with day, month and AM/PM
 * texts taken from a locale. SetFormat stores the picture and has Split break it into a fixed
 * array of fields; Format walks these fields and writes numbers, locale texts or literals.
 * SetLocale fills the texts that Format reads, and may be called before or after SetFormat, since
 * fields hold token types and no locale text. ConvertPicture stands apart: it translates a Windows
 * picture into the %-notation and changes no member.
 */
#include "modelcore/text/timeformat.h"

#include <QDateTime>
#include <array>

#include "modelcore/text/locales.h"
#include "platform/systime.h"

namespace {

constexpr int kMaxFields = 17;
constexpr int kMaxPicture = 254;
// With one terminator counted per text, a single literal can reach 253 characters.
constexpr int kTextBuffer = 254;  // literal texts of all fields, each terminated
constexpr int kMaxDesignator = 31;
constexpr int kMaxLocaleText = 79;

// Day names Sunday..Saturday, abbreviated ones, month names, abbreviated ones.
constexpr int kFullDays = 0;
constexpr int kAbbrDays = 7;
constexpr int kFullMonths = 14;
constexpr int kAbbrMonths = 26;
// The sum of 7 + 7 + 12 + 12 names. The offsets above are the start of each group, so a new group
// must also move this total.
constexpr int kLocaleTexts = 38;

// The letters exclude the leading "%", which Split has already seen when it compares them.
struct Token {
  QStringView letters;
  int type;  // 0: "%%", a literal "%"
};

// Tried in this order at each "%": longer forms first.
constexpr Token kTokens[] = {
    {u"yyyy", kTimeFieldYear4},     {u"yy", kTimeFieldYear2},      {u"y", kTimeFieldYear},
    {u"MMMM", kTimeFieldMonthName}, {u"MMM", kTimeFieldMonthAbbr}, {u"MM", kTimeFieldMonth2},
    {u"M", kTimeFieldMonth},        {u"dddd", kTimeFieldDayName},  {u"ddd", kTimeFieldDayAbbr},
    {u"dd", kTimeFieldDay2},        {u"d", kTimeFieldDay},         {u"hh", kTimeFieldHour12_2},
    {u"h", kTimeFieldHour12},       {u"HH", kTimeFieldHour24_2},   {u"H", kTimeFieldHour24},
    {u"mm", kTimeFieldMinute2},     {u"m", kTimeFieldMinute},      {u"ss", kTimeFieldSecond2},
    {u"s", kTimeFieldSecond},       {u"tt", kTimeFieldAmPm},       {u"%", 0},
};

// For a literal the text is what Format prints; for a token the text is empty and the type alone
// decides. The objects live in the format's array and are overwritten by Set.
class CProjTimeFormatField final : public CObjStaticImpl<IProjTimeFormatField> {
 public:
  virtual ~CProjTimeFormatField() = default;
  QString GetText() override { return m_text; }
  int GetType() override { return m_type; }

  void Set(const QString& text, int type) {
    m_text = text;
    m_type = type;
  }

 private:
  QString m_text;
  int m_type = kTimeFieldText;
};

class CProjTimeFormat final : public CObjBaseImpl<IProjTimeFormat> {
 public:
  LCID GetLocale() override { return m_lcid; }

  HRESULT SetLocale(LCID lcid) override {
    // The initial LCID is 0, so setting 0 on a new object returns here with all texts empty.
    if (lcid == m_lcid) return S_OK;
    m_am.clear();
    m_pm.clear();
    for (QString& t : m_texts) t.clear();
    // An unknown locale is still accepted and stored: the old texts are gone, and name and AM/PM
    // tokens then print nothing.
    if (ProjIsValidLocale(lcid)) {
      const QLocale l = ProjLocaleToQLocale(lcid);
      m_am = l.amText().left(kMaxDesignator);
      m_pm = l.pmText().left(kMaxDesignator);
      for (int i = 0; i < 7; ++i) {
        // Qt numbers Monday as 1 and Sunday as 7, whereas SYSTEMTIME counts from Sunday as 0;
        // storing Sunday first lets Format index by wDayOfWeek directly.
        const int qtDay = i == 0 ? 7 : i;  // Sunday first
        m_texts[kFullDays + i] = l.standaloneDayName(qtDay, QLocale::LongFormat).left(kMaxLocaleText);
        m_texts[kAbbrDays + i] = l.standaloneDayName(qtDay, QLocale::ShortFormat).left(kMaxLocaleText);
      }
      for (int i = 0; i < 12; ++i) {
        m_texts[kFullMonths + i] = l.standaloneMonthName(i + 1, QLocale::LongFormat).left(kMaxLocaleText);
        m_texts[kAbbrMonths + i] = l.standaloneMonthName(i + 1, QLocale::ShortFormat).left(kMaxLocaleText);
      }
    }
    m_lcid = lcid;
    return S_OK;
  }

  QString GetLocaleText(int index) override {
    if (index == 0) return m_am;
    if (index == 1) return m_pm;
    // The two designators come first, so the names are shifted by 2: index 2 is Sunday and index
    // 16, from 2 + 14, is January.
    if (index >= 2 && index < 2 + kLocaleTexts) return m_texts[static_cast<size_t>(index - 2)];
    return QString();
  }

  QString GetFormat() override { return m_picture; }

  HRESULT SetFormat(const QString& picture) override {
    if (picture == m_picture) return S_OK;
    // A longer picture is cut before it is split, so a token lying across character 254 is seen
    // only in part.
    m_picture = picture.left(kMaxPicture);
    Split();
    return S_OK;
  }

  // Returns the number of characters written. The size includes a terminator: with 6, "12:34:56"
  // comes out as "12:34".
  int Format(QString& out, int size, const SYSTEMTIME* time) override {
    out.clear();
    if (size <= 0) return 0;
    // A null time stands for the current local time, read once so that all fields show the same
    // moment.
    const SYSTEMTIME st = time ? *time : GetLocalTime();
    const qsizetype room = size - 1;
    // Everything is copied as far as it fits, so the result is a prefix.
    auto put = [&](const QString& s) { out += QStringView(s).left(room - out.size()); };
    auto number = [&](int v, bool twoDigits) {
      put((twoDigits && v < 10 ? QStringLiteral("0") : QString()) + QString::number(v));
    };
    for (int i = 0; i < m_count && out.size() < room; ++i) {
      CProjTimeFormatField& f = m_fields[static_cast<size_t>(i)];
      // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
      const int hour12 = st.wHour == 0 ? 12 : (st.wHour > 12 ? st.wHour - 12 : st.wHour);
      switch (f.GetType()) {
        case kTimeFieldText: put(f.GetText()); break;
        case kTimeFieldYear4: number(st.wYear, false); break;
        case kTimeFieldYear2:
          if (st.wYear > 2000) number(st.wYear - 2000, true);
          break;
        case kTimeFieldYear:
          if (st.wYear > 2000) number(st.wYear - 2000, false);
          break;
        case kTimeFieldMonthName:
          // Month and weekday come from the caller and index an array, so a value out of range
          // prints nothing.
          if (st.wMonth >= 1 && st.wMonth <= 12) put(m_texts[static_cast<size_t>(kFullMonths + st.wMonth - 1)]);
          break;
        case kTimeFieldMonthAbbr:
          if (st.wMonth >= 1 && st.wMonth <= 12) put(m_texts[static_cast<size_t>(kAbbrMonths + st.wMonth - 1)]);
          break;
        case kTimeFieldMonth2: number(st.wMonth, true); break;
        case kTimeFieldMonth: number(st.wMonth, false); break;
        case kTimeFieldDayName:
          if (st.wDayOfWeek <= 6) put(m_texts[static_cast<size_t>(kFullDays + st.wDayOfWeek)]);
          break;
        case kTimeFieldDayAbbr:
          if (st.wDayOfWeek <= 6) put(m_texts[static_cast<size_t>(kAbbrDays + st.wDayOfWeek)]);
          break;
        case kTimeFieldDay2: number(st.wDay, true); break;
        case kTimeFieldDay: number(st.wDay, false); break;
        case kTimeFieldHour12_2: number(hour12, true); break;
        case kTimeFieldHour12: number(hour12, false); break;
        case kTimeFieldHour24_2: number(st.wHour, true); break;
        case kTimeFieldHour24: number(st.wHour, false); break;
        case kTimeFieldMinute2: number(st.wMinute, true); break;
        case kTimeFieldMinute: number(st.wMinute, false); break;
        case kTimeFieldSecond2: number(st.wSecond, true); break;
        case kTimeFieldSecond: number(st.wSecond, false); break;
        case kTimeFieldAmPm: put(st.wHour >= 12 ? m_pm : m_am); break;
        default: break;
      }
    }
    return static_cast<int>(out.size());
  }

  int GetFieldCount() override { return m_count; }

  HRESULT GetField(int index, IProjTimeFormatField** out) override {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    // The pointer handed out leads into the object's own array: it is good while the format object
    // lives, and a later SetFormat can change what it shows.
    if (index < 0 || index >= m_count) return E_INVALIDARG;
    *out = &m_fields[static_cast<size_t>(index)];
    (*out)->AddRef();
    return S_OK;
  }

  int ConvertPicture(const QString& picture, QString& out, int size) override;

 private:
  void Split();
  // Does not check for space; callers make sure that m_count is below kMaxFields.
  void Append(const QString& text, int type) { m_fields[static_cast<size_t>(m_count++)].Set(text, type); }

  LCID m_lcid = 0;
  QString m_am, m_pm;
  std::array<QString, kLocaleTexts> m_texts;
  QString m_picture;
  std::array<CProjTimeFormatField, kMaxFields> m_fields;
  int m_count = 0;
};

// Scans once from left to right, gathering plain characters in one literal until a token or the
// end closes it. "%HH:%mm" gives three fields: the hour, ":" and the minute. Scanning stops early
// when the fields or the text buffer are full, and what was gathered until then is kept if a field
// is left.
void CProjTimeFormat::Split() {
  m_count = 0;
  int used = 0;  // text buffer taken by finished literal texts and their terminators
  QString literal;
  const qsizetype n = m_picture.size();
  auto collect = [&](QChar c) {
    if (used + literal.size() + 2 > kTextBuffer) return false;  // no room for c and a terminator
    literal += c;
    return true;
  };
  qsizetype i = 0;
  while (i < n) {
    if (m_picture[i] != u'%') {
      if (!collect(m_picture[i])) break;
      ++i;
      continue;
    }
    if (m_count == kMaxFields) break;
    const QStringView rest = QStringView(m_picture).mid(i + 1);
    const Token* match = nullptr;
    for (const Token& t : kTokens) {
      // The first hit wins, so "%yyy" becomes the two-digit year followed by a literal "y".
      if (rest.startsWith(t.letters)) {
        match = &t;
        break;
      }
    }
    // Only the "%" goes; the characters after it are scanned again as plain text, so "%x" prints
    // "x".
    if (!match) {  // the "%" is dropped
      ++i;
      continue;
    }
    if (match->type == 0) {  // "%%": one literal "%"
      if (!collect(u'%')) break;
      i += 2;
      continue;
    }
    // Text before the token has to become a field first to keep the order of the picture.
    if (!literal.isEmpty()) {
      Append(literal, kTimeFieldText);
      used += static_cast<int>(literal.size()) + 1;
      literal.clear();
    }
    // The literal just stored may have taken the last place: with 16 fields in use it becomes the
    // 17th, and this token is left out.
    if (m_count < kMaxFields) Append(QString(), match->type);
    i += 1 + match->letters.size();
  }
  if (!literal.isEmpty() && m_count < kMaxFields) Append(literal, kTimeFieldText);
}

// The %-token a run of one Windows picture letter becomes; empty when the letter
// makes no token.
QString TokenForRun(QChar letter, qsizetype run) {
  // Runs longer than any token are capped: "HHH" gives "%HH" and "ddddd" gives "%dddd". Three or
  // more "y" give four, and a single "t" gives "%tt", the only designator token.
  qsizetype count = 0;
  switch (letter.unicode()) {
    case u'H':
    case u'h':
    case u'm':
    case u's': count = qMin<qsizetype>(run, 2); break;
    case u'M':
    case u'd': count = qMin<qsizetype>(run, 4); break;
    case u'y': count = run >= 3 ? 4 : run; break;
    case u't': count = 2; break;
    default: return QString();
  }
  return u'%' + QString(count, letter);
}

// "HH:mm" becomes "%HH:%mm". The return value is the length written, at most size - 1.
int CProjTimeFormat::ConvertPicture(const QString& picture, QString& out, int size) {
  out.clear();
  if (size <= 0) return 0;
  const qsizetype room = size - 1;
  const qsizetype n = picture.size();
  qsizetype i = 0;
  while (i < n && out.size() < room) {
    const QChar c = picture[i];
    if (c == u'\'') {
      // Two quotes outside quoted text give one quote; inside, the loop below does the same, so
      // "'o''clock'" becomes "o'clock".
      if (i + 1 < n && picture[i + 1] == u'\'') {
        out += u'\'';
        i += 2;
        continue;
      }
      // Quoted text, where two quotes stand for one; without a closing quote the
      // rest is dropped.
      QString quoted;
      qsizetype j = i + 1;
      bool closed = false;
      while (j < n) {
        if (picture[j] == u'\'') {
          if (j + 1 < n && picture[j + 1] == u'\'') {
            quoted += u'\'';
            j += 2;
            continue;
          }
          closed = true;
          break;
        }
        quoted += picture[j++];
      }
      if (!closed) break;
      out += QStringView(quoted).left(room - out.size());
      i = j + 1;
      continue;
    }
    if (c == u'g') {  // eras are not shown
      ++i;
      continue;
    }
    // The whole run is consumed with its token, even where the token is shorter, so surplus
    // letters do not appear as text.
    qsizetype run = 1;
    while (i + run < n && picture[i + run] == c) ++run;
    const QString token = TokenForRun(c, run);
    // Just one character is copied although the run may be longer; the next rounds copy the rest,
    // each checked against the room.
    if (token.isEmpty()) {
      out += c;
      ++i;
      continue;
    }
    // A token must leave one further character of room; otherwise the output ends here.
    if (out.size() + token.size() >= room) break;
    // With a size of 10 the room is 9, so "%HH" is still added after 5 characters but not after 6.
    out += token;
    i += run;
  }
  return static_cast<int>(out.size());
}

}  // namespace

extern "C" HRESULT CreateTimeFormatObject(IProjTimeFormat** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CProjTimeFormat>(out);
}
