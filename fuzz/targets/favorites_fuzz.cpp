// portwatch's favourites file (".vrkfav"): loaded, saved, and loaded again into a
// second list, which must hold the same favourites (bytes, delay, check mark) and
// default delay; its save must be the first save, byte for byte.
#include <cstdlib>

#include "favoritelist.h"
#include "fuzzsupport.h"

namespace {


[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Same(const CFavoriteList& a, const CFavoriteList& b) {
  if (a.GetCount() != b.GetCount() || a.GetDefaultDelay() != b.GetDefaultDelay()) return false;
  for (int i = 0; i < a.GetCount(); ++i) {
    const CFavoriteItem& x = a.Item(i);
    const CFavoriteItem& y = b.Item(i);
    if (x.GetData() != y.GetData() || x.GetDelay() != y.GetDelay() || x.IsChecked() != y.IsChecked() ||
        x.GetPreview() != y.GetPreview())
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::EnsureApp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Scratch().Clear();
  fuzz::Scratch().Write(QStringLiteral("in.vrkfav"),
               QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  CFavoriteList first;
  if (FAILED(first.Load(fuzz::Scratch().FilePath(QStringLiteral("in.vrkfav"))))) return 0;
  const QString once = fuzz::Scratch().FilePath(QStringLiteral("once.vrkfav"));
  const QString twice = fuzz::Scratch().FilePath(QStringLiteral("twice.vrkfav"));
  if (FAILED(first.Save(once))) Fail("a loaded list cannot be saved");
  CFavoriteList second;
  if (FAILED(second.Load(once))) Fail("a saved list does not load back");
  if (!Same(first, second)) Fail("a saved list loads back other favourites");
  if (FAILED(second.Save(twice)) || ReadAll(once) != ReadAll(twice)) Fail("a list saved twice saves differently");
  return 0;
}
