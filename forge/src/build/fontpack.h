// The font table (resource 3, one PRJ_FONT per font id) and the glyph data
// (resource 4), each part aligned to 4 and identical parts stored once.
#pragma once

#include "build/tablepack.h"

class CFontPack : public CTablePack {
 public:
  CFontPack() : CTablePack(sizeof(PRJ_FONT)) {}

  // Appends one entry; a second entry for a font id ends the build (2500).
  void AddEntry(const PRJ_FONT& entry);
  // Resources 5, 3 and 4, when the table holds an entry and there is glyph data.
  void Write(IProjBinFileCreator* creator);
};
