// Conversions between bytes and their hexadecimal text ("01 1A FF"), used by the
// byte-string editor and portwatch's command, log and favourite views. Each form
// reads back what the other writes.
#pragma once

#include <QString>

#include "platform/wintypes.h"

class CWuxUtil {
 public:
  // Two upper-case digits per byte, separated by one blank; at most maxChars
  // characters (whole bytes only; a negative limit means no limit).
  static QString ConvertByteToHexString(const BYTE* bytes, int count, int maxChars = -1);
  // Reads bytes written as groups of one or two hexadecimal digits separated by
  // white space. Returns how many bytes the text holds (which may exceed
  // `capacity`; only the first `capacity` are stored), or -1 when the text is not
  // such bytes. An empty text holds 0 bytes.
  static int ConvertHexStringToByte(BYTE* out, int capacity, const QString& text);
};
