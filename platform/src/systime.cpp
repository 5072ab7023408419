/*
 * Answers Windows-style clock calls from Qt date-times and, for the tick count, from the POSIX
 * monotonic clock, which setting the wall clock does not move.
 */
#include "platform/systime.h"

#include <time.h>

SYSTEMTIME ToSystemTime(const QDateTime& when) {
  const QDate d = when.date();
  const QTime t = when.time();
  SYSTEMTIME st;
  st.wYear = static_cast<WORD>(d.year());
  st.wMonth = static_cast<WORD>(d.month());
  st.wDayOfWeek = static_cast<WORD>(d.dayOfWeek() % 7);  // Qt counts Sunday as 7, Windows as 0
  st.wDay = static_cast<WORD>(d.day());
  st.wHour = static_cast<WORD>(t.hour());
  st.wMinute = static_cast<WORD>(t.minute());
  st.wSecond = static_cast<WORD>(t.second());
  st.wMilliseconds = static_cast<WORD>(t.msec());
  return st;
}

SYSTEMTIME GetLocalTime() { return ToSystemTime(QDateTime::currentDateTime()); }

SYSTEMTIME GetSystemTime() { return ToSystemTime(QDateTime::currentDateTimeUtc()); }

DWORD GetTickCount() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // The sum is made in 64 bits and then cut to 32, so the count wraps to 0 after about 49.7 days.
  // 5 s and 250000000 ns give 5250.
  return static_cast<DWORD>(static_cast<ULONGLONG>(ts.tv_sec) * 1000u + static_cast<ULONGLONG>(ts.tv_nsec) / 1000000u);
}
