/*
 * Checks the device library, which loads the model descriptions from the XML files of one folder
 * and finds them by index or ID. The helpers build XML text and write it to temporary folders, so
 * each test controls exactly what Load sees. The tests cover which models are kept, the order of
 * files and duplicates, refused arguments and the lifetime of a found model. The last test runs on
 * the installed model files instead of generated ones.
 */
#include "modelcore/project/devlib.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "platform/modname.h"

namespace {

// The defaults are values the library accepts, so a test changes just the one property it is
// about. The last arg call fills %4 and %5 together, in that order, after the earlier calls have
// used up %1 to %3. The ID is inserted without XML escaping, so it must not contain markup
// characters.
QString ModelXml(const QString& id, int w, int h, const QString& format = QStringLiteral("16bppRGB565"),
                 const QString& series = QStringLiteral("VRK")) {
  return QStringLiteral(
             "<Model ID=\"%1\" Series=\"%5\"><Properties><PixelFormat>%4</PixelFormat>"
             "<HorzRes>%2</HorzRes><VertRes>%3</VertRes></Properties></Model>")
      .arg(id)
      .arg(w)
      .arg(h)
      .arg(format, series);
}

QString ModelsXml(const QString& models) {
  return QStringLiteral("<?xml version=\"1.0\"?><Models>") + models + "</Models>";
}

// A failed ASSERT here returns from this helper only, and the calling test goes on. The QFile
// destructor closes the file, so its content is flushed before the test calls Load.
void WriteFile(const QString& path, const QString& text) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(text.toUtf8());
}

CVelObjPtr<IProjDevLib> NewLib() {
  CVelObjPtr<IProjDevLib> lib;
  EXPECT_EQ(CreateDevLibObject(&lib), S_OK);
  return lib;
}

// Lists the IDs in index order and keeps duplicates, so comparing the result checks both order and
// count.
std::vector<QString> Ids(IProjDevLib* lib) {
  std::vector<QString> ids;
  for (int i = 0; i < lib->GetCount(); ++i) ids.push_back(lib->GetID(i));
  return ids;
}

// Each file holds its models in order; the table says which IDs are kept.
TEST(DevLib, ValidationOfModelFiles) {
  // 1024 x 854 is still accepted, while a width of 1025 or a height of 855 is refused. A refused
  // model ends its file: after B fails, the valid C is not kept, though the earlier A stays. An
  // element with another name is merely skipped, so B after the lower-case model is kept. The
  // truncated text of 40 characters ends just after the opening quote of the ID attribute.
  struct {
    const char* what;
    QString xml;
    std::vector<QString> kept;
  } const cases[] = {
      {"largest screen", ModelsXml(ModelXml("A", 1024, 854)), {"A"}},
      {"too wide stops the file",
       ModelsXml(ModelXml("A", 800, 480) + ModelXml("B", 1025, 480) + ModelXml("C", 800, 480)),
       {"A"}},
      {"too high", ModelsXml(ModelXml("A", 800, 855) + ModelXml("C", 800, 480)), {}},
      {"zero width", ModelsXml(ModelXml("A", 0, 480)), {}},
      {"other pixel format", ModelsXml(ModelXml("A", 800, 480, "32bppARGB")), {}},
      {"pixel format compared exactly", ModelsXml(ModelXml("A", 800, 480, "16bpprgb565")), {}},
      {"no ID", ModelsXml(ModelXml("", 800, 480)), {}},
      {"no series", ModelsXml(ModelXml("A", 800, 480, "16bppRGB565", "")), {}},
      {"no properties", ModelsXml("<Model ID=\"A\" Series=\"S\"/>"), {}},
      {"size not a number", ModelsXml(ModelXml("A", 800, 480).replace("800", "wide")), {}},
      {"lower-case element ignored",
       ModelsXml(ModelXml("A", 800, 480).replace("Model ", "model ").replace("</Model>", "</model>") +
                 "<Other/><!-- note -->" + ModelXml("B", 320, 240)),
       {"B"}},
      {"other document element", "<Devices>" + ModelXml("A", 800, 480) + "</Devices>", {}},
      {"not well-formed", ModelsXml(ModelXml("A", 800, 480)).left(40), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps the files of earlier cases out of the list.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    WriteFile(tmp.filePath("m.xml"), c.xml);
    auto lib = NewLib();
    // Load succeeds even when the file contributes no model, so a caller must look at the count
    // and not only at the result.
    ASSERT_EQ(lib->Load(tmp.path()), S_OK);
    EXPECT_EQ(Ids(lib.get()), c.kept);
  }
}

TEST(DevLib, ReadsEveryField) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  WriteFile(tmp.filePath("full.xml"), ModelsXml(R"(<Model ID="VRK070T" Series="VRK"><Properties>
      <PixelFormat>16bppRGB565</PixelFormat><HorzRes>800</HorzRes><VertRes>480</VertRes></Properties>
      <Modules><Editor><Launcher>e</Launcher></Editor><Builder><Launcher>b</Launcher><Extension>bx</Extension></Builder>
      <Simulator><Launcher>s</Launcher></Simulator><Uploader><Launcher>u</Launcher><Extension>ux</Extension></Uploader>
      <Commons><ModelExt>me</ModelExt><Register>r</Register><Graphics>g</Graphics><Color>c</Color><Font>f</Font>
      <Image>i</Image><TextEffect>t</TextEffect></Commons></Modules><Description>七寸屏</Description></Model>)"));
  // This model has neither Modules nor Description; it shows below that missing optional parts
  // give empty strings and do not refuse the model.
  WriteFile(tmp.filePath("sparse.xml"), ModelsXml(ModelXml("SPARSE", 320, 240)));
  auto lib = NewLib();
  ASSERT_EQ(lib->Load(tmp.path()), S_OK);
  CVelObjPtr<IProjDev> dev;
  ASSERT_EQ(lib->FindByID("vrk070t", &dev), S_OK);  // IDs compare ignoring case
  EXPECT_EQ(dev->GetID(), "VRK070T");
  EXPECT_EQ(dev->GetSeries(), "VRK");
  EXPECT_EQ(dev->GetBitsPerPixel(), 16);
  EXPECT_EQ(dev->GetPixelFormat(), 0x21006);
  // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
  // inside the braces.
  EXPECT_EQ(dev->GetResolution(), (SIZE{800, 480}));
  EXPECT_EQ(dev->GetDescription(), QStringLiteral("七寸屏"));
  // The order here must match expected below. Each file name in the XML is a different short text,
  // so two getters that read each other's element would show up.
  const QString files[] = {dev->GetEditorLauncher(),    dev->GetBuilderLauncher(),  dev->GetBuilderExtension(),
                           dev->GetSimulatorLauncher(), dev->GetUploaderLauncher(), dev->GetUploaderExtension(),
                           dev->GetModelExt(),          dev->GetRegisterLib(),      dev->GetGraphicsLib(),
                           dev->GetColorLib(),          dev->GetFontLib(),          dev->GetImageLib(),
                           dev->GetTextEffectLib()};
  const char* expected[] = {"e", "b", "bx", "s", "u", "ux", "me", "r", "g", "c", "f", "i", "t"};
  for (size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(files[i], QString::fromLatin1(expected[i])) << i;
  EXPECT_EQ(dev->IsID("Vrk070t"), 1);
  EXPECT_EQ(dev->IsID("VRK070"), 0);
  EXPECT_EQ(dev->IsID(QString()), 0);

  ASSERT_EQ(lib->FindByID("SPARSE", &dev), S_OK);
  EXPECT_TRUE(dev->GetGraphicsLib().isEmpty());
  EXPECT_TRUE(dev->GetDescription().isEmpty());
}

TEST(DevLib, FilesAreReadInNameOrderAndFirstLoadedWins) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  // Written in reverse, so that the order cannot come from creation.
  WriteFile(tmp.filePath("b.XML"), ModelsXml(ModelXml("SAME", 320, 240) + ModelXml("B", 320, 240)));
  WriteFile(tmp.filePath("a.xml"), ModelsXml(ModelXml("SAME", 800, 480) + ModelXml("A", 800, 480)));
  WriteFile(tmp.filePath("c.xml.bak"), ModelsXml(ModelXml("BAK", 800, 480)));
  ASSERT_TRUE(QDir(tmp.path()).mkpath("d.xml"));  // a folder, not a file
  WriteFile(tmp.filePath("d.xml/e.xml"), ModelsXml(ModelXml("SUB", 800, 480)));
  auto lib = NewLib();
  ASSERT_EQ(lib->Load(tmp.path()), S_OK);
  // b.XML is read despite its upper-case extension, while c.xml.bak and the file inside the folder
  // d.xml are not. Both models named SAME stay in the list; the lookup below returns the 800 x 480
  // one because a.xml comes first.
  EXPECT_EQ(Ids(lib.get()), (std::vector<QString>{"SAME", "A", "SAME", "B"}));
  CVelObjPtr<IProjDev> dev;
  ASSERT_EQ(lib->FindByID("same", &dev), S_OK);
  EXPECT_EQ(dev->GetResolution(), (SIZE{800, 480}));
}

TEST(DevLib, ArgumentsAndLookupFailures) {
  EXPECT_EQ(CreateDevLibObject(nullptr), E_INVALIDARG);
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  WriteFile(tmp.filePath("m.xml"), ModelsXml(ModelXml("A", 800, 480)));
  auto lib = NewLib();
  EXPECT_EQ(lib->GetCount(), 0);
  // The list is filled before the refused calls, since on an empty library a wrongly cleared list
  // would go unnoticed.
  ASSERT_EQ(lib->Load(tmp.path()), S_OK);
  EXPECT_EQ(lib->Load(QString()), E_INVALIDARG);
  EXPECT_EQ(lib->Load(tmp.filePath("m.xml")), E_INVALIDARG);  // a file, not a folder
  EXPECT_EQ(lib->Load(tmp.filePath("none")), E_INVALIDARG);
  EXPECT_EQ(lib->GetCount(), 1);  // a refused argument keeps the list

  EXPECT_EQ(lib->GetID(0), "A");
  EXPECT_EQ(lib->GetSeries(0), "VRK");
  // With one model loaded, -1 and 1 are the nearest indexes outside the range. The result is a
  // null string, which is stricter than an empty one.
  for (int index : {-1, 1}) {
    EXPECT_TRUE(lib->GetID(index).isNull());
    EXPECT_TRUE(lib->GetSeries(index).isNull());
  }

  EXPECT_EQ(lib->FindByID("A", nullptr), E_INVALIDARG);
  // The pointer is preset to junk to prove that a failed lookup overwrites it with null. A null ID
  // gives E_INVALIDARG, an unknown one E_FAIL.
  IProjDev* dev = reinterpret_cast<IProjDev*>(0x1);
  EXPECT_EQ(lib->FindByID(QString(), &dev), E_INVALIDARG);
  EXPECT_EQ(dev, nullptr);
  dev = reinterpret_cast<IProjDev*>(0x1);
  EXPECT_EQ(lib->FindByID("B", &dev), E_FAIL);
  EXPECT_EQ(dev, nullptr);
}

TEST(DevLib, FoundModelOutlivesReloadAndLibrary) {
  QTemporaryDir tmp, empty;
  ASSERT_TRUE(tmp.isValid() && empty.isValid());
  WriteFile(tmp.filePath("m.xml"), ModelsXml(ModelXml("A", 800, 480)));
  auto lib = NewLib();
  ASSERT_EQ(lib->Load(tmp.path()), S_OK);
  CVelObjPtr<IProjDev> dev;
  ASSERT_EQ(lib->FindByID("A", &dev), S_OK);
  // An existing folder without model files is a valid argument, so unlike a refused path it
  // replaces the list with an empty one.
  ASSERT_EQ(lib->Load(empty.path()), S_OK);
  EXPECT_EQ(lib->GetCount(), 0);
  lib.Reset();
  // By now the model has left the list and the test's library pointer is reset, so the reference
  // in dev has to be enough to keep it alive.
  EXPECT_EQ(dev->GetID(), "A");
}

// The install data beside the programs: models of three screen sizes naming the
// Linux files of our deliverables.
TEST(DevLib, InstalledModels) {
  auto lib = NewLib();
  // PROJ_BIN_DIR must expand to a string literal, because it is joined to "/models" by literal
  // concatenation.
  ASSERT_EQ(lib->Load(PROJ_BIN_DIR "/models"), S_OK);
  ASSERT_GE(lib->GetCount(), 3);
  std::set<std::pair<int, int>> sizes;
  bool portrait = false;
  const std::set<QString> deliverables = {"designer",   "builder",     "forge.so",   "simulator",
                                          "uploadhost", "uploader.so", "varbank.so", "graph.so",
                                          "color.so",   "font.so",     "image.so",   "text.so"};
  for (int i = 0; i < lib->GetCount(); ++i) {
    CVelObjPtr<IProjDev> dev;
    // Goes through the ID because the library is only asked for a model by ID here; if two models
    // shared an ID, the first would be examined twice.
    ASSERT_EQ(lib->FindByID(lib->GetID(i), &dev), S_OK);
    const SIZE s = dev->GetResolution();
    sizes.insert({s.cx, s.cy});
    portrait = portrait || s.cy > s.cx;
    for (const QString& f :
         {dev->GetEditorLauncher(), dev->GetBuilderLauncher(), dev->GetBuilderExtension(), dev->GetSimulatorLauncher(),
          dev->GetUploaderLauncher(), dev->GetUploaderExtension(), dev->GetModelExt(), dev->GetRegisterLib(),
          dev->GetGraphicsLib(), dev->GetColorLib(), dev->GetFontLib(), dev->GetImageLib(), dev->GetTextEffectLib()}) {
      // An empty name is not in the set, so this also demands that every installed model fills in
      // all these fields.
      EXPECT_TRUE(deliverables.count(f)) << f.toStdString();
      // The names must already be in their final form, so the mapping has to leave them unchanged.
      EXPECT_EQ(MapModuleFileName(f), f);
    }
  }
  EXPECT_TRUE(sizes.count({800, 480}));
  EXPECT_TRUE(sizes.count({1024, 600}));
  EXPECT_TRUE(portrait);
}

}  // namespace
