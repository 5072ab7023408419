/*
 * Turns pictures into binary PPM bytes and back, and pipes bytes through an external program.
 * MakePpm's output can be the standard input of RunTool, and ParsePpm reads a PPM that comes back.
 * Failures are reported as false.
 */
#include "jpegtools.h"

#include <QProcess>
#include <QStandardPaths>

QByteArray MakePpm(const Ppm& image) {
  QByteArray out =
      QByteArray("P6\n") + QByteArray::number(image.width) + ' ' + QByteArray::number(image.height) + "\n255\n";
  return out + image.rgb;
}

namespace {

// Next header token, skipping white space and comments.
bool NextToken(const QByteArray& b, qsizetype& pos, QByteArray& token) {
  while (pos < b.size()) {
    // A # counts as a comment only where a token could begin; inside a token it is kept.
    if (b[pos] == '#') {
      while (pos < b.size() && b[pos] != '\n') ++pos;
    } else if (QChar::isSpace(static_cast<uchar>(b[pos]))) {
      ++pos;
    } else {
      break;
    }
  }
  const qsizetype start = pos;
  while (pos < b.size() && !QChar::isSpace(static_cast<uchar>(b[pos]))) ++pos;
  token = b.mid(start, pos - start);
  return !token.isEmpty();
}

}  // namespace

bool ParsePpm(const QByteArray& bytes, Ppm& image) {
  qsizetype pos = 0;
  QByteArray magic, w, h, maxval;
  if (!NextToken(bytes, pos, magic) || magic != "P6" || !NextToken(bytes, pos, w) || !NextToken(bytes, pos, h) ||
      !NextToken(bytes, pos, maxval) || maxval != "255")
    return false;
  ++pos;  // the single white-space byte before the raster
  image.width = w.toInt();
  image.height = h.toInt();
  const qsizetype size = qsizetype(image.width) * image.height * 3;
  // toInt gives 0 for a malformed number, refused here. Input ending at maxval leaves -1 bytes,
  // also refused; width and height are already overwritten by then.
  if (image.width <= 0 || image.height <= 0 || bytes.size() - pos != size) return false;
  image.rgb = bytes.mid(pos);
  return true;
}

bool RunTool(const QString& program, const QStringList& args, const QByteArray& input, QByteArray& output) {
  const QString path = QStandardPaths::findExecutable(program);
  if (path.isEmpty()) return false;
  QProcess p;
  p.start(path, args);
  if (!p.waitForStarted(-1)) return false;
  p.write(input);
  // Signals end of input; a tool that reads to the end would otherwise keep the unlimited wait
  // below from returning.
  p.closeWriteChannel();
  if (!p.waitForFinished(-1)) return false;
  output = p.readAllStandardOutput();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

Ppm MakeGradient(int width, int height) {
  Ppm img{width, height, QByteArray(qsizetype(width) * height * 3, '\0')};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      char* px = img.rgb.data() + (qsizetype(y) * width + x) * 3;
      // Stays below 255: at width 40 the last column gives 39 * 255 / 40 = 248.
      px[0] = static_cast<char>(x * 255 / width);
      px[1] = static_cast<char>(y * 255 / height);
      px[2] = static_cast<char>((x + y) % 2 ? 200 : 40);
    }
  }
  return img;
}
