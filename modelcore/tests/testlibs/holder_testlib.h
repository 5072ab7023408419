// The interface and exports of the plug-in stand-in that the holder tests load.
#pragma once

#include <string>

#include "modelcore/core/objbase.h"

struct IHolderTest : IObjBase {
  virtual int Value() = 0;
};

// Hands out an object answering `value`, or fails with `result` when that is not
// S_OK. The object's release appends "release;" to *log, the library's unload
// appends "unload;".
extern "C" HRESULT CreateHolderTestObject(std::string* log, int value, HRESULT result, IHolderTest** out);
// An object answering 7; nothing is logged.
extern "C" HRESULT CreateHolderPlainObject(IHolderTest** out);
