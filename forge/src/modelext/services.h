// The service objects of the model-extension library, one per identifier.
#pragma once

#include "modelcore/interfaces/modelext.h"

namespace ProjSysReg {
HRESULT CreateService(IProjSysRegLib** out);
}
namespace ProjInit {
HRESULT CreateService(IProjInitParamLib** out);
}
namespace ProjCreate {
HRESULT CreateService(IProjCreator** out);
}
namespace ProjBackup {
HRESULT CreateService(IProjBackupLib** out);
}
