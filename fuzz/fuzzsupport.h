// Shared by the fuzz targets: splitting one input into the files of a case, the
// one application object, plug-ins loaded once for the whole run and a scratch
// folder that every input starts from empty.
#pragma once

#include <dlfcn.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace fuzz {

// Inputs that stand for several files hold them one after the other, each ended
// by this line; the seeds are written the same way (see fuzz/README.md).
inline constexpr char kPartEnd[] = "\n--8<--\n";

// The first `count` parts of the input; missing ones are empty, and the last part
// takes the rest of the input.
inline std::vector<QByteArray> Parts(const uint8_t* data, size_t size, int count) {
  const QByteArray all = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  std::vector<QByteArray> parts;
  qsizetype from = 0;
  for (int i = 0; i < count; ++i) {
    const qsizetype end = i + 1 == count ? -1 : all.indexOf(kPartEnd, from);
    if (from > all.size()) {
      parts.emplace_back();
    } else if (end < 0) {
      parts.push_back(all.mid(from));
      from = all.size() + 1;
    } else {
      parts.push_back(all.mid(from, end - from));
      from = end + static_cast<qsizetype>(sizeof kPartEnd - 1);
    }
  }
  return parts;
}

// The application every target needs for Qt's image readers and fonts, on the
// offscreen platform; made once.
inline void EnsureApp() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  new QGuiApplication(argc, argv);
}

// The export `symbol` of the plug-in `file` of the build's bin folder; the
// plug-in stays loaded until the process ends. Aborts when it cannot be loaded.
template <class Fn>
Fn PluginExport(const char* file, const char* symbol) {
  const QByteArray path = QByteArray(PROJ_BIN_DIR "/") + file;
  void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
  void* fn = handle ? dlsym(handle, symbol) : nullptr;
  if (!fn) {
    std::fprintf(stderr, "fuzz: cannot load %s from %s: %s\n", symbol, path.constData(), dlerror());
    std::abort();
  }
  return reinterpret_cast<Fn>(fn);
}

// Keeps the plug-ins of the build's bin folder loaded until the process ends,
// for code under test that loads and unloads them with each input: unloading one
// would unmap coverage counters that libFuzzer still reads. Aborts when one
// cannot be loaded.
inline void KeepLoaded(std::initializer_list<const char*> files) {
  for (const char* file : files) {
    const QByteArray path = QByteArray(PROJ_BIN_DIR "/") + file;
    if (!dlopen(path.constData(), RTLD_NOW | RTLD_NODELETE)) {
      std::fprintf(stderr, "fuzz: cannot load %s: %s\n", path.constData(), dlerror());
      std::abort();
    }
  }
}

// The process's scratch folder (Scratch() below), emptied for each input.
class ScratchDir {
 public:
  QString Path() const { return m_dir.path(); }
  QString FilePath(const QString& name) const { return m_dir.filePath(name); }
  void Clear() {
    QDir dir(m_dir.path());
    dir.removeRecursively();
    dir.mkpath(QStringLiteral("."));
  }
  void Write(const QString& name, const QByteArray& bytes) const {
    QFile f(FilePath(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
  }

 private:
  friend ScratchDir& Scratch();
  ScratchDir() = default;
  QTemporaryDir m_dir;
};

// The one scratch folder. A static of its own rather than a part of what the
// targets make once and never destroy, so that the folder goes when the run ends
// (libFuzzer exits normally); a run that dies leaves it in the temporary folder,
// which runfuzz.sh points into the run's work folder.
inline ScratchDir& Scratch() {
  static ScratchDir dir;
  return dir;
}

}  // namespace fuzz
