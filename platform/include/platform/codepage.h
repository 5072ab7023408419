// Code-page conversion over iconv, and the lead-byte rules of the double-byte
// code pages, kept in one place.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/wintypes.h"

namespace CodePage {

// "The system ANSI code page" wherever the system needs one.
inline constexpr UINT kSystemAnsi = 936;
inline constexpr UINT kGB2312 = 20936;
// Big5 proper (Windows' id of plain Big5): lead bytes 0xA1..0xF9, where 950 adds
// Microsoft's extensions over 0x81..0xFE.
inline constexpr UINT kBig5 = 10002;
inline constexpr UINT kUtf8 = 65001;

// 1252, 936, 950, 932, 949, 20936 (GB2312), 10002 (Big5) and 65001.
bool IsSupported(UINT codePage);
bool IsDoubleByte(UINT codePage);
bool IsLeadByte(UINT codePage, BYTE b);
// Converts text to the code page. False (and `out` unspecified) when the code
// page is not supported or a character has no representation in it.
bool FromUnicode(UINT codePage, const QString& text, QByteArray& out);
// Converts bytes of the code page to text. False on an invalid sequence.
bool ToUnicode(UINT codePage, const QByteArray& bytes, QString& out);

}  // namespace CodePage
