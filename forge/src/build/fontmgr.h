// forge's holder of the font library: the project's fonts (ids 0..31), emitted
// as one font-table entry per id with their glyph parts.
#pragma once

#include "modelcore/format/prjbin.h"
#include "modelcore/core/projplugins.h"

class CFontPack;

namespace ProjBuild {

class CFontMgr : public ::CFontMgr {
 public:
  // One entry per id of the library's range, in id order; a used font adds its
  // glyph parts to the pack's data. Fatal 2501 to 2503 (and 2500 from the pack).
  void Emit(CFontPack& pack);

  // The table's code for a charset type, 0 for a type the table does not have.
  static uint16_t CharsetCode(int charset);
};

}  // namespace ProjBuild
