// SYSTEMTIME from Qt's clock.
#pragma once

#include <QDateTime>

#include "platform/wintypes.h"

SYSTEMTIME ToSystemTime(const QDateTime& when);
// The current time as local time and as UTC.
SYSTEMTIME GetLocalTime();
SYSTEMTIME GetSystemTime();
// Milliseconds of a monotonic clock; it wraps after 49.7 days, so compare two
// readings by unsigned subtraction.
DWORD GetTickCount();
