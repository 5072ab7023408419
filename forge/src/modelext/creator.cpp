/*
 * Creates a project on disk from the caller's parameters and the templates of the install folder.
 * The service finds the install folder of the running program and passes it to CreateProjectIn,
 * which checks the arguments, makes the string table current and turns a CException into a report.
 * Create then makes the project folder, the project file and the sub-folders in that order. Each
 * failure there is reported and ends in E_FAIL, and what was already made stays on disk. Keyboards
 * and fonts come last and are optional.
 */
#include "modelext/creator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "forge_strings.h"
#include "modelcore/project/devlib.h"
#include "modelcore/project/projpath.h"
#include "modelcore/project/projpersist.h"
#include "modelcore/core/reporter.h"
#include "modelext/filecopy.h"
#include "modelext/services.h"
#include "platform/velxml.h"

namespace ProjCreate {

namespace {

constexpr UINT kStyle = MB_ICONERROR;
constexpr qsizetype kMaxPath = 259;

constexpr UINT kMsgJoinFolder = 8300;
constexpr UINT kMsgNotFolder = 8301;
constexpr UINT kMsgNotEmpty = 8302;
constexpr UINT kMsgMakeFolder = 8303;
constexpr UINT kMsgJoinFile = 8304;
constexpr UINT kMsgWriteFile = 8305;

const QString kProjectFile = QStringLiteral("project.vrkprj");
const QString kTemplateFile = QStringLiteral("keyboard.vrkkbd");
const QString kFontList = QStringLiteral("fonts.xml");

// A name that would put the project folder anywhere but directly in the folder;
// dots inside a name ("v1..2") are plain characters.
bool IsBadName(const QString& name) {
  // Separators would nest the project or lead out of the folder, "." would be the folder itself
  // and ".." its parent.
  return name == u"." || name == u".." || name.contains(u'/') || name.contains(u'\\');
}

// Joins like the path objects do; empty when the result is too long.
QString JoinPath(const QString& folder, const QString& name) {
  const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(name));
  // 259 characters pass, 260 give an empty string, which the callers treat as a failed join.
  return path.size() > kMaxPath ? QString() : path;
}

HRESULT MakeFolder(const QString& path) {
  std::error_code ec;
  // Makes one level only, so the parent must exist. A folder that is already there is no error.
  std::filesystem::create_directory(QFile::encodeName(path).toStdString(), ec);
  return ec ? HResultFromErrno(ec.value()) : S_OK;
}

// An existing folder is taken as it is; a missing one is made.
bool EnsureFolder(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  if (info.exists()) return info.isDir();
  return SUCCEEDED(MakeFolder(path));
}

bool IsEmptyFolder(const QString& path) {
  // Hidden and system entries count too, so a folder holding just a dot file is not taken for
  // empty.
  return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

// The "Keyboards" element of a template: the document element itself or a child of it.
CVelXmlNode FindKeyboards(const CVelXmlDoc& doc) {
  const CVelXmlNode root = doc.Root();
  // A null root is returned as it is; the caller tests the result with IsNull for both cases.
  if (root.IsNull() || root.Name() == CProjPersist::TagGroupKeyboards()) return root;
  return root.FindChild(CProjPersist::TagGroupKeyboards());
}

// The keyboards of the template for the model's screen, appended to the project
// file, and their pictures; silently nothing when any part is missing.
void AddKeyboards(IProjDev* model, IProjSysPath* install, IProjPath* project, const QString& projectFile) {
  const SIZE res = model->GetResolution();
  // A model of 800 by 480 looks for "keyboard_800x480".
  const QString folder = install->GetKeyboardsPath(QStringLiteral("keyboard_%1x%2").arg(res.cx).arg(res.cy));
  if (folder.isEmpty()) return;
  CVelXmlDoc templ;
  if (FAILED(templ.Load(QDir(folder).filePath(kTemplateFile)))) return;
  CVelXmlNode keyboards = FindKeyboards(templ);
  if (keyboards.IsNull()) return;
  CVelXmlDoc doc;
  // Reads back the file that Create has just saved, so this must run after that save.
  if (FAILED(doc.Load(projectFile))) return;
  CVelXmlNode root = doc.Root();
  if (root.IsNull() || root.Name() != CProjPersist::TagProject()) return;
  // The pictures are copied only once the keyboards are stored in the project file, so a failed
  // save brings no unused pictures.
  if (FAILED(root.AppendChild(keyboards)) || FAILED(doc.Save(projectFile))) return;
  CopyFilesByExtension(folder, project->GetImagesPath({}), {QStringLiteral("png"), QStringLiteral("jpg")});
}

void AddFonts(IProjSysPath* install, IProjPath* project) {
  // The results are ignored: a project without install fonts is still created.
  CopyFileReplacing(install->GetFontsPath(kFontList), project->GetFontsPath(kFontList));
  CopyFilesByExtension(install->GetFontsPath({}), project->GetFontsPath({}), {QStringLiteral("bin")});
}

HRESULT Create(PRJ_CREATE_PARAMS& params, IProjReporter* reporter, IProjSysPath* install) {
  CVelObjPtr<IProjPath> project;
  if (FAILED(CreatePathObject(&project)) || !project) return E_FAIL;

  // The project folder: new, or an empty one.
  const QString dir = IsBadName(params.name) ? QString() : JoinPath(params.folder, params.name);
  // A bad name and a path that is too long both arrive here as an empty string and share one
  // message.
  if (dir.isEmpty()) {
    reporter->ReportIV(kStyle, kMsgJoinFolder, params.folder, params.name);
    return E_FAIL;
  }
  const QFileInfo dirInfo(dir);
  if (dirInfo.exists() && !dirInfo.isDir()) {
    reporter->ReportIV(kStyle, kMsgNotFolder, dir);
    return E_FAIL;
  }
  // Only an empty folder is reused, so creation cannot overwrite files of an existing project.
  if (dirInfo.exists() && !IsEmptyFolder(dir)) {
    reporter->ReportIV(kStyle, kMsgNotEmpty, dir);
    return E_FAIL;
  }
  if (!dirInfo.exists()) {
    if (const HRESULT hr = MakeFolder(dir); FAILED(hr)) {
      reporter->ReportIR(kStyle, kMsgMakeFolder, hr);
      return E_FAIL;
    }
  }
  // The path object is bound to the folder before any of its path getters is used below.
  if (const HRESULT hr = project->SetProject(dir); FAILED(hr)) {
    reporter->ReportIR(kStyle, kMsgMakeFolder, hr);
    return E_FAIL;
  }

  // The project file: the default settings for this model and name.
  const QString file = JoinPath(dir, kProjectFile);
  if (file.isEmpty()) {
    reporter->ReportIV(kStyle, kMsgJoinFile, dir, kProjectFile);
    return E_FAIL;
  }
  CVelXmlDoc doc;
  CProjPersist persist;
  // Only the target and the name are set; everything else is saved as the CProjPersist constructor
  // left it.
  persist.m_strTarget = params.model->GetID();
  persist.m_strName = params.name;
  persist.Save(doc);
  if (const HRESULT hr = doc.Save(file); FAILED(hr)) {
    reporter->ReportIR(kStyle, kMsgWriteFile, hr);
    return E_FAIL;
  }
  // Set as soon as the file exists, so a sub-folder failure below returns E_FAIL with this path
  // filled in.
  params.projectFile = file;

  // The sub-folders, in this order.
  const struct {
    QString path;
    UINT message;
  } subs[] = {
      {project->GetConfigPath({}), 8309},
      {project->GetOutputPath({}), 8308},
      {project->GetFontsPath({}), 8307},
      {project->GetImagesPath({}), 8306},
  };
  // Stops at the first folder that fails; each path is paired with its own message.
  for (const auto& sub : subs) {
    if (!EnsureFolder(sub.path)) {
      reporter->ReportI(kStyle, sub.message);
      return E_FAIL;
    }
  }

  // Needs the saved project file and the images folder; AddFonts needs the fonts folder. Both
  // therefore follow the loop.
  AddKeyboards(params.model, install, project.get(), file);
  AddFonts(install, project.get());
  return S_OK;
}

class CPCImpl final : public CObjBaseImpl<IProjCreator> {
 public:
  HRESULT CreateProject(PRJ_CREATE_PARAMS* params, IProjReporter* reporter) override {
    CVelObjPtr<IProjSysPath> install;
    // An install object without a root is dropped, and CreateProjectIn answers E_FAIL for the null
    // pointer after it has checked the arguments.
    if (SUCCEEDED(CreateSysPathObject(&install)) && install && FAILED(install->SetRootFromModule(nullptr))) {
      install.Reset();
    }
    return CreateProjectIn(params, reporter, install.get());
  }
};

}  // namespace

HRESULT CreateProjectIn(PRJ_CREATE_PARAMS* params, IProjReporter* reporter, IProjSysPath* install) {
  // The size is tested before any other field is read, so a caller with a shorter structure is
  // refused first.
  if (!reporter || !params || params->size < sizeof(PRJ_CREATE_PARAMS) || !params->model || params->folder.isEmpty() ||
      params->name.isEmpty()) {
    return E_INVALIDARG;
  }
  // Must live until the last report, the one in the catch block included, since the message ids
  // belong to this table.
  const CStringTableScope strings(&kForgeStrings);
  // Keeps the reporter referenced for the whole call.
  const CVelObjPtr<IProjReporter> hold(reporter);
  // Cleared before the first E_FAIL, so a failed creation leaves no old path; E_INVALIDARG leaves
  // the field untouched.
  params->projectFile.clear();
  if (!install) return E_FAIL;
  try {
    // Exceptions of other types are not caught here and pass on to the caller.
    return Create(*params, reporter, install);
  } catch (const CException& e) {
    reporter->ReportE(kStyle, &e);
    return E_FAIL;
  }
}

HRESULT CreateService(IProjCreator** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return ProjNewObject<CPCImpl>(out);
}

}  // namespace ProjCreate
