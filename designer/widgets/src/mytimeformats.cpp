/*
 * Offers date and time pictures for a locale and a clock that can be replaced. SetLocale takes
 * Qt's short and long patterns, WindowsPicture rewrites them with Windows field letters, and
 * Append passes them through the formatter and keeps the distinct, non-empty results.
 */
#include "widgets/mytimeformats.h"

#include <QLocale>

#include "modelcore/text/locales.h"
#include "platform/systime.h"

namespace {

// A function-local static is built on first use, so callers do not depend on initialization order
// between files.
std::function<SYSTEMTIME()>& NowSource() {
  static std::function<SYSTEMTIME()> now;
  return now;
}

}  // namespace

// With no source set the system's local time is used, so passing an empty function to SetClockNow
// restores the real clock.
SYSTEMTIME ClockNow() { return NowSource() ? NowSource()() : GetLocalTime(); }

void SetClockNow(std::function<SYSTEMTIME()> now) { NowSource() = std::move(now); }

// For example, "h:mm AP" becomes "h:mm tt", while "h:mm:ss t" becomes "H:mm:ss" after the dropped
// zone's space is trimmed.
QString CMyTimeFormats::WindowsPicture(const QString& pattern) {
  // Without an AM/PM marker Qt's "h" counts 0..23.
  bool amPm = false;
  bool quoted = false;
  // A separate pass is needed because the AM/PM marker may come after the hour it affects.
  for (QChar c : pattern) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (!quoted && (c == QLatin1Char('A') || c == QLatin1Char('a'))) amPm = true;
  }
  QString out;
  quoted = false;
  for (qsizetype i = 0; i < pattern.size();) {
    const QChar c = pattern[i];
    qsizetype run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    // Quotes advance one character at a time, so a doubled quote toggles twice and leaves the
    // state as it was.
    if (c == QLatin1Char('\'')) {
      out += c;
      quoted = !quoted;
      ++i;
      continue;
    }
    if (quoted) {
      out += c;
      ++i;
      continue;
    }
    const QString field = pattern.mid(i, run);
    i += run;
    if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
      // "AP", "ap", "A" and "a" all mark AM/PM.
      if (i < pattern.size() && (pattern[i] == QLatin1Char('P') || pattern[i] == QLatin1Char('p'))) ++i;
      out += QStringLiteral("tt");
    } else if (c == QLatin1Char('z') || c == QLatin1Char('t')) {
      // Milliseconds and the time zone have no Windows field.
    } else if (c == QLatin1Char('h') && !amPm) {
      out += QString(run, QLatin1Char('H'));
    } else {
      out += field;
    }
  }
  return out.trimmed();
}

void CMyTimeFormats::Append(QStringList& list, const QString& pattern) {
  QString picture;
  m_formatter->ConvertPicture(WindowsPicture(pattern), picture, kPictureChars - 1);
  // Both lists are searched, so a picture never appears twice, not even once as date and once as
  // time.
  if (!picture.isEmpty() && !m_dates.contains(picture) && !m_times.contains(picture)) list.append(picture);
}

BOOL CMyTimeFormats::SetLocale(LCID lcid) {
  if (!m_formatter && FAILED(CreateTimeFormatObject(&m_formatter))) return FALSE;
  if (!m_formatter) return FALSE;
  // The formatter may already have this locale before the lists were ever built; m_filled tells
  // the two cases apart.
  if (m_filled && m_formatter->GetLocale() == lcid) return TRUE;
  m_formatter->SetLocale(lcid);
  m_filled = true;
  m_dates.clear();
  m_times.clear();
  const QLocale locale = ProjLocaleToQLocale(lcid);
  Append(m_dates, locale.dateFormat(QLocale::ShortFormat));
  Append(m_dates, locale.dateFormat(QLocale::LongFormat));
  Append(m_times, locale.timeFormat(QLocale::ShortFormat));
  Append(m_times, locale.timeFormat(QLocale::LongFormat));
  return TRUE;
}
