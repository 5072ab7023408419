// Date and time pictures of clock widgets in the system's own %-token form
// ("%yyyy-%MM-%dd %HH:%mm:%ss"): split into fields, formatted with a locale's day
// and month names and AM/PM designators, and converted from Windows pictures.
#pragma once

#include <QString>

#include "modelcore/core/objbase.h"

// Field types: 1 literal text, 2..21 the tokens.
enum ProjTimeFieldType : int {
  kTimeFieldText = 1,
  kTimeFieldYear = 2,       // y: year - 2000, unpadded
  kTimeFieldYear2 = 3,      // yy: year - 2000, two digits
  kTimeFieldYear4 = 4,      // yyyy
  kTimeFieldMonth = 5,      // M
  kTimeFieldMonth2 = 6,     // MM
  kTimeFieldMonthAbbr = 7,  // MMM
  kTimeFieldMonthName = 8,  // MMMM
  kTimeFieldDay = 9,        // d
  kTimeFieldDay2 = 10,      // dd
  kTimeFieldDayAbbr = 11,   // ddd
  kTimeFieldDayName = 12,   // dddd
  kTimeFieldHour12 = 13,    // h
  kTimeFieldHour12_2 = 14,  // hh
  kTimeFieldHour24 = 15,    // H
  kTimeFieldHour24_2 = 16,  // HH
  kTimeFieldMinute = 17,    // m
  kTimeFieldMinute2 = 18,   // mm
  kTimeFieldSecond = 19,    // s
  kTimeFieldSecond2 = 20,   // ss
  kTimeFieldAmPm = 21,      // tt
};

// One field of a picture; it lives inside its time format (AddRef and Release
// answer 1) and is valid while the format lives and until its next SetFormat.
struct IProjTimeFormatField : IObjBase {
  virtual QString GetText() = 0;  // the literal text; empty for a token
  virtual int GetType() = 0;
};

struct IProjTimeFormat : IObjBase {
  virtual LCID GetLocale() = 0;
  // Loads the locale's texts when the LCID differs from the current one; an
  // unknown LCID leaves them empty. S_OK.
  virtual HRESULT SetLocale(LCID lcid) = 0;
  // 0 AM, 1 PM, 2..8 day names from Sunday, 9..15 abbreviated day names,
  // 16..27 month names from January, 28..39 abbreviated month names; else empty.
  virtual QString GetLocaleText(int index) = 0;
  virtual QString GetFormat() = 0;
  // Takes the first 254 characters of the picture and splits it into at most 17
  // fields. S_OK.
  virtual HRESULT SetFormat(const QString& picture) = 0;
  // Formats the time (null: the local time now) into at most size - 1
  // characters; returns the length written (0 for a size of 0 or less).
  virtual int Format(QString& out, int size, const SYSTEMTIME* time) = 0;
  virtual int GetFieldCount() = 0;
  // E_INVALIDARG for a null out-pointer or an index outside 0 .. count - 1.
  virtual HRESULT GetField(int index, IProjTimeFormatField** out) = 0;
  // Converts a Windows date/time picture ("yyyy'年'M'月'd'日'") into the %-form,
  // within at most size - 1 characters; returns the length written.
  virtual int ConvertPicture(const QString& picture, QString& out, int size) = 0;
};

extern "C" HRESULT CreateTimeFormatObject(IProjTimeFormat** out);
