// Project creation from the install data of a device model.
#pragma once

#include "modelcore/interfaces/modelext.h"

struct IProjSysPath;

namespace ProjCreate {

// IProjCreator::CreateProject with the install folder given: the service passes
// the folder of the running program.
HRESULT CreateProjectIn(PRJ_CREATE_PARAMS* params, IProjReporter* reporter, IProjSysPath* install);

}  // namespace ProjCreate
