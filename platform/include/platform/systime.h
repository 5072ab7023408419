// SYSTEMTIME from Qt's clock.
#pragma once

#include <QDateTime>

#include "platform/wintypes.h"

SYSTEMTIME ToSystemTime(const QDateTime& when);
// The current time as local time and as UTC.
SYSTEMTIME GetLocalTime();
SYSTEMTIME GetSystemTime();
