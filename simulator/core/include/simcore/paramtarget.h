// The image that the designer hands the simulator: the parameter block named on
// the command line holds its path under "target".
#pragma once

#include <QString>

// Opens the block, tells the designer that it has been read (before anything
// else, so the designer stops waiting whatever the image then does) and returns
// its "target". Empty when the block or the key is missing.
QString ReadTargetFromParamBlock(const QString& name);
