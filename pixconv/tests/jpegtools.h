// Test helpers: PPM files and the libjpeg-turbo command-line tools.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/wintypes.h"

struct Ppm {
  int width = 0;
  int height = 0;
  QByteArray rgb;  // width x height x 3
};

QByteArray MakePpm(const Ppm& image);
// Parses a binary P6 file with maxval 255; false for anything else.
bool ParsePpm(const QByteArray& bytes, Ppm& image);

// Runs `program` with `args`, `input` on standard input; true on exit code 0.
bool RunTool(const QString& program, const QStringList& args, const QByteArray& input, QByteArray& output);

// A deterministic colourful test picture.
Ppm MakeGradient(int width, int height);
