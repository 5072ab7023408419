/*
 * Checks the two path objects against real temporary folders: one derives a project's subfolders
 * from a folder or project file, the other the installation's folders from a root or from a loaded
 * module. Each test creates an object through its factory, sets the root and then reads paths from
 * the getters, which build on that root. A refused root leaves the object with an empty one. Most
 * of the edge cases concern the length limit: 259 characters are accepted and 260 are not, so
 * PathOfLength builds paths of an exact size.
 */
#include "modelcore/project/projpath.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

const HRESULT kBadPathName = HResultFromWin32(ERROR_BAD_PATHNAME);
const HRESULT kPathNotFound = HResultFromWin32(ERROR_PATH_NOT_FOUND);

// A path under `base` exactly `length` characters long (made of "/aaa..." parts).
QString PathOfLength(const QString& base, qsizetype length) {
  QString p = base;
  while (p.size() < length) {
    // Takes at most 100 letters per part, which keeps each folder name within what file systems
    // allow. From 20 characters to 252 the size goes 20, 121, 222, and the last part has 252 - 222
    // - 1 = 29 letters after its slash. A base that is already long enough comes back unchanged.
    const qsizetype part = std::min<qsizetype>(100, length - p.size() - 1);
    if (part <= 0) {  // one character short: lengthen the last part instead
      p += u'a';
      continue;
    }
    p += u'/' + QString(part, u'a');
  }
  return p;
}

// Uses EXPECT_EQ because ASSERT_EQ can't be used in a function that returns a value; after a
// failure the caller still gets the pointer.
CVelObjPtr<IProjPath> NewPath() {
  CVelObjPtr<IProjPath> p;
  EXPECT_EQ(CreatePathObject(&p), S_OK);
  return p;
}

CVelObjPtr<IProjSysPath> NewSysPath() {
  CVelObjPtr<IProjSysPath> p;
  EXPECT_EQ(CreateSysPathObject(&p), S_OK);
  return p;
}

TEST(ProjPath, FactoriesRefuseNullOutPointer) {
  EXPECT_EQ(CreatePathObject(nullptr), E_INVALIDARG);
  EXPECT_EQ(CreateSysPathObject(nullptr), E_INVALIDARG);
  EXPECT_TRUE(NewPath()->GetRoot().isEmpty());
  EXPECT_TRUE(NewSysPath()->GetRoot().isEmpty());
}

TEST(ProjPath, SetProjectTakesFoldersAndProjectFiles) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString dir = tmp.path();
  QFile txt(dir + "/notes.txt");
  ASSERT_TRUE(txt.open(QIODevice::WriteOnly));
  txt.close();
  // The extension ".vrkprj" decides, in either case of letters, whether a path is taken as a
  // project file; its folder need not exist either. Other paths must be existing folders, so
  // notes.txt is refused although it exists. The extension has 7 characters: 252 + 7 = 259 passes
  // and 253 + 7 = 260 fails.
  struct {
    QString path;
    HRESULT hr;
    QString root;
  } const cases[] = {
      {dir, S_OK, dir},
      {dir + "/", S_OK, dir},
      {dir + "/demo.vrkprj", S_OK, dir},
      {dir + "/missing/DEMO.VRKPRJ", S_OK, dir + "/missing"},  // the file need not exist
      {dir + "/notes.txt", kPathNotFound, ""},
      {dir + "/missing", kPathNotFound, ""},
      {"", E_INVALIDARG, ""},
      {PathOfLength(dir, 259 - 7) + ".vrkprj", S_OK, QFileInfo(PathOfLength(dir, 252)).path()},
      {PathOfLength(dir, 260 - 7) + ".vrkprj", kBadPathName, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    auto p = NewPath();
    ASSERT_EQ(p->SetProject(dir), S_OK);  // a failure empties a root set before
    EXPECT_EQ(p->SetProject(c.path), c.hr);
    EXPECT_EQ(p->GetRoot(), c.root);
  }
}

TEST(ProjPath, ProjectSubfolders) {
  auto p = NewPath();
  ASSERT_EQ(p->SetProject("/work/demo/demo.vrkprj"), S_OK);
  EXPECT_EQ(p->GetRoot(), "/work/demo");
  // An empty name gives the folder itself, without a trailing slash.
  EXPECT_EQ(p->GetConfigPath({}), "/work/demo/config");
  EXPECT_EQ(p->GetOutputPath({}), "/work/demo/output");
  EXPECT_EQ(p->GetOutputPath("demo.vrkbin"), "/work/demo/output/demo.vrkbin");
  EXPECT_EQ(p->GetFontsPath("sub\\f.bin"), "/work/demo/fonts/sub/f.bin");  // stored with "\"
  // Dot parts are resolved in the text: "./a/../b.png" becomes "b.png".
  EXPECT_EQ(p->GetImagesPath("./a/../b.png"), "/work/demo/images/b.png");
  const QString fonts = p->GetFontsPath("a");
  const QString images = p->GetImagesPath("b");
  EXPECT_EQ(fonts, "/work/demo/fonts/a");  // results of different getters are independent
  EXPECT_EQ(images, "/work/demo/images/b");
}

TEST(ProjPath, ResultsStayWithin259Characters) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString fits = PathOfLength(tmp.path(), 259 - 7);  // "/output" ends at 259
  const QString over = PathOfLength(tmp.path(), 259 - 6);  // "/output" ends at 260
  // Without the project extension SetProject takes only a folder that exists, so both have to be
  // created.
  ASSERT_TRUE(QDir().mkpath(fits));
  ASSERT_TRUE(QDir().mkpath(over));
  auto p = NewPath();
  ASSERT_EQ(p->SetProject(fits), S_OK);
  EXPECT_EQ(p->GetOutputPath({}).size(), 259);
  EXPECT_EQ(p->GetOutputPath("f.bin"), fits + "/output");  // sub does not fit: left off
  ASSERT_EQ(p->SetProject(over), S_OK);
  EXPECT_EQ(p->GetOutputPath("f.bin"), QString());  // the folder itself does not fit
  // The limit applies to each result, not to the root: "/fonts" is one character shorter than
  // "/output", and 253 + 6 = 259 still fits.
  EXPECT_EQ(p->GetFontsPath({}), over + "/fonts");
}

TEST(SysPath, SetRootNeedsAnExistingFolderShorterThan260) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString p259 = PathOfLength(tmp.path(), 259);
  const QString p260 = PathOfLength(tmp.path(), 260);
  ASSERT_TRUE(QDir().mkpath(p259));
  ASSERT_TRUE(QDir().mkpath(p260));
  QFile file(tmp.path() + "/file");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // The 260-character folder exists, so its length alone causes the refusal. A missing folder
  // gives kBadPathName here, where SetProject gives kPathNotFound.
  struct {
    QString path;
    HRESULT hr;
  } const cases[] = {
      {p259, S_OK},
      {p260, kBadPathName},
      {tmp.path() + "/file", kBadPathName},
      {tmp.path() + "/none", kBadPathName},
      {"", E_INVALIDARG},
  };
  for (const auto& c : cases) {
    auto s = NewSysPath();
    // A valid root is set first to show that a later failure empties it rather than keeping it.
    ASSERT_EQ(s->SetRoot(tmp.path()), S_OK);
    EXPECT_EQ(s->SetRoot(c.path), c.hr) << c.path.size();
    EXPECT_EQ(s->GetRoot(), c.hr == S_OK ? c.path : QString());
  }
}

TEST(SysPath, InstallFoldersAndCombine) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString root = tmp.path();
  auto s = NewSysPath();
  ASSERT_EQ(s->SetRoot(root), S_OK);
  // None of these subfolders has been created; the getters only join names to the root.
  EXPECT_EQ(s->GetModelsPath({}), root + "/models");
  EXPECT_EQ(s->GetFontsPath("a.bin"), root + "/fonts/a.bin");
  EXPECT_EQ(s->GetThemesPath({}), root + "/themes");
  EXPECT_EQ(s->GetConfigsPath("c.xml"), root + "/configs/c.xml");
  EXPECT_EQ(s->Combine("graph.so"), root + "/graph.so");
  EXPECT_EQ(s->Combine2("forge.so"), root + "/forge.so");
  EXPECT_EQ(s->Combine({}), root);
  EXPECT_EQ(s->Combine(QString(300, u'x')), root);  // does not fit: the root alone
}

// The choice is made anew on each call, so creating the folder or the file after SetRoot changes
// the next result.
TEST(SysPath, KeyboardsPreferThePinyinFolderWhenThePathExists) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString root = tmp.path();
  auto s = NewSysPath();
  ASSERT_EQ(s->SetRoot(root), S_OK);
  EXPECT_EQ(s->GetKeyboardsPath({}), root + "/keyboards");
  ASSERT_TRUE(QDir(root).mkdir("keyboards_pinyin"));
  EXPECT_EQ(s->GetKeyboardsPath({}), root + "/keyboards_pinyin");
  // The test is made on the whole path, sub included.
  EXPECT_EQ(s->GetKeyboardsPath("keyboard.vrkkbd"), root + "/keyboards/keyboard.vrkkbd");
  QFile kbd(root + "/keyboards_pinyin/keyboard.vrkkbd");
  ASSERT_TRUE(kbd.open(QIODevice::WriteOnly));
  kbd.close();
  EXPECT_EQ(s->GetKeyboardsPath("keyboard.vrkkbd"), root + "/keyboards_pinyin/keyboard.vrkkbd");
}

TEST(SysPath, RootFromModuleFindsProgramLibraryAndPlugin) {
  auto s = NewSysPath();
  // A null address stands for the running program, whose file Linux exposes as /proc/self/exe.
  ASSERT_EQ(s->SetRootFromModule(nullptr), S_OK);
  EXPECT_EQ(s->GetRoot(), QFileInfo("/proc/self/exe").canonicalPath());

  // Any address inside a module will do; here a function's own address selects the library that
  // contains it.
  ASSERT_EQ(s->SetRootFromModule(reinterpret_cast<const void*>(&CreateSysPathObject)), S_OK);
  EXPECT_EQ(s->GetRoot(), QDir(PROJ_BIN_DIR).canonicalPath());

  void* lib = dlopen(PROJ_TEST_LIB_DIR "/modulepath_testlib.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  ASSERT_EQ(s->SetRootFromModule(dlsym(lib, "ModulePathTestMarker")), S_OK);
  EXPECT_EQ(s->GetRoot(), QDir(PROJ_TEST_LIB_DIR).canonicalPath());
  dlclose(lib);

  // A stack address belongs to no loaded module, so the lookup fails and the root found for the
  // plugin is dropped.
  int onTheStack = 0;
  EXPECT_EQ(s->SetRootFromModule(&onTheStack), HResultFromWin32(ERROR_MOD_NOT_FOUND));
  EXPECT_TRUE(s->GetRoot().isEmpty());
}

TEST(SysPath, RootFromModuleRefusesAFileNameOf260Characters) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  // Links are resolved first so that the 260 characters counted below are also the length of the
  // real file name.
  const QString base = QDir(tmp.path()).canonicalPath();
  // sizeof counts the closing zero, so it is 6 for "/m.so", and the folder gets 260 - 6 + 1 = 255
  // characters. The folder alone would be short enough; the file name with its 5 further
  // characters is what reaches 260.
  const QString dir = PathOfLength(base, 260 - int(sizeof "/m.so") + 1);
  ASSERT_TRUE(QDir().mkpath(dir));
  const QString copy = dir + "/m.so";
  ASSERT_EQ(copy.size(), 260);
  ASSERT_TRUE(QFile::copy(PROJ_TEST_LIB_DIR "/modulepath_testlib.so", copy));
  void* lib = dlopen(QFile::encodeName(copy).constData(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto s = NewSysPath();
  EXPECT_EQ(s->SetRootFromModule(dlsym(lib, "ModulePathTestMarker")), kBadPathName);
  EXPECT_TRUE(s->GetRoot().isEmpty());
  dlclose(lib);
}

}  // namespace
