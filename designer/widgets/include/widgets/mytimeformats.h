// The ready-made date and time pictures of one locale, in the clock's %-form:
// the locale's short and long date patterns and its short and long time
// patterns, each listed once. Also the clock's source of "now", which tests
// replace.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "modelcore/core/objbase.h"
#include "modelcore/text/timeformat.h"
#include "platform/wintypes.h"

// The local time now; tests install a fixed time (an empty function restores
// the real clock).
SYSTEMTIME ClockNow();
void SetClockNow(std::function<SYSTEMTIME()> now);

class CMyTimeFormats {
 public:
  // The longest picture taken from a conversion.
  static constexpr int kPictureChars = 256;

  // Fills both lists for the locale; an unchanged locale keeps them. FALSE when
  // no formatter can be made.
  BOOL SetLocale(LCID lcid);

  // A QLocale date/time pattern as a Windows picture: the AM/PM marker becomes
  // "tt", "h" the 24-hour "H" without a marker, zone and millisecond fields
  // are dropped; quoted text stays as it is.
  static QString WindowsPicture(const QString& pattern);

  const QStringList& GetDates() const { return m_dates; }
  const QStringList& GetTimes() const { return m_times; }
  IProjTimeFormat* GetFormatter() const { return m_formatter.get(); }

 private:
  void Append(QStringList& list, const QString& pattern);

  CVelObjPtr<IProjTimeFormat> m_formatter;
  bool m_filled = false;
  QStringList m_dates;
  QStringList m_times;
};
