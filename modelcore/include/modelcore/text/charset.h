// Charsets of the module's bitmap fonts: the code page a font's text is written
// in, its double-byte lead bytes, the index of a double-byte pair in the font's
// glyph table, and stepping over characters of a multi-byte string.
#pragma once

#include <QString>

#include "modelcore/core/objbase.h"

// Charset types as fonts name them (3 and 4 are not assigned).
enum ProjCharsetType : int {
  kCharsetAscii = 0,
  kCharsetGBK = 1,
  kCharsetGB2312 = 2,
  kCharsetBIG5 = 5,
};

struct IProjCharset : IObjBase {
  virtual UINT GetCodePage() = 0;
  virtual int GetType() = 0;
  virtual QString GetName() = 0;
  // 1 when the byte lies in the charset's lead range, else 0.
  virtual BOOL IsLeadByte(BYTE b) = 0;
  // Index of (lead, trail) in the double-byte glyph table (ASCII: the byte lead).
  // Not bounded: a pair outside the table gives a value outside it, possibly
  // negative, and the charset's holes give -1; callers bound it by their table.
  virtual int GetGlyphIndex(BYTE lead, BYTE trail) = 0;
  // The next character; p itself at the terminating NUL.
  virtual const char* Next(const char* p) = 0;
  // The start of the character before p; begin when p <= begin.
  virtual const char* Prev(const char* begin, const char* p) = 0;
};

// Types 0, 1, 2 and 5 give process-wide objects that are never deleted (AddRef and
// Release answer 1); any other type gives E_NOTIMPL.
extern "C" HRESULT CreateCharsetObject(int type, IProjCharset** out);
