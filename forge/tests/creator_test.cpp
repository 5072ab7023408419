/*
 * Creates projects in temporary folders and checks what ends up on disk, in the parameters and in
 * the recorded messages. Each fixture test sets up a device model, an install tree and the
 * creation parameters, spoils or replaces some of them, and then runs the creator on that shared
 * state. The base fixture uses the real install tree, while the derived one points to an empty
 * tree that its tests fill with templates and fonts. Success fills in the project file path; a
 * refusal clears it and leaves exactly one error message.
 */
#include "modelext/creator.h"

#include <QRegularExpression>
#include <cerrno>
#include <functional>

#include <dlfcn.h>

#include "modelcore/project/devlib.h"
#include "modelcore/interfaces/font.h"
#include "modelcore/interfaces/fontlib.h"
#include "modelcore/project/projpersist.h"
#include "modelext_fixture.h"

namespace {

// Device models from the shipped files, or from one written for a screen size.
CVelObjPtr<IProjDev> ModelFrom(const QString& folder, const QString& id) {
  CVelObjPtr<IProjDevLib> lib;
  CVelObjPtr<IProjDev> dev;
  // Each step runs only if the one before succeeded, so any failure returns a null model, which
  // the callers must test.
  if (SUCCEEDED(CreateDevLibObject(&lib)) && SUCCEEDED(lib->Load(folder))) lib->FindByID(id, &dev);
  return dev;
}

// Derives a model by replacing text in a shipped one. The replacements match exact spellings, so a
// change to the size or ID tags in vrk070t.xml would leave the old values in place without an
// error here.
CVelObjPtr<IProjDev> ModelOfSize(const QTemporaryDir& tmp, int width, int height) {
  QDir(tmp.path()).mkpath(QStringLiteral("models"));
  QByteArray xml = ReadText(QStringLiteral(PROJ_BIN_DIR "/models/vrk070t.xml"));
  xml.replace("<HorzRes>800</HorzRes>", "<HorzRes>" + QByteArray::number(width) + "</HorzRes>");
  xml.replace("<VertRes>480</VertRes>", "<VertRes>" + QByteArray::number(height) + "</VertRes>");
  xml.replace("ID=\"VRK070T\"", "ID=\"TEST\"");
  WriteText(tmp.filePath(QStringLiteral("models/test.xml")), xml);
  return ModelFrom(tmp.filePath(QStringLiteral("models")), QStringLiteral("TEST"));
}

CVelObjPtr<IProjSysPath> InstallAt(const QString& folder) {
  CVelObjPtr<IProjSysPath> path;
  if (SUCCEEDED(CreateSysPathObject(&path))) path->SetRoot(folder);
  return path;
}

QStringList Files(const QString& folder) {
  // Subfolders are left out, and sorting by name is case-sensitive, so "B.PNG" comes before
  // "a.png". Expected lists must be written in that order.
  QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
  return names;
}

// Holds everything one creation needs. The parameters carry only a raw pointer to the model, so
// the fixture's own reference has to live as long as they are used, and a test that replaces the
// model must set the pointer again.
class Creator : public ::testing::Test {
 protected:
  void SetUp() override {
    reporter = CRecordingReporter::Make();
    model = ModelFrom(QStringLiteral(PROJ_BIN_DIR "/models"), QStringLiteral("VRK070T"));
    ASSERT_TRUE(model);
    install = InstallAt(QStringLiteral(PROJ_BIN_DIR));
    ASSERT_TRUE(install);
    params.model = model.get();
    params.folder = tmp.path();
    params.name = QStringLiteral("demo");
  }
  // Works on the fixture's parameters in place, so after the call a test reads the resulting path
  // from params.projectFile.
  HRESULT Create() { return ProjCreate::CreateProjectIn(&params, reporter.get(), install.get()); }
  // Fits only the default name "demo"; tests that change the name build their own paths.
  QString ProjectDir() const { return tmp.filePath(QStringLiteral("demo")); }
  QStringList Texts() const {
    QStringList t;
    for (const auto& m : reporter->messages) t << m.text;
    return t;
  }

  QTemporaryDir tmp;
  CVelObjPtr<CRecordingReporter> reporter;
  CVelObjPtr<IProjDev> model;
  CVelObjPtr<IProjSysPath> install;
  PRJ_CREATE_PARAMS params;
};

TEST_F(Creator, MakesTheProjectOfAnEightHundredByFourEightyModel) {
  ASSERT_EQ(Create(), S_OK);
  EXPECT_TRUE(reporter->messages.empty());
  const QString file = ProjectDir() + QStringLiteral("/project.vrkprj");
  EXPECT_EQ(params.projectFile, file);
  EXPECT_TRUE(XmlLintOk(file));

  // Root, settings and the keyboards of the template as the last child of "Project".
  CVelXmlDoc doc;
  ASSERT_EQ(doc.Load(file), S_OK);
  CProjPersist persist;
  ASSERT_EQ(persist.Load(doc), CProjPersist::eOK);
  EXPECT_EQ(persist.m_strTarget, QStringLiteral("VRK070T"));
  EXPECT_EQ(persist.m_strName, QStringLiteral("demo"));
  EXPECT_EQ(persist.m_nVerMajor, 3u);
  EXPECT_EQ(persist.m_nVerMinor, 1u);
  QStringList children;
  // Only elements count, so white space or comments between them cannot disturb the expected
  // order.
  for (CVelXmlNode c = doc.Root().FirstChild(); !c.IsNull(); c = c.NextSibling()) {
    if (c.Kind() == XML_NODE_ELEMENT) children << c.Name();
  }
  EXPECT_EQ(children, QStringList({"Settings", "Keyboards"}));
  CVelXmlDoc templ;
  ASSERT_EQ(templ.Load(install->GetKeyboardsPath(QStringLiteral("keyboard_800x480/keyboard.vrkkbd"))), S_OK);
  const CVelXmlNode keyboards = doc.Root().FindChild(QStringLiteral("Keyboards"));
  // The keyboards become the root of a document of their own, so that both sides are saved the
  // same way and can be compared as text, without the project elements around them.
  CVelXmlDoc copy;
  CVelXmlNode kb = keyboards;
  ASSERT_EQ(copy.SetRoot(kb), S_OK);
  EXPECT_EQ(copy.SaveToString(), templ.SaveToString());

  // Sub-folders, pictures and fonts.
  EXPECT_EQ(QDir(ProjectDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
            QStringList({"config", "fonts", "images", "output"}));
  const QString templDir = install->GetKeyboardsPath(QStringLiteral("keyboard_800x480"));
  // Everything in the template folder except the keyboard description itself must have been
  // copied. The check for an empty list keeps two empty folders from passing as equal.
  QStringList pictures = Files(templDir);
  pictures.removeAll(QStringLiteral("keyboard.vrkkbd"));
  EXPECT_FALSE(pictures.isEmpty());
  EXPECT_EQ(Files(ProjectDir() + QStringLiteral("/images")), pictures);
  // The expected fonts are the names ending in ".bin" plus "fonts.xml" as a whole name; anything
  // else in the install folder must not show up in the project.
  QStringList fonts =
      Files(QStringLiteral(PROJ_BIN_DIR "/fonts")).filter(QRegularExpression(QStringLiteral("(\\.bin|^fonts\\.xml)$")));
  EXPECT_EQ(Files(ProjectDir() + QStringLiteral("/fonts")), fonts);
  EXPECT_EQ(ReadText(ProjectDir() + QStringLiteral("/fonts/fonts.xml")),
            ReadText(QStringLiteral(PROJ_BIN_DIR "/fonts/fonts.xml")));
  EXPECT_TRUE(XmlLintOk(ProjectDir() + QStringLiteral("/fonts/fonts.xml")));
  EXPECT_TRUE(Files(ProjectDir() + QStringLiteral("/config")).isEmpty());
}

// Proves that the copied fonts are usable and not merely present, by loading them through the real
// plug-in from the project's own folder.
TEST_F(Creator, TheCopiedFontsLoadInTheFontPlugin) {
  ASSERT_EQ(Create(), S_OK);
  void* so = dlopen(PROJ_BIN_DIR "/font.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(so, nullptr) << dlerror();
  const auto create = reinterpret_cast<PFN_CreateFontLibObject>(dlsym(so, "CreateFontLibObject"));
  ASSERT_NE(create, nullptr);
  CVelObjPtr<IProjFontLib> fonts;
  ASSERT_EQ(create(ProjectDir() + QStringLiteral("/fonts"), 0, 31, &fonts), S_OK);
  ASSERT_EQ(fonts->Load(), S_OK);
  struct Expected {
    int id, height, sbcWidth, mbcWidth, mbcGlyphs;
  };
  // Only font 1 has multi-byte glyphs, 87 * 94 = 8178 of them. A multi-byte width of 0 in the
  // table stands for a font without such a set.
  for (const Expected& e : {Expected{0, 16, 8, 0, 0}, Expected{1, 16, 8, 16, 87 * 94}, Expected{2, 24, 12, 0, 0}}) {
    SCOPED_TRACE(e.id);
    CVelObjPtr<IProjFont> font;
    ASSERT_EQ(fonts->GetFont(e.id, &font, TRUE), S_OK);
    ASSERT_EQ(font->LoadData(), S_OK);
    EXPECT_EQ(font->GetHeight(), e.height);
    EXPECT_EQ(font->GetSbcWidth(), e.sbcWidth);
    EXPECT_EQ(font->GetSbcGlyphCount(), 256);
    EXPECT_EQ(font->HasMbc(), e.mbcWidth > 0);
    EXPECT_EQ(font->GetMbcGlyphCount(), e.mbcGlyphs);
  }
}

TEST_F(Creator, AnEmptyFolderOfTheNameIsUsed) {
  // The folder exists but holds nothing; with any entry in it, even a subfolder, creation is
  // refused, as the "not empty" case below shows.
  ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("demo")));
  EXPECT_EQ(Create(), S_OK);
  EXPECT_TRUE(QFile::exists(ProjectDir() + QStringLiteral("/project.vrkprj")));
}

TEST_F(Creator, DotsInsideTheNameArePlainCharacters) {
  // Two dots count as a step to the parent only when they are a whole path component, so this name
  // is accepted while ".." is not.
  params.name = QStringLiteral("v1..2");
  ASSERT_EQ(Create(), S_OK);
  EXPECT_TRUE(reporter->messages.empty());
  EXPECT_EQ(params.projectFile, tmp.filePath(QStringLiteral("v1..2/project.vrkprj")));
  EXPECT_TRUE(QFileInfo(tmp.filePath(QStringLiteral("v1..2/images"))).isDir());
}

TEST_F(Creator, AResolutionWithoutTemplateStillSucceeds) {
  // No keyboard template exists for 123 x 45, which is what the test needs.
  model = ModelOfSize(tmp, 123, 45);
  ASSERT_TRUE(model);
  // The parameters still point to the model that the assignment above let go, so they must be set
  // to the new one before creating.
  params.model = model.get();
  ASSERT_EQ(Create(), S_OK);
  CVelXmlDoc doc;
  ASSERT_EQ(doc.Load(params.projectFile), S_OK);
  EXPECT_TRUE(doc.Root().FindChild(QStringLiteral("Keyboards")).IsNull());
  EXPECT_TRUE(Files(ProjectDir() + QStringLiteral("/images")).isEmpty());
  // Fonts do not depend on the resolution and are copied even when the template is missing.
  EXPECT_FALSE(Files(ProjectDir() + QStringLiteral("/fonts")).isEmpty());
}

// The cases share one temporary folder and run in order, so what an earlier case prepared is still
// there for the later ones.
TEST_F(Creator, RefusalsAreReportedAndLeaveTheFolderAlone) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    QString name;
    QString message;
  };
  const QString dir = ProjectDir();
  const Case cases[] = {
      {"not empty", [&] { QDir(tmp.path()).mkpath(QStringLiteral("demo/keep")); }, QStringLiteral("demo"),
       FormatV(ForgeStr(8302), dir)},
      {"a file", [&] { WriteText(tmp.filePath(QStringLiteral("file")), "x"); }, QStringLiteral("file"),
       FormatV(ForgeStr(8301), tmp.filePath(QStringLiteral("file")))},
      {"a path", [] {}, QStringLiteral("a/b"), FormatV(ForgeStr(8300), tmp.path(), QStringLiteral("a/b"))},
      {"a parent", [] {}, QStringLiteral(".."), FormatV(ForgeStr(8300), tmp.path(), QStringLiteral(".."))},
      {"a climb", [] {}, QStringLiteral("x/../../y"), FormatV(ForgeStr(8300), tmp.path(), QStringLiteral("x/../../y"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reporter->messages.clear();
    c.prepare();
    // Taken after the preparation, so that only changes made by the creator itself count as a
    // difference.
    const QStringList before = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    params.name = c.name;
    // A leftover value shows that a refusal clears the path instead of leaving the old one for the
    // caller to open.
    params.projectFile = QStringLiteral("stale");
    EXPECT_EQ(Create(), E_FAIL);
    EXPECT_TRUE(params.projectFile.isEmpty());
    ASSERT_EQ(reporter->messages.size(), 1u);
    EXPECT_EQ(reporter->messages[0].style, MB_ICONERROR);
    EXPECT_EQ(reporter->messages[0].text, c.message);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  }
  // The "keep" subfolder from the first case remains, but it is not a file, so the list is empty
  // unless the creator wrote something into the refused folder.
  EXPECT_EQ(Files(ProjectDir()), QStringList());
}

TEST_F(Creator, AFolderThatCannotBeMadeIsReportedWithTheSystemError) {
  // The parent folder does not exist. The creator makes only the project's own folder, so the
  // system answers ENOENT and that error becomes part of the message.
  params.folder = tmp.filePath(QStringLiteral("missing"));
  EXPECT_EQ(Create(), E_FAIL);
  ASSERT_EQ(reporter->messages.size(), 1u);
  // The string table has to be selected before the expected text is formatted, since message 8303
  // is looked up in it.
  const CStringTableScope scope(&kForgeStrings);
  CVelStrFormat expected;
  EXPECT_EQ(reporter->messages[0].text, expected.FormatIR(8303, HResultFromErrno(ENOENT)));
  EXPECT_TRUE(params.projectFile.isEmpty());
}

TEST_F(Creator, InvalidArguments) {
  struct Case {
    const char* what;
    std::function<void(PRJ_CREATE_PARAMS&)> spoil;
  };
  const Case cases[] = {
      {"size", [](PRJ_CREATE_PARAMS& p) { p.size = 23; }},
      {"model", [](PRJ_CREATE_PARAMS& p) { p.model = nullptr; }},
      {"folder", [](PRJ_CREATE_PARAMS& p) { p.folder.clear(); }},
      {"name", [](PRJ_CREATE_PARAMS& p) { p.name.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case spoils a fresh copy, so exactly one argument is wrong at a time and the fixture's
    // parameters stay valid for the null checks that follow.
    PRJ_CREATE_PARAMS p = params;
    c.spoil(p);
    EXPECT_EQ(ProjCreate::CreateProjectIn(&p, reporter.get(), install.get()), E_INVALIDARG);
  }
  EXPECT_EQ(ProjCreate::CreateProjectIn(nullptr, reporter.get(), install.get()), E_INVALIDARG);
  EXPECT_EQ(ProjCreate::CreateProjectIn(&params, nullptr, install.get()), E_INVALIDARG);
  // Wrong arguments are answered by the return code alone; unlike the refusals above, they produce
  // no message and create no folder.
  EXPECT_TRUE(reporter->messages.empty());
  EXPECT_FALSE(QFileInfo::exists(ProjectDir()));
}

// An install tree of our own: which template folder wins, which files are copied.
class CreatorTemplates : public Creator {
 protected:
  void SetUp() override {
    // The base set-up must run first, because it would otherwise overwrite the install path chosen
    // here.
    Creator::SetUp();
    install = InstallAt(inst.path());
  }
  // A template folder with one keyboard named `name` and the given files.
  void MakeTemplate(const QString& kind, const QString& name, const QStringList& files) {
    const QString dir = inst.filePath(kind + QStringLiteral("/keyboard_800x480"));
    QDir().mkpath(dir);
    WriteText(dir + QStringLiteral("/keyboard.vrkkbd"),
              "<?xml version=\"1.0\"?><Keyboards><Keyboard><Prop><ID>4096</ID><Name>" + name.toUtf8() +
                  "</Name></Prop><Items/></Keyboard></Keyboards>");
    for (const QString& f : files) {
      // A name ending in a slash makes a folder instead of a file, which lets a test place a
      // folder that looks like a picture.
      if (f.endsWith(u'/')) {
        QDir().mkpath(dir + u'/' + f);
      } else {
        // Each file contains its own name, so a copy can be recognised by its content.
        WriteText(dir + u'/' + f, f.toUtf8());
      }
    }
  }
  // Tells which template was used by reading the keyboard's name back from the created project. It
  // needs a successful Create() first, as that sets the path.
  QString KeyboardName() {
    CVelXmlDoc doc;
    doc.Load(params.projectFile);
    QString name;
    doc.Root()
        .FindChild(QStringLiteral("Keyboards"))
        .FindChild(QStringLiteral("Keyboard"))
        .FindChild(QStringLiteral("Prop"))
        .ReadStr(QStringLiteral("Name"), name);
    return name;
  }
  QTemporaryDir inst;
};

TEST_F(CreatorTemplates, PinyinTemplatesComeFirst) {
  // Both trees hold a template for the screen but with different pictures, so the image list also
  // shows that the pictures come from the winning folder alone and are not merged.
  MakeTemplate(QStringLiteral("keyboards"), QStringLiteral("plain"), {QStringLiteral("A.PNG")});
  MakeTemplate(QStringLiteral("keyboards_pinyin"), QStringLiteral("pinyin"), {QStringLiteral("B.PNG")});
  ASSERT_EQ(Create(), S_OK);
  EXPECT_EQ(KeyboardName(), QStringLiteral("pinyin"));
  EXPECT_EQ(Files(ProjectDir() + QStringLiteral("/images")), QStringList({"B.PNG"}));
}

TEST_F(CreatorTemplates, PlainTemplatesWhenPinyinHasNoneForTheScreen) {
  MakeTemplate(QStringLiteral("keyboards"), QStringLiteral("plain"), {QStringLiteral("A.PNG")});
  // The pinyin tree exists but only for another screen size. The choice is therefore made per
  // resolution and not by whether the tree is there.
  QDir().mkpath(inst.filePath(QStringLiteral("keyboards_pinyin/keyboard_1024x600")));
  ASSERT_EQ(Create(), S_OK);
  EXPECT_EQ(KeyboardName(), QStringLiteral("plain"));
}

TEST_F(CreatorTemplates, OnlyPicturesAreCopiedWhateverTheCaseOfTheirExtension) {
  // Of these, only png and jpg files may arrive, in any case: bmp, jpeg, the file without an
  // extension and the folder called "sub.png" must stay behind.
  MakeTemplate(QStringLiteral("keyboards"), QStringLiteral("plain"),
               {QStringLiteral("a.png"), QStringLiteral("B.PNG"), QStringLiteral("c.Jpg"), QStringLiteral("d.bmp"),
                QStringLiteral("e.jpeg"), QStringLiteral("sub.png/"), QStringLiteral("noext")});
  QDir().mkpath(inst.filePath(QStringLiteral("fonts")));
  WriteText(inst.filePath(QStringLiteral("fonts/fonts.xml")), "<Fonts/>");
  WriteText(inst.filePath(QStringLiteral("fonts/f.bin")), "glyphs");
  // The upper-case extension checks that fonts are matched without regard to case too.
  WriteText(inst.filePath(QStringLiteral("fonts/g.BIN")), "glyphs");
  WriteText(inst.filePath(QStringLiteral("fonts/readme.txt")), "no");
  ASSERT_EQ(Create(), S_OK);
  EXPECT_EQ(Files(ProjectDir() + QStringLiteral("/images")), QStringList({"B.PNG", "a.png", "c.Jpg"}));
  EXPECT_EQ(ReadText(ProjectDir() + QStringLiteral("/images/c.Jpg")), QByteArray("c.Jpg"));
  EXPECT_EQ(Files(ProjectDir() + QStringLiteral("/fonts")), QStringList({"f.bin", "fonts.xml", "g.BIN"}));
}

TEST_F(CreatorTemplates, ABrokenTemplateAddsNoKeyboards) {
  MakeTemplate(QStringLiteral("keyboards"), QStringLiteral("plain"), {QStringLiteral("A.PNG")});
  // Overwrites the good description with an element that is never closed, so it must come after
  // MakeTemplate. Creation still succeeds, but neither the keyboards nor the template's picture
  // are taken.
  WriteText(inst.filePath(QStringLiteral("keyboards/keyboard_800x480/keyboard.vrkkbd")), "<Keyboards>");
  ASSERT_EQ(Create(), S_OK);
  CVelXmlDoc doc;
  ASSERT_EQ(doc.Load(params.projectFile), S_OK);
  EXPECT_TRUE(doc.Root().FindChild(QStringLiteral("Keyboards")).IsNull());
  EXPECT_TRUE(Files(ProjectDir() + QStringLiteral("/images")).isEmpty());
}

TEST(CreatorService, RunsFromTheProgramsFolder) {
  // The test program's folder holds no install data: a project without keyboards.
  QTemporaryDir tmp;
  CVelObjPtr<IProjDev> model = ModelFrom(QStringLiteral(PROJ_BIN_DIR "/models"), QStringLiteral("VRK070T"));
  // Goes through the registered service, which receives no install path from the caller, unlike
  // the direct calls in the other tests.
  CVelObjPtr<IProjCreator> creator = QueryService<IProjCreator>(IID_IProjCreator);
  CVelObjPtr<CRecordingReporter> reporter = CRecordingReporter::Make();
  PRJ_CREATE_PARAMS params;
  params.model = model.get();
  params.folder = tmp.path();
  params.name = QStringLiteral("p");
  ASSERT_EQ(creator->CreateProject(&params, reporter.get()), S_OK);
  EXPECT_TRUE(QFileInfo(tmp.filePath(QStringLiteral("p/config"))).isDir());
  EXPECT_EQ(params.projectFile, tmp.filePath(QStringLiteral("p/project.vrkprj")));
}

}  // namespace
