// forge's holder of the register library: the project's registers and the
// system registers, checked and emitted as the register table.
#pragma once

#include "modelcore/core/projplugins.h"

class CMainPack;

namespace ProjBuild {

class CRegMgr : public ::CRegMgr {
 public:
  // Addresses and user counts of every register; errors 2600 and 2602.
  void Check();
  // One PRJ_REG per typed register, in the library's order; fatal 2606.
  void Emit(CMainPack& pack);
  void EmitReg(CMainPack& pack, IProjReg* reg);
};

}  // namespace ProjBuild
