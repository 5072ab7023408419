/*
 * Checks the order in which a plugin set loads a device model's libraries, what it releases and
 * when, and the message it returns for each failing step. A test library provides all the
 * factories and writes every call into the fixture's log, so that a test can compare whole
 * sequences as text. The fixture opens the library, hands it the log and prepares the install and
 * project paths; the set then receives these with a device whose file names can be replaced one by
 * one. The sequences here are the contract: a new step in the set needs a new entry in them.
 */
#include "modelcore/core/projplugins.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <array>

#include "modelcore/project/devlib.h"
#include "modelcore/project/persistbase.h"
#include "modelcore/project/projpath.h"
#include "testlibs/plugins_testlib.h"

namespace {

constexpr const char* kLibName = "plugins_testlib.so";

// The seven library entries of a device model, in the order the set loads them.
enum Entry { kModelExt, kGraph, kColor, kFont, kImage, kTextEffect, kRegister, kEntryCount };

// Stands in for a device model. The library getters return entries of `files`, which start out
// naming the same test library, so a test can break one step by replacing one entry. The other
// answers are fixed.
class CTestDev final : public CObjStaticImpl<IProjDev> {
 public:
  CTestDev() { files.fill(QString::fromLatin1(kLibName)); }
  std::array<QString, kEntryCount> files;

  BOOL IsID(const QString&) override { return FALSE; }
  QString GetID() override { return QStringLiteral("TEST"); }
  QString GetSeries() override { return QStringLiteral("VRK"); }
  int GetBitsPerPixel() override { return 16; }
  int GetPixelFormat() override { return PixelFormat16bppRGB565; }
  SIZE GetResolution() override { return {800, 480}; }
  QString GetDescription() override { return {}; }
  QString GetEditorLauncher() override { return {}; }
  QString GetBuilderLauncher() override { return {}; }
  QString GetBuilderExtension() override { return {}; }
  QString GetSimulatorLauncher() override { return {}; }
  QString GetUploaderLauncher() override { return {}; }
  QString GetUploaderExtension() override { return {}; }
  QString GetModelExt() override { return files[kModelExt]; }
  QString GetRegisterLib() override { return files[kRegister]; }
  QString GetGraphicsLib() override { return files[kGraph]; }
  QString GetColorLib() override { return files[kColor]; }
  QString GetFontLib() override { return files[kFont]; }
  QString GetImageLib() override { return files[kImage]; }
  QString GetTextEffectLib() override { return files[kTextEffect]; }
};

// The library stays open for the whole test so that its log pointer holds.
class PluginSet : public ::testing::Test {
 protected:
  // The set later opens the same file, and the loader then hands out the copy already in memory;
  // that is why the log given here also receives the calls made through the set. The "fonts" and
  // "images" folders are created because loading uses them.
  void SetUp() override {
    m_lib = dlopen(PROJ_TEST_LIB_DIR "/plugins_testlib.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_lib, nullptr) << dlerror();
    m_setup = reinterpret_cast<PFN_PluginsTestSetup>(dlsym(m_lib, "PluginsTestSetup"));
    ASSERT_NE(m_setup, nullptr);
    m_setup(&log, true);
    ASSERT_TRUE(m_project.isValid());
    QDir(m_project.path()).mkpath(QStringLiteral("fonts"));
    QDir(m_project.path()).mkpath(QStringLiteral("images"));
    ASSERT_EQ(CreateSysPathObject(&install), S_OK);
    // The libraries are looked up under this root, so the bare file name in kLibName is enough.
    ASSERT_EQ(install->SetRoot(QStringLiteral(PROJ_TEST_LIB_DIR)), S_OK);
    ASSERT_EQ(CreatePathObject(&project), S_OK);
    ASSERT_EQ(project->SetProject(m_project.path()), S_OK);
  }
  // Also runs when SetUp stopped early, hence the two checks. The log is detached before the
  // library is closed, since the string belongs to the fixture.
  void TearDown() override {
    if (m_setup) m_setup(nullptr, true);
    if (m_lib) dlclose(m_lib);
  }
  void SetSysRegs(bool on) { m_setup(&log, on); }
  // rmdir removes only an empty folder, so call this before anything is stored there.
  void RemoveImagesFolder() { QDir(m_project.path()).rmdir(QStringLiteral("images")); }

  std::string log;
  CTestDev dev;
  CVelObjPtr<IProjSysPath> install;
  CVelObjPtr<IProjPath> project;

 private:
  QTemporaryDir m_project;
  void* m_lib = nullptr;
  PFN_PluginsTestSetup m_setup = nullptr;
};

// The image library gets both of its number ranges before the folder is opened. The system
// registers come last because they are queried from the model extension, not created by a library
// of their own.
constexpr const char* kFullLoad =
    "modelext:create;graph:create;color:create;font:create fonts 0 31;image:create;image:range 0 8191;"
    "image:range 8192 28191;image:open images;text:create 0;reg:create;modelext:query sysregs;";
// This is not the load order reversed: drawing goes before colour, and the text effects go after
// both. The image index is saved while its library is still held, and the system registers are
// released before the extension they came from.
constexpr const char* kFullUnload =
    "reg:release;image:saveindex;image:release;font:release;graph:release;color:release;text:release;"
    "sysregs:release;modelext:release;";

TEST_F(PluginSet, LoadsInOrderAndUnloadsInTheResetOrder) {
  CProjPluginSet set;
  ASSERT_EQ(set.Load(&dev, install.get(), project.get(), PixelFormat16bppRGB565), 0u);
  EXPECT_EQ(log, kFullLoad);
  EXPECT_NE(set.SysRegs(), nullptr);
  // The persistence classes reach the libraries through these static pointers, so Unload has to
  // clear them or they would point at released objects.
  EXPECT_EQ(CPersistBase::m_pImageLib, set.Images().GetInterface());
  EXPECT_EQ(CPersistBase::m_pTextEffectLib, set.TextEffects().GetInterface());

  log.clear();
  set.Unload();
  EXPECT_EQ(log, kFullUnload);
  EXPECT_EQ(CPersistBase::m_pImageLib, nullptr);
  EXPECT_EQ(CPersistBase::m_pTextEffectLib, nullptr);
  EXPECT_EQ(set.Regs().GetModule(), nullptr);
  EXPECT_EQ(set.ModelExt().GetModule(), nullptr);

  log.clear();
  set.Unload();  // holding nothing: nothing happens
  EXPECT_EQ(log, "");
}

TEST_F(PluginSet, AModelExtensionWithoutSystemRegistersStillLoads) {
  // The extension still loads but no longer offers the registers. SysRegs() is then null and Load
  // still returns 0, so users of the set have to check the pointer.
  SetSysRegs(false);
  CProjPluginSet set;
  EXPECT_EQ(set.Load(&dev, install.get(), project.get(), PixelFormat16bppRGB565), 0u);
  EXPECT_EQ(set.SysRegs(), nullptr);
}

// A missing file at each step leaves that step's message; the libraries of the
// steps before stay loaded until Unload, the later ones are never touched.
TEST_F(PluginSet, EachStepFailsWithItsMessage) {
  constexpr const char* kUpToImage =
      "modelext:create;graph:create;color:create;font:create fonts 0 31;image:create;image:range 0 8191;"
      "image:range 8192 28191;image:open images;";
  // For each entry, `loaded` is the log up to the missing library and `released` what the
  // destructor frees afterwards. With the colour library missing, extension and drawing were
  // created, and drawing is freed first.
  struct Case {
    Entry missing;
    UINT message;
    std::string loaded, released;
  } const cases[] = {
      {kModelExt, 4104, "", ""},
      {kGraph, 4105, "modelext:create;", "modelext:release;"},
      {kColor, 4106, "modelext:create;graph:create;", "graph:release;modelext:release;"},
      {kFont, 4107, "modelext:create;graph:create;color:create;", "graph:release;color:release;modelext:release;"},
      {kImage, 4108, "modelext:create;graph:create;color:create;font:create fonts 0 31;",
       "font:release;graph:release;color:release;modelext:release;"},
      {kTextEffect, 4110, kUpToImage,
       "image:saveindex;image:release;font:release;graph:release;color:release;modelext:release;"},
      {kRegister, 4111, std::string(kUpToImage) + "text:create 0;",
       "image:saveindex;image:release;font:release;graph:release;color:release;text:release;modelext:release;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    log.clear();
    CTestDev model;
    model.files[c.missing] = QStringLiteral("missing_plugin.dll");
    {
      CProjPluginSet set;
      EXPECT_EQ(set.Load(&model, install.get(), project.get(), PixelFormat16bppRGB565), c.message);
      EXPECT_EQ(log, c.loaded);
      EXPECT_EQ(set.SysRegs(), nullptr);
      // Holds even for the last two cases, where the image library had been created: the shared
      // pointer is not left set after a failed load.
      EXPECT_EQ(CPersistBase::m_pImageLib, nullptr);
      log.clear();
    }
    EXPECT_EQ(log, c.released);  // destruction resets the set
  }
}

TEST_F(PluginSet, FactoryAndFolderFailures) {
  {
    // The colour factory refuses the pixel format: the reset frees extension and drawing.
    CProjPluginSet set;
    // A factory that refuses gives the same message as a missing file. No colour object came into
    // being, so the log below has no release for it.
    EXPECT_EQ(set.Load(&dev, install.get(), project.get(), 0x22009), 4106u);
    log.clear();
    set.Unload();
    EXPECT_EQ(log, "graph:release;modelext:release;");
  }
  {
    RemoveImagesFolder();
    CProjPluginSet set;
    // The image library itself was created and stays held; only opening its folder failed. The
    // text effects come after that step and are not loaded.
    EXPECT_EQ(set.Load(&dev, install.get(), project.get(), PixelFormat16bppRGB565), 4113u);
    EXPECT_NE(set.Images().GetInterface(), nullptr);
    EXPECT_EQ(set.TextEffects().GetInterface(), nullptr);
  }
}

TEST_F(PluginSet, HoldersLoadOnceAndFontListNeedsALibrary) {
  CFontMgr fonts;
  EXPECT_EQ(fonts.Load(), E_FAIL);
  EXPECT_EQ(fonts.Save(), E_FAIL);
  const QString lib = install->Combine(QString::fromLatin1(kLibName));
  ASSERT_EQ(fonts.LoadPlugin(lib, project->GetFontsPath(QString())), S_OK);
  IProjFontLib* first = fonts.GetInterface();
  // The path does not exist, yet the call succeeds: a holder that already has a library returns at
  // once without looking at the new path.
  EXPECT_EQ(fonts.LoadPlugin(QStringLiteral("/nowhere/font.so"), QString()), S_OK);
  EXPECT_EQ(fonts.GetInterface(), first);
  EXPECT_EQ(fonts.Load(), S_OK);
  EXPECT_EQ(fonts.Save(), S_OK);
  EXPECT_EQ(log, "font:create fonts 0 31;font:load;font:save;");

  // The image index is written on Unload, not on destruction.
  log.clear();
  {
    // Goes out of scope without Unload, so the expected log has a release but no
    // "image:saveindex". Code that wants the index kept must call Unload itself.
    CImageMgr images;
    ASSERT_EQ(images.LoadPlugin(lib), S_OK);
    // A held library is neither created nor given its ranges again.
    EXPECT_EQ(images.LoadPlugin(lib), S_OK);
  }
  EXPECT_EQ(log, "image:create;image:range 0 8191;image:range 8192 28191;image:release;");
  CImageMgr missing;
  EXPECT_EQ(missing.LoadPlugin(QStringLiteral("/nowhere/image.so")), static_cast<HRESULT>(0x8007007E));
  // Unload has to be harmless after a failed LoadPlugin, when there is no library to save or
  // release.
  missing.Unload();
}

}  // namespace
