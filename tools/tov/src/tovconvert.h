// The convert command of tov's dialog, also run by the test helper tovconv.
#pragma once

#include <QString>

struct IProjReporter;

// Checks the two paths as typed (trimmed; an output file name without an
// extension gets ".vrktov"; the output must not be the source itself), asks
// before replacing an existing output, writes the file and confirms it, every
// message through `reporter`. True when the file was written.
bool ConvertCommand(const QString& sourceText, const QString& outputText, IProjReporter* reporter);
