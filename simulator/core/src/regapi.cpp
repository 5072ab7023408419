/*
 * Gives the rest of the program access to registers by address, without handling register objects.
 * The typed getters and setters find the register through Lookup, return its negative code on
 * failure and otherwise forward the call. All functions work on the manager last passed to
 * RegApiSetImage, which is not owned here and must be replaced or cleared before it is destroyed.
 */
#include "simcore/regapi.h"

#include "simcore/regmgr.h"

namespace {

CRegMgr* g_registers = nullptr;

// -2 without an image, -3 without the register, else 0 with reg set.
int Lookup(int address, CRegObj*& reg) {
  if (!g_registers) return REG_NOT_APPLY;
  reg = g_registers->Find(address);
  return reg ? REG_OK : REG_NO_REGISTER;
}

}  // namespace

void RegApiSetImage(CRegMgr* registers) { g_registers = registers; }

// Has three outcomes: without an image the result is REG_NOT_APPLY, which is nonzero, so test for
// 1 rather than for truth.
int RegExists(int address) {
  if (!g_registers) return REG_NOT_APPLY;
  return g_registers->Find(address) ? 1 : 0;
}

int RegIsReadable(int address) {
  CRegObj* reg;
  // A missing image or register reads as 0 here, the same as a register that is not readable.
  return Lookup(address, reg) == REG_OK ? reg->IsReadable() : 0;
}

int RegIsChanged(int address) {
  CRegObj* reg;
  return Lookup(address, reg) == REG_OK ? reg->IsChanged() : 0;
}

void RegClearChanged(int address) {
  CRegObj* reg;
  if (Lookup(address, reg) == REG_OK) reg->ClearChanged();
}

int RegGetType(int address, int* type) {
  if (!type) return REG_NULL_ARG;
  *type = 0;
  CRegObj* reg;
  if (const int r = Lookup(address, reg); r < 0) return r;
  *type = reg->Type();
  return REG_OK;
}

int RegGetRange(int address, int* min, int* max) {
  CRegObj* reg;
  const int r = Lookup(address, reg);
  // When the lookup fails, min and max are left untouched; once a register is found, GetRangeInt
  // fills them even for a type without a numeric range.
  return r < 0 ? r : reg->GetRangeInt(min, max);
}

int RegGetInt(int address, int* value) {
  CRegObj* reg;
  const int r = Lookup(address, reg);
  // The lookup comes first, so a null value pointer gives REG_NULL_ARG only for a register that
  // exists.
  return r < 0 ? r : reg->GetInt(value);
}

int RegGetUInt(int address, unsigned* value) {
  CRegObj* reg;
  const int r = Lookup(address, reg);
  return r < 0 ? r : reg->GetUInt(value);
}

int RegGetFloat(int address, float* value) {
  CRegObj* reg;
  const int r = Lookup(address, reg);
  return r < 0 ? r : reg->GetFloat(value);
}

int RegGetString(int address, const char** text) {
  CRegObj* reg;
  const int r = Lookup(address, reg);
  return r < 0 ? r : reg->GetString(text);
}

int RegSetInt(int address, int value, BOOL notify) {
  CRegObj* reg;
  const int r = Lookup(address, reg);
  return r < 0 ? r : reg->SetInt(value, notify);
}

int RegSetUInt(int address, unsigned value, BOOL notify) {
  CRegObj* reg;
  const int r = Lookup(address, reg);
  return r < 0 ? r : reg->SetUInt(value, notify);
}

int RegSetFloat(int address, float value, BOOL notify) {
  CRegObj* reg;
  const int r = Lookup(address, reg);
  return r < 0 ? r : reg->SetFloat(value, notify);
}

int RegSetString(int address, const char* text, BOOL notify) {
  CRegObj* reg;
  const int r = Lookup(address, reg);
  return r < 0 ? r : reg->SetString(text, notify);
}

int RegCopy(int destination, int source, BOOL notify) {
  // Copying a register onto itself is answered like a missing image, before either address is
  // looked up.
  if (!g_registers || destination == source) return REG_NOT_APPLY;
  CRegObj* dst = g_registers->Find(destination);
  CRegObj* src = g_registers->Find(source);
  if (!dst || !src) return REG_NO_REGISTER;
  return dst->CopyFrom(src, notify);
}

int IsTouchEnabled() {
  int v = 0;
  // A missing image, a missing register or one without a numeric value counts as disabled.
  return RegGetInt(0xFF0B, &v) >= 0 && v != 0 ? 1 : 0;
}

int GetScreenBrightness() {
  int v = 0;
  return RegGetInt(0xFF01, &v) >= 0 ? v : 0;
}

// Goes through the normal write path, so the register's writable flag and limits apply to the page
// number.
int SetCurrentPage(int page, BOOL notify) { return RegSetInt(0xFF02, page, notify); }
