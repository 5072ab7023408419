// The value parser: its pattern engine with a pattern and a text of the input's
// choosing, and every number parse on the text.
//
// Input: the pattern, then the text (UTF-8), the pattern ended by the separator
// line of fuzzsupport.h.
#include "fuzzsupport.h"
#include "modelcore/project/valueparser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<QByteArray> parts = fuzz::Parts(data, size, 2);
  const QString pattern = QString::fromUtf8(parts[0]);
  const QString text = QString::fromUtf8(parts[1]);
  CValueParser p;
  QString out;
  for (int group = 0; group < 3; ++group) p.MatchGroup(pattern, text, out, 64, group);
  int8_t i8;
  int16_t i16;
  int32_t i32;
  uint8_t u8;
  uint16_t u16;
  uint32_t u32;
  float f;
  p.ParseInt8(text, i8);
  p.ParseInt16(text, i16);
  p.ParseInt32(text, i32);
  p.ParseUInt8(text, u8);
  p.ParseUInt16(text, u16);
  p.ParseUInt32(text, u32);
  p.ParseFloat(text, f);
  p.ExtractHex(text, out);
  p.ExtractFloat(text, out, 128);
  return 0;
}
