// Loads varbank.so the way the hosts do and hands out libraries and registers.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <vector>

#include "modelcore/interfaces/reglib.h"

// The reference count an object has now.
inline LONG Refs(IObjBase* o) {
  o->AddRef();
  return o->Release();
}

inline PFN_CreateRegLibObject RegLibFactory() {
  static PFN_CreateRegLibObject factory = [] {
    void* so = dlopen(PROJ_BIN_DIR "/varbank.so", RTLD_NOW | RTLD_LOCAL);
    if (!so) return PFN_CreateRegLibObject{};
    return reinterpret_cast<PFN_CreateRegLibObject>(dlsym(so, "CreateRegLibObject"));
  }();
  return factory;
}

inline CVelObjPtr<IProjRegLib> NewRegLib() {
  CVelObjPtr<IProjRegLib> lib;
  const PFN_CreateRegLibObject create = RegLibFactory();
  if (create) create(&lib);
  return lib;
}

// A register of `lib`, not yet added, at `addr` (or without address for -1).
inline CVelObjPtr<IProjReg> NewReg(IProjRegLib* lib, int addr = -1) {
  CVelObjPtr<IProjReg> reg;
  if (lib && SUCCEEDED(lib->CreateReg(&reg)) && addr >= 0) reg->SetAddr(static_cast<UINT>(addr));
  return reg;
}

// Typed S32 and added at `addr`.
inline CVelObjPtr<IProjReg> AddReg(IProjRegLib* lib, int addr, int32_t value = 0) {
  CVelObjPtr<IProjReg> reg = NewReg(lib, addr);
  if (reg) {
    reg->SetTypeS32(value, INT32_MIN, INT32_MAX);
    if (FAILED(lib->AddReg(reg.get()))) reg.Reset();
  }
  return reg;
}

// An owner that records every change it is told of.
class CRecordingOwner : public CObjBaseImpl<IProjRegOwner> {
 public:
  static CVelObjPtr<CRecordingOwner> Make() { return CVelObjPtr<CRecordingOwner>::Adopt(new CRecordingOwner); }
  void OnRegChanged(UINT addr) override { calls.push_back(addr); }
  BOOL GetObjectId(int*) override { return FALSE; }
  std::vector<UINT> calls;
};
