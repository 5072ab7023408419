/*
 * Builds the paths of a project's folders and of the installation's folders from a root held in
 * each object. One of the Set methods has to succeed before the getters are of use: each clears
 * the old root first, so after a failure the root is empty and the getters give relative paths
 * such as "config". Results are limited to kMaxPath units, and apart from the keyboard folder no
 * getter looks at the disk. The two exported functions create the objects.
 */
#include "modelcore/project/projpath.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

constexpr qsizetype kMaxPath = 259;  // UTF-16 units, without the terminator
const QString kProjectExt = QStringLiteral(".vrkprj");

// Joins a relative part to a folder; an absolute part stands alone.
QString Join(const QString& base, const QString& sub) {
  // Backslashes count as separators, and cleanPath folds dots and doubled slashes: base "/p" with
  // sub "a/./b//c" gives "/p/a/b/c".
  if (sub.isEmpty()) return base;
  QString part = sub;
  part.replace(u'\\', u'/');
  if (base.isEmpty() || part.startsWith(u'/')) return QDir::cleanPath(part);
  return QDir::cleanPath(base + u'/' + part);
}

// root/folder[/sub], falling back to root/folder when sub does not fit, and to ""
// when even the folder does not.
QString SubPath(const QString& root, const QString& folder, const QString& sub) {
  const QString dir = Join(root, folder);
  if (dir.size() > kMaxPath) return QString();
  const QString full = Join(dir, sub);
  // A full path of 259 units is returned as it is; one of 260 gives the folder alone, so a caller
  // can get a folder where it asked for a file.
  return full.size() > kMaxPath ? dir : full;
}

// "/a/b" gives "/a". A file directly under the root needs its own case, since cutting "/b" at the
// slash would leave nothing.
QString ParentOf(const QString& file) {
  const qsizetype slash = file.lastIndexOf(u'/');
  if (slash < 0) return QString();
  return slash == 0 ? QStringLiteral("/") : file.left(slash);
}

QString FromLocal(const char* s) { return QFile::decodeName(QByteArray(s)); }

class CProjPath final : public CObjBaseImpl<IProjPath> {
 public:
  HRESULT SetProject(const QString& path) override {
    m_root.clear();
    if (path.isEmpty()) return E_INVALIDARG;
    if (path.size() > kMaxPath) return HResultFromWin32(ERROR_BAD_PATHNAME);
    // Folders are tested before the extension, so a folder whose name ends in .vrkprj is itself
    // the root.
    if (QFileInfo(path).isDir()) {
      m_root = QDir::cleanPath(path);
      return S_OK;
    }
    // Only the name is checked here; the project file need not exist yet.
    if (path.endsWith(kProjectExt, Qt::CaseInsensitive)) {
      m_root = ParentOf(QDir::cleanPath(path));
      return S_OK;
    }
    return HResultFromWin32(ERROR_PATH_NOT_FOUND);
  }
  QString GetRoot() override { return m_root; }
  QString GetConfigPath(const QString& sub) override { return SubPath(m_root, QStringLiteral("config"), sub); }
  QString GetOutputPath(const QString& sub) override { return SubPath(m_root, QStringLiteral("output"), sub); }
  QString GetFontsPath(const QString& sub) override { return SubPath(m_root, QStringLiteral("fonts"), sub); }
  QString GetImagesPath(const QString& sub) override { return SubPath(m_root, QStringLiteral("images"), sub); }

 private:
  QString m_root;
};

class CProjSysPath final : public CObjBaseImpl<IProjSysPath> {
 public:
  HRESULT SetRoot(const QString& folder) override {
    m_root.clear();
    if (folder.isEmpty()) return E_INVALIDARG;
    if (folder.size() > kMaxPath || !QFileInfo(folder).isDir()) return HResultFromWin32(ERROR_BAD_PATHNAME);
    m_root = QDir::cleanPath(folder);
    return S_OK;
  }

  // The root becomes the folder that holds the module; a null address selects the running program.
  HRESULT SetRootFromModule(const void* address) override {
    m_root.clear();
    QString file;
    const HRESULT hr = ModuleFileName(address, file);
    if (FAILED(hr)) return hr;
    if (file.size() > kMaxPath) return HResultFromWin32(ERROR_BAD_PATHNAME);
    m_root = ParentOf(file);
    return S_OK;
  }

  QString GetRoot() override { return m_root; }
  QString Combine(const QString& sub) override { return CombineRoot(sub); }
  QString Combine2(const QString& sub) override { return CombineRoot(sub); }
  QString GetModelsPath(const QString& sub) override { return SubPath(m_root, QStringLiteral("models"), sub); }
  QString GetFontsPath(const QString& sub) override { return SubPath(m_root, QStringLiteral("fonts"), sub); }
  QString GetThemesPath(const QString& sub) override { return SubPath(m_root, QStringLiteral("themes"), sub); }
  QString GetKeyboardsPath(const QString& sub) override {
    // The pinyin folder wins if the entry exists there. Otherwise the plain keyboards path is
    // returned, whether or not it exists.
    const QString pinyin = SubPath(m_root, QStringLiteral("keyboards_pinyin"), sub);
    if (!pinyin.isEmpty() && QFileInfo::exists(pinyin)) return pinyin;
    return SubPath(m_root, QStringLiteral("keyboards"), sub);
  }
  QString GetConfigsPath(const QString& sub) override { return SubPath(m_root, QStringLiteral("configs"), sub); }

 private:
  QString CombineRoot(const QString& sub) const {
    const QString full = Join(m_root, sub);
    // An overlong result falls back to the root itself, not to an empty string.
    return full.size() > kMaxPath ? m_root : full;
  }

  // The absolute file name of the program, or of the loaded object holding `address`.
  static HRESULT ModuleFileName(const void* address, QString& file) {
    const char* name = nullptr;
    if (address) {
      Dl_info info;
      link_map* map = nullptr;
      // RTLD_DL_LINKMAP makes dladdr1 store the link map of the object through its third argument;
      // the name is taken from there.
      if (!dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map)
        return HResultFromWin32(ERROR_MOD_NOT_FOUND);
      name = map->l_name;  // empty for the program itself
    }
    // A null address leaves name null and the program itself has an empty one; both go on to
    // /proc/self/exe.
    if (name && *name) {
      // With a null buffer realpath allocates the result, which has to be freed here. Links are
      // resolved, so the root is the folder of the real file.
      char* real = realpath(name, nullptr);
      if (!real) return HResultFromErrno(errno);
      file = FromLocal(real);
      free(real);
      return S_OK;
    }
    char buf[PATH_MAX];
    // readlink writes no terminator, so one byte of the buffer is kept back for it.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n < 0) return HResultFromErrno(errno);
    buf[n] = '\0';
    file = FromLocal(buf);
    return S_OK;
  }

  QString m_root;
};

}  // namespace

extern "C" HRESULT CreatePathObject(IProjPath** out) {
  // The output is nulled before the creation, so the caller is not left with a stale pointer if it
  // fails.
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CProjPath>(out);
}

extern "C" HRESULT CreateSysPathObject(IProjSysPath** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CProjSysPath>(out);
}
