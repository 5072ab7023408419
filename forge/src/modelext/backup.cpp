/*
 * Copies a whole project folder into a new time-stamped folder below one that the user picks.
 * BackupProject gets that folder from the chooser, builds the name with BackupName and hands both
 * paths to CopyTree, which lists the source first and then copies entry by entry. A callback
 * reports each step and can stop the copy. The chooser and the clock are file-wide functions that
 * can be replaced, so a program without widgets can run a backup once it has set a chooser.
 */
#include "modelext/backup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "modelcore/project/projpath.h"
#include "modelext/services.h"
#include "platform/strformat.h"

namespace fs = std::filesystem;

namespace ProjBackup {

namespace {

// Null for a missing application object as well as for a plain QCoreApplication, so both count as
// having no widgets.
bool HasWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

HRESULT BrowseForFolder(QString& folder) {
  if (!HasWidgets()) return E_FAIL;
  folder = QFileDialog::getExistingDirectory(nullptr, QString(), QString(), QFileDialog::ShowDirsOnly);
  // The 1 for a cancelled dialog is a success code to FAILED, so callers have to compare with
  // S_OK.
  return folder.isEmpty() ? HRESULT{1} : S_OK;
}

// An empty function means the default; BackupProject tests both at each call.
FolderChooser g_chooser;
Clock g_clock;

fs::path ToPath(const QString& path) { return fs::path(QFile::encodeName(path).toStdString()); }
QString FromPath(const fs::path& path) { return QFile::decodeName(QByteArray::fromStdString(path.native())); }

// The tree below `dir`, parents before children; false when a folder could not be
// read (the rest is still listed).
bool ListTree(const fs::path& dir, std::vector<fs::directory_entry>& out) {
  std::error_code ec;
  bool ok = true;
  // An iteration error ends this folder only: what was listed stays in `out` and the caller goes
  // on with the next folder.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    out.push_back(*it);
    std::error_code type;
    // Links to folders are not entered, so a link cycle cannot recurse forever. The recursive call
    // stands before `&& ok` so that it runs even after an earlier failure.
    if (it->is_directory(type) && !it->is_symlink(type)) ok = ListTree(it->path(), out) && ok;
  }
  return !ec && ok;
}

// Compares whole components, not characters: "/a/bc" is not inside "/a/b", because "bc" differs
// from "b". A path counts as inside itself.
bool IsInside(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

// A progress window for the windowed programs; nothing without a widget application.
class CProgressWindow {
 public:
  CProgressWindow() {
    if (HasWidgets()) {
      m_dialog = std::make_unique<QProgressDialog>();
      m_dialog->setWindowModality(Qt::ApplicationModal);
    }
  }
  bool Step(qint64 done, qint64 total, const QString& entry) {
    if (!m_dialog) return true;
    // The dialog counts in int, so larger values are capped at INT_MAX.
    m_dialog->setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
    m_dialog->setLabelText(entry);
    // On a modal dialog setValue also processes events, which is how a click on Cancel gets
    // through during the copy.
    m_dialog->setValue(static_cast<int>(std::min<qint64>(done, INT_MAX)));
    return !m_dialog->wasCanceled();
  }

 private:
  std::unique_ptr<QProgressDialog> m_dialog;
};

bool CopyEntry(const fs::directory_entry& entry, const fs::path& target) {
  std::error_code ec;
  // The status of the link itself; following it would turn a link into a copy of its target.
  const fs::file_status status = entry.symlink_status(ec);
  if (ec) return false;
  if (fs::is_symlink(status)) {
    fs::copy_symlink(entry.path(), target, ec);
  } else if (fs::is_directory(status)) {
    // A folder that already exists gives false without an error and is refused here; a real error
    // falls through to the last return.
    if (!fs::create_directory(target, ec) && !ec) return false;
  } else if (fs::is_regular_file(status)) {
    fs::copy_file(entry.path(), target, fs::copy_options::none, ec);
  } else {
    return false;  // devices, sockets and pipes are no project content
  }
  return !ec;
}

class CBKImpl final : public CObjBaseImpl<IProjBackupLib> {
 public:
  HRESULT BackupProject(IProjPath* project, QString* outPath, UINT outChars) override {
    const bool wantPath = outPath && outChars > 0;
    if (wantPath) outPath->clear();
    if (!project) return E_INVALIDARG;
    QString folder;
    const HRESULT chosen = g_chooser ? g_chooser(folder) : BrowseForFolder(folder);
    // Every failure of the chooser becomes E_FAIL, and every success code other than S_OK counts
    // as cancelled.
    if (chosen != S_OK) return FAILED(chosen) ? E_FAIL : HRESULT{1};
    const QString root = project->GetRoot();
    const QDateTime now = g_clock ? g_clock() : QDateTime::currentDateTime();
    const QString dest = QDir::cleanPath(QDir(folder).filePath(BackupName(root, now)));
    CProgressWindow window;
    const bool copied = CopyTree(root, dest, [&window](qint64 done, qint64 total, const QString& entry) {
      return window.Step(done, total, entry);
    });
    if (!copied) return E_FAIL;
    // Strictly less leaves room for a terminator: 259 characters fit an `outChars` of 260. A
    // longer path stays empty although the backup succeeded.
    if (wantPath && dest.size() < static_cast<qsizetype>(outChars)) *outPath = dest;
    return S_OK;
  }
};

}  // namespace

void SetFolderChooser(FolderChooser chooser) { g_chooser = std::move(chooser); }
void SetClock(Clock clock) { g_clock = std::move(clock); }

// cleanPath drops a trailing slash, which would otherwise make fileName() empty. Month, day and
// time are padded to two digits, so 09:07:02 ends the name in "_090702" and names of one project
// sort by time.
QString BackupName(const QString& root, const QDateTime& time) {
  const QDate d = time.date();
  const QTime t = time.time();
  return FormatV(QStringLiteral("%s_%u%02u%02u_%02u%02u%02u"), QFileInfo(QDir::cleanPath(root)).fileName(),
                 static_cast<unsigned>(d.year()), static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()),
                 static_cast<unsigned>(t.hour()), static_cast<unsigned>(t.minute()), static_cast<unsigned>(t.second()));
}

bool CopyTree(const QString& from, const QString& to, const Progress& progress) {
  std::error_code ec;
  const fs::path source = fs::canonical(ToPath(from), ec);
  if (ec || !fs::is_directory(source, ec)) return false;
  // The target does not exist yet, so only its existing part can be resolved. Both paths need
  // their links resolved for IsInside to compare real locations.
  const fs::path dest = fs::weakly_canonical(ToPath(to), ec);
  if (ec || IsInside(dest, source) || fs::exists(fs::symlink_status(dest, ec))) return false;

  std::vector<fs::directory_entry> entries;
  // A folder that cannot be read makes the result false but does not stop the copy. Listing first
  // also gives the total for the progress.
  bool ok = ListTree(source, entries);
  if (!fs::create_directory(dest, ec)) return false;
  const qint64 total = static_cast<qint64>(entries.size());
  std::vector<std::pair<fs::path, fs::perms>> folders;  // permissions set last, so read-only folders fill
  qint64 done = 0;
  for (const fs::directory_entry& entry : entries) {
    if (progress && !progress(done, total, FromPath(entry.path()))) return false;
    // With source "/p", the entry "/p/a/b" goes to dest / "a/b"; its parent exists by then because
    // parents are listed first.
    const fs::path target = dest / entry.path().lexically_relative(source);
    ok = CopyEntry(entry, target) && ok;
    std::error_code type;
    if (entry.is_directory(type) && !entry.is_symlink(type))
      folders.emplace_back(target, entry.status(type).permissions());
    ++done;
  }
  // Deepest folders first: a parent that loses its search permission would block the way to its
  // children. A failure here does not change the result.
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) fs::permissions(it->first, it->second, ec);
  // Closing call with done equal to total; its answer is ignored because nothing is left to stop.
  if (progress) progress(done, total, QString());
  return ok;
}

HRESULT CreateService(IProjBackupLib** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CBKImpl>(out);
}

}  // namespace ProjBackup
