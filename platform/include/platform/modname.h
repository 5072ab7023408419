#pragma once

#include <QString>

// Maps a program or library name written for Windows to our file in the same
// folder: "x.dll" -> "x.so", "x.exe" -> "x" (extension case ignored); other
// names pass unchanged.
QString MapModuleFileName(const QString& name);
