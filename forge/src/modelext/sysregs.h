// The sixteen system registers of a module and their "sysregs.xml".
#pragma once

#include <span>

#include "modelcore/interfaces/modelext.h"
#include "modelcore/interfaces/reglib.h"

namespace ProjSysReg {

struct SysRegDef {
  const char16_t* name;
  UINT comment;  // id in forge's string table
  UINT editMask;
  UINT addr;
  BYTE readable;
  BYTE writable;
  BYTE notify;
  UINT type;  // ProjRegType
  // For PROJ_REG_STR: no initial text, maximum length, LCID.
  int32_t initial;
  int32_t minimum;
  int32_t maximum;
};

// In address order, 0xFF00 .. 0xFF0F.
std::span<const SysRegDef> SysRegDefTable();
// The row of a system address; null for any other address.
const SysRegDef* FindSysRegDef(int addr);

}  // namespace ProjSysReg
