// Writing a mass-production file from a compiled image.
#pragma once

#include <QByteArray>
#include <QString>

struct IProjReporter;

// Writes `output` from the compiled image `source`: resources 0 to 8 behind the
// header. Each failure is reported once through `reporter` (messages 2001 to
// 2005 of tov's table, or out of memory) and gives false. The file is built under
// a temporary name beside `output` and replaces it only when complete, so a
// failure leaves no partial file and an existing output as it was.
bool WriteTovFile(const QString& source, const QString& output, IProjReporter* reporter);

// The model ID as the header holds it: code page 936 (a character it cannot
// represent becomes '?'), cut on a character boundary to at most 71 bytes.
QByteArray TovModelBytes(const QString& modelId);
