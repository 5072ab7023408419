// The holder of the device model's graph plug-in.
#pragma once

#include "modelcore/core/objdll.h"
#include "modelcore/interfaces/graph.h"

class CProjGraphLib : public CProjObjDll<IProjGraphLib> {};
