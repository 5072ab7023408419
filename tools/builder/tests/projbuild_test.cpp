// Whole compilations through builder, as the designer's compile command runs
// them, and what the compiled image then holds.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "exampleproject.h"
#include "modelcore/format/binfile.h"
#include "modelcore/format/prjbinreader.h"
#include "modelcore/interfaces/modelext.h"
#include "modelcore/project/projpath.h"
#include "shmleaks.h"

namespace {

// What one run left behind; status stays -1 unless the process ended normally, so a crash can't
// pass for an exit code.
struct CBuildRun {
  int status = -1;
  // Standard output only; standard error is not captured.
  QString log;
};

// A project folder for VRK070T (800 x 480) with the installed fonts.
class CProject {
 public:
  // Path() works here because m_dir is declared before m_file and so already exists. The
  // subfolders are made before the copy below, as QFile::copy does not create missing folders.
  explicit CProject(const QString& name = QStringLiteral("demo")) : m_file(Path(name + QStringLiteral(".vrkprj"))) {
    for (const char* sub : {"config", "output", "fonts", "images"}) QDir(m_dir.path()).mkpath(QString::fromLatin1(sub));
    const QDir fonts(QStringLiteral(PROJ_BIN_DIR "/fonts"));
    for (const QString& f : fonts.entryList(QDir::Files))
      QFile::copy(fonts.filePath(f), Path(QStringLiteral("fonts/") + f));
  }
  QString Path(const QString& sub) const { return QDir(m_dir.path()).filePath(sub); }
  const QString& File() const { return m_file; }
  // The build names the image after the project file: demo.vrkprj gives output/demo.vrkbin.
  QString Image() const { return Path(QStringLiteral("output/") + QFileInfo(m_file).completeBaseName() + ".vrkbin"); }

  // Replaces the file if it exists. The ASSERT leaves only this function, so a test that could not
  // write its file still runs on.
  void Write(const QString& sub, const QByteArray& bytes) const {
    QFile f(Path(sub));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // The project file: root attributes, settings, and whatever follows them.
  void WriteProject(const QByteArray& target, int rotation, const QString& name, const QByteArray& rest) const {
    // The name and rest go in unescaped, so callers must pass text that is valid inside XML.
    // StartupPage is fixed at -1, which the tests on startPage rely on.
    Write(QFileInfo(m_file).fileName(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Project Target=\"" + target +
                                            "\" VerMajor=\"3\" VerMinor=\"1\"><Settings><Rotation>" +
                                            QByteArray::number(rotation) + "</Rotation><Name>" + name.toUtf8() +
                                            "</Name><StartupPage>-1</StartupPage></Settings>" + rest + "</Project>");
  }

  // Runs the launcher on the project file and waits for it, then checks that no shared memory
  // object of that process remains. A failing compile is not a failure here; the caller judges the
  // status.
  CBuildRun Build() const {
    QProcess p;
    p.start(QStringLiteral(PROJ_BIN_DIR "/../tools/buildlaunch"), {m_file});
    EXPECT_TRUE(p.waitForStarted());
    // Taken while the process runs, because QProcess gives 0 as the id once it has finished.
    const qint64 pid = p.processId();
    EXPECT_TRUE(p.waitForFinished(60000));
    const QStringList left = ShmObjectsOf(pid);
    EXPECT_TRUE(left.isEmpty()) << "left by the build: " << left.join(QStringLiteral(", ")).toStdString();
    // An exit code means something only after a normal exit. A compile that fails gives 255 in the
    // tests below, which is distinct from the -1 of a crash.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput())};
  }

 private:
  // Must stay declared before m_file, whose initial value is a path inside this folder. The folder
  // and all that was built in it go with the object.
  QTemporaryDir m_dir;
  QString m_file;
};

// The compiled image's resources.
class CImage {
 public:
  // Opens the image through the loader and also reads its header straight from the file, because
  // Order() needs the raw sequence of entries. Failures here are only recorded, so the test goes
  // on.
  explicit CImage(const QString& file) {
    EXPECT_EQ(CreateBinFileLoaderObject(&m_loader), S_OK);
    EXPECT_EQ(m_loader->Open(file), S_OK) << file.toStdString();
    QFile raw(file);
    if (raw.open(QIODevice::ReadOnly)) raw.read(reinterpret_cast<char*>(&m_header), sizeof m_header);
  }
  // The bytes of one resource, or an empty array if it can't be opened. An absent resource
  // therefore shows up as a wrong size or digest in the caller's comparison.
  QByteArray Resource(UINT id) const {
    CVelObjPtr<IProjBinFileRes> res;
    if (FAILED(m_loader->OpenResource(id, &res))) return {};
    QByteArray b(static_cast<int>(res->GetSize()), '\0');
    UINT done = 0;
    res->Read(b.data(), res->GetSize(), &done);
    return b;
  }
  // Ids in the order of the header's entries, which is not ascending: an image without fonts or
  // pictures gives 2, 0, 1. The second loop condition caps a count that is too large.
  std::vector<UINT> Order() const {
    std::vector<UINT> ids;
    for (UINT i = 0; i < m_header.count && i < kPrjBinMaxResources; ++i) ids.push_back(m_header.entries[i].id);
    return ids;
  }
  IProjBinFileLoader* operator->() const { return m_loader.get(); }

 private:
  CVelObjPtr<IProjBinFileLoader> m_loader;
  // Zeroed, so that a file that can't be opened gives an empty order.
  PRJBIN_HEADER m_header{};
};

// Reads the main resource's header, then regCount records from the table at regTable, in stored
// order. EXPECT is used because ASSERT can't return from a function with a result.
std::vector<PRJ_REG> Registers(const QByteArray& main) {
  const CPrjBytes v(main.constData(), static_cast<size_t>(main.size()));
  PRJ_MAIN_HEADER h{};
  EXPECT_TRUE(PrjReadMainHeader(v, h));
  std::vector<PRJ_REG> regs(h.regCount);
  for (UINT i = 0; i < h.regCount; ++i) EXPECT_TRUE(v.ReadAt(h.regTable, h.regCount, i, regs[i]));
  return regs;
}

// Listed out of address order on purpose: 40, 3, 12 here must come out as 3, 12, 40 in the image.
// The three types exercise a signed, a floating-point and a string initial value.
const QByteArray kRegs =
    "<Regs><Reg><Addr>40</Addr><Type>S16</Type><Min>-100</Min><Max>100</Max><Ini>-7</Ini></Reg>"
    "<Reg><Addr>3</Addr><Type>R32</Type><Min>-1</Min><Max>1</Max><Ini>0.5</Ini></Reg>"
    "<Reg><Addr>12</Addr><Type>STR</Type><Max>8</Max><Ini>ok</Ini><LCID>804</LCID></Reg></Regs>";

// Follows one project through the whole image: resource order, digests, header, registers, initial
// parameters and fonts. The parameters and system register settings are saved before the build,
// since it must pick them up from the project folder.
TEST(ProjBuild, AProjectCompilesIntoItsImage) {
  CProject project;
  project.WriteProject("VRK070T", 90, QStringLiteral("演示工程"), kRegs);
  PRJ_INIT_PARAM params;
  CVelObjPtr<IProjPath> path;
  ASSERT_EQ(CreatePathObject(&path), S_OK);
  ASSERT_EQ(path->SetProject(project.File()), S_OK);
  ASSERT_EQ(LoadInitParams(path.get(), &params), S_OK);
  params.StandbyTime = 30;
  params.Baudrate = 9600;
  params.Rotation = 2;  // the project's own rotation wins
  ASSERT_EQ(SaveInitParams(path.get(), &params), S_OK);
  // The host is to hear of brightness changes.
  project.Write(QStringLiteral("config/sysregs.xml"),
                "<?xml version=\"1.0\"?><Doc><Regs><Reg><Addr>65281</Addr><Notify>1</Notify></Reg></Regs></Doc>");

  const CBuildRun run = project.Build();
  EXPECT_EQ(run.status, 0) << run.log.toStdString();
  // The launcher's log carries the compiler's own messages; the last line, with the image's path,
  // is what callers parse.
  EXPECT_TRUE(run.log.contains(QStringLiteral("\n已经编译完毕，输出文件“%1”。\n").arg(project.Image())));
  EXPECT_TRUE(run.log.endsWith(QStringLiteral("\n***编译成功***。\n\nImage: %1\n").arg(project.Image())));
  EXPECT_FALSE(run.log.contains(QStringLiteral("[x]"))) << run.log.toStdString();

  const CImage image(project.Image());
  EXPECT_EQ(image->GetTarget(), QStringLiteral("VRK070T"));
  EXPECT_EQ(image->GetDescription(), QStringLiteral("演示工程"));
  // The digest of the main resource comes first in the file, then the info and the main resource
  // itself; the same holds for the font digest, table and data.
  EXPECT_EQ(image.Order(), (std::vector<UINT>{2, 0, 1, 5, 3, 4})) << "no images: no resources 8, 6 and 7";
  EXPECT_TRUE(run.log.contains(QStringLiteral("CImagePack::Write(IProjBinFileCreator* pCreator)\n")))
      << "the image pack's trace line all the same";

  const QByteArray main = image.Resource(PRJ_RES_MAIN);
  // The digest covers the whole main resource and is stored twice: as a resource of its own and
  // inside the info record.
  const QByteArray md5 = QCryptographicHash::hash(main, QCryptographicHash::Md5);
  EXPECT_EQ(image.Resource(PRJ_RES_MAIN_MD5), md5);
  PRJ_INFO info;
  // Asserted before the copy, because memcpy would read past the end of a shorter array.
  ASSERT_EQ(image.Resource(PRJ_RES_INFO).size(), 32);
  std::memcpy(&info, image.Resource(PRJ_RES_INFO).constData(), sizeof info);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(info.md5), 16), md5);
  EXPECT_EQ(info.version, kPrjFormatVersion);
  EXPECT_EQ(info.mainSize, static_cast<uint32_t>(main.size()));
  EXPECT_EQ(info.width, 800) << "the model's own resolution, not the rotated page";
  EXPECT_EQ(info.height, 480);

  const CPrjBytes view(main.constData(), static_cast<size_t>(main.size()));
  PRJ_MAIN_HEADER h;
  ASSERT_TRUE(PrjReadMainHeader(view, h));
  EXPECT_EQ(h.version, kPrjFormatVersion);
  EXPECT_EQ(h.width, 800);
  EXPECT_EQ(h.height, 480);
  // With no pages and a StartupPage of -1 there is no start page, and empty tables have offset 0
  // as well as count 0.
  EXPECT_EQ(h.startPage, kPrjNone16);
  EXPECT_EQ(h.pageCount, 0u);
  EXPECT_EQ(h.pageTable, 0u);
  EXPECT_EQ(h.ctrlIndexCount, 0u);
  EXPECT_EQ(h.ctrlIndexTable, 0u);

  const std::vector<PRJ_REG> regs = Registers(main);
  // Three registers of the project and the sixteen system registers 0xFF00 to 0xFF0F.
  ASSERT_EQ(regs.size(), 19u);
  std::vector<uint16_t> addrs;
  for (const PRJ_REG& r : regs) addrs.push_back(r.addr);
  // Ascending by address, with the system registers last. The indexes below depend on this:
  // regs[3] is 0xFF00, so regs[3 + n] is 0xFF00 + n.
  std::vector<uint16_t> want{3, 12, 40};
  for (uint16_t a = 0xFF00; a <= 0xFF0F; ++a) want.push_back(a);
  EXPECT_EQ(addrs, want);
  // 0.5 as the bits of a 32-bit float: sign 0, exponent 126, fraction 0.
  EXPECT_EQ(regs[0].value, 0x3F000000u);
  // -7 in 16 bits is 0xFFF9, and the upper half stays zero; extending the sign would give
  // 0xFFFFFFF9.
  EXPECT_EQ(regs[2].value, 0xFFF9u);
  EXPECT_EQ(regs[3].flags, PRJ_REG_TYPE_STR | kPrjRegAlways | kPrjRegWritable) << "power control: no notify";
  EXPECT_EQ(regs[3].max, 16u);
  // Address 65281 in sysregs.xml is 0xFF01, hence index 3 + 1.
  EXPECT_EQ(regs[3 + 1].flags, PRJ_REG_TYPE_U8 | kPrjRegAlways | kPrjRegWritable | kPrjRegNotify)
      << "notify switched on by the project";
  // 0xFF0B notifies although the project's sysregs.xml does not name it.
  EXPECT_EQ(regs[3 + 0x0B].flags, PRJ_REG_TYPE_U8 | kPrjRegAlways | kPrjRegWritable | kPrjRegNotify);
  // The value of a string register is not the text but leads to it within the main resource. The
  // span has 9 bytes for a Max of 8, though the initial text "ok" is only two characters.
  std::span<const uint8_t> text;
  ASSERT_TRUE(PrjReadStrValue(view, regs[1].value, text));
  EXPECT_EQ(text.size(), 9u);
  EXPECT_EQ(text[0], 'o');

  PRJ_INIT_PARAM record;
  ASSERT_TRUE(view.Read(h.initParam, record));
  // Only the rotation differs from what was saved: the 2 from above must give way to the project's
  // 90 degrees, while the standby time and baud rate pass through unchanged.
  params.Rotation = 1;  // 90 degrees
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&record), 44),
            QByteArray(reinterpret_cast<const char*>(&params), 44));

  const QByteArray fonts = image.Resource(PRJ_RES_FONT_TABLE);
  // 32 entries of 24 bytes are 768, and the 24 bytes before them make 792.
  ASSERT_EQ(fonts.size(), 792);
  PRJ_TABLE_HEAD head;
  std::memcpy(&head, fonts.constData(), sizeof head);
  EXPECT_EQ(head.entrySize, 24u);
  EXPECT_EQ(head.count, 32u);
  // The table begins with its own digest. That digest covers the rest of the table followed by the
  // font data, so it has to skip the first 16 bytes.
  EXPECT_EQ(image.Resource(PRJ_RES_FONT_MD5), fonts.left(16));
  EXPECT_EQ(fonts.left(16),
            QCryptographicHash::hash(fonts.mid(16) + image.Resource(PRJ_RES_FONT_DATA), QCryptographicHash::Md5));
}

// The example project of the source tree, compiled from a copy.
TEST(ProjBuild, TheExampleProject) {
  QTemporaryDir dir;
  const QString root = dir.filePath(QStringLiteral("demo"));
  const QString file = CopyExample(root);
  QDir(root).mkpath(QStringLiteral("output"));
  QProcess p;
  p.start(QStringLiteral(PROJ_BIN_DIR "/../tools/buildlaunch"), {file});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString log = QString::fromUtf8(p.readAllStandardOutput());
  const QString out = root + QStringLiteral("/output/project.vrkbin");
  ASSERT_EQ(p.exitCode(), 0) << log.toStdString();
  EXPECT_TRUE(log.endsWith(QStringLiteral("Image: %1\n").arg(out))) << log.toStdString();

  const CImage image(out);
  const QByteArray main = image.Resource(PRJ_RES_MAIN);
  EXPECT_EQ(image.Resource(PRJ_RES_MAIN_MD5), QCryptographicHash::hash(main, QCryptographicHash::Md5));
  // The info record starts with the main resource's digest.
  EXPECT_EQ(image.Resource(PRJ_RES_INFO).left(16), image.Resource(PRJ_RES_MAIN_MD5));
  const CPrjBytes view(main.constData(), static_cast<size_t>(main.size()));
  PRJ_MAIN_HEADER h;
  ASSERT_TRUE(PrjReadMainHeader(view, h));
  EXPECT_EQ(h.version, kPrjFormatVersion);
  EXPECT_EQ(h.reserved0, 0u);
  EXPECT_EQ(h.width, 800);
  EXPECT_EQ(h.height, 480);

  const std::vector<PRJ_REG> regs = Registers(main);
  // Also keeps regs.size() - 16 below from wrapping around.
  ASSERT_GE(regs.size(), 16u);
  // Strictly ascending, so no address may occur twice.
  for (size_t i = 1; i < regs.size(); ++i) EXPECT_LT(regs[i - 1].addr, regs[i].addr);
  // The system registers fill the last sixteen places: 0xFF00 is at size - 16 and 0xFF0F at size -
  // 1.
  for (UINT a = 0xFF00; a <= 0xFF0F; ++a) EXPECT_EQ(regs[regs.size() - 16 + (a - 0xFF00)].addr, a);

  const QByteArray fonts = image.Resource(PRJ_RES_FONT_TABLE);
  ASSERT_EQ(fonts.size(), 792);
  EXPECT_EQ(reinterpret_cast<const PRJ_TABLE_HEAD*>(fonts.constData())->count, 32u);

  CVelObjPtr<IProjPath> path;
  ASSERT_EQ(CreatePathObject(&path), S_OK);
  ASSERT_EQ(path->SetProject(file), S_OK);
  PRJ_INIT_PARAM want, got;
  ASSERT_EQ(LoadInitParams(path.get(), &want), S_OK);
  // The image takes the rotation from the project, so the loaded value is replaced before the
  // comparison, whatever it was.
  want.Rotation = 0;  // the project is not rotated
  ASSERT_TRUE(view.Read(h.initParam, got));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&got), 44), QByteArray(reinterpret_cast<const char*>(&want), 44));
}

TEST(ProjBuild, WithoutRegistersOnlyTheSystemRegistersRemain) {
  CProject project;
  // The lower-case target shows that the model is found whatever the case of its name.
  project.WriteProject("vrk070t", 0, QString(64, u'n'), {});
  const CBuildRun run = project.Build();
  ASSERT_EQ(run.status, 0) << run.log.toStdString();
  const CImage image(project.Image());
  // The overlong name costs only the description; the build itself still succeeds.
  EXPECT_EQ(image->GetDescription(), QString()) << "a name of 64 characters does not fit";
  const std::vector<PRJ_REG> regs = Registers(image.Resource(PRJ_RES_MAIN));
  ASSERT_EQ(regs.size(), 16u);
  EXPECT_EQ(regs.front().addr, 0xFF00);
  EXPECT_EQ(regs.back().addr, 0xFF0F);
}

// Pages take the model's resolution turned with the project; the image keeps the
// model's own.
TEST(ProjBuild, ARotatedProjectHasTurnedPages) {
  // Inside an 800 x 480 model's page only when the page is 480 wide and 800 high.
  const QByteArray pages =
      "<Pages><Page><Prop><ID>0</ID></Prop><Items><Item Type=\"Rect\"><ID>1</ID><X>0</X><Y>600</Y>"
      "<Width>100</Width><Height>100</Height><Filled>1</Filled><Color>FF000000</Color></Item></Items></Page></Pages>";
  // The rectangle spans y 600 to 700. At 90 and 270 degrees the page is 800 high and holds it; at
  // 0 and 180 the page ends at 480, so the object lies outside and the build fails.
  const struct {
    int rotation;
    bool compiles;
  } cases[] = {{90, true}, {270, true}, {0, false}, {180, false}};
  for (const auto& c : cases) {
    CProject project;
    project.WriteProject("VRK070T", c.rotation, QStringLiteral("r"), pages);
    const CBuildRun run = project.Build();
    // A failed build exits with 255, and its image is not looked at.
    EXPECT_EQ(run.status, c.compiles ? 0 : 255) << c.rotation << run.log.toStdString();
    if (!c.compiles) {
      EXPECT_TRUE(run.log.contains(QStringLiteral("[x](IID=1)对象位于页面之外，不可见。"))) << run.log.toStdString();
      continue;
    }
    const CImage image(project.Image());
    const QByteArray main = image.Resource(PRJ_RES_MAIN);
    const CPrjBytes view(main.constData(), static_cast<size_t>(main.size()));
    PRJ_MAIN_HEADER h;
    ASSERT_TRUE(PrjReadMainHeader(view, h));
    EXPECT_EQ(h.width, 800);
    EXPECT_EQ(h.height, 480);
    EXPECT_EQ(h.pageCount, 1u);
    // The settings still say -1, but with a page present the start page becomes 0 rather than
    // kPrjNone16.
    EXPECT_EQ(h.startPage, 0);
  }
}

// Warnings never end a build.
TEST(ProjBuild, WarningsAloneStillSucceed) {
  CProject project;
  project.WriteProject("VRK070T", 0, QStringLiteral("w"), {});
  // Takes the place of any list the constructor copied, so the font files are there but the list
  // can't be read.
  project.Write(QStringLiteral("fonts/fonts.xml"), "not a font list");
  const CBuildRun run = project.Build();
  EXPECT_EQ(run.status, 0) << run.log.toStdString();
  EXPECT_TRUE(run.log.contains(QStringLiteral("[!]读取字库列表失败"))) << run.log.toStdString();
  EXPECT_TRUE(run.log.contains(QStringLiteral("\n***编译成功***。\n\n"))) << run.log.toStdString();
  EXPECT_EQ(CImage(project.Image()).Order(), (std::vector<UINT>{2, 0, 1})) << "no fonts: no font resources";
}

// Each broken project must exit with 255, end its log with the failure line, name the cause and
// leave no image. Every case gets a fresh folder, so an image of an earlier case can't hide a
// missing one or be mistaken for one.
TEST(ProjBuild, ABrokenProjectFailsWithItsMessages) {
  const QString failed = QStringLiteral("\n!!!编译失败!!!。\n\n");
  const struct {
    const char* what;
    QByteArray target;
    QByteArray rest;
    QStringList messages;
  } cases[] = {
      {"registers outside the address space",
       "VRK070T",
       "<Regs><Reg><Addr>65535</Addr><Type>U8</Type><Min>0</Min><Max>1</Max><Ini>0</Ini></Reg></Regs>",
       {QStringLiteral("[x]寄存器地址(65535)不是合法寄存器地址。")}},
      {"unknown model", "VRK999", {}, {QStringLiteral("[x]不可识别的设备型号。VRK999")}},
      {"a string register that does not fit",
       "VRK070T",
       "<Regs><Reg><Addr>7</Addr><Type>STR</Type><Max>3</Max><Ini>中</Ini><LCID>409</LCID></Reg></Regs>",
       {QStringLiteral("[x]字符串型寄存器“7”的初始字符串转换失败：初始字符串转换失败。")}},
  };
  for (const auto& c : cases) {
    CProject project;
    project.WriteProject(c.target, 0, QStringLiteral("x"), c.rest);
    const CBuildRun run = project.Build();
    EXPECT_EQ(run.status, 255) << c.what;
    EXPECT_TRUE(run.log.endsWith(failed)) << c.what << run.log.toStdString();
    for (const QString& m : c.messages) EXPECT_TRUE(run.log.contains(m)) << c.what << run.log.toStdString();
    // The output folder exists from the start, so a missing image means that the build left none.
    EXPECT_FALSE(QFile::exists(project.Image())) << c.what;
  }

  CProject notProject;
  // Well-formed XML with the wrong root element. The name must match the fixture's default project
  // file, which Build() passes to the launcher.
  notProject.Write(QStringLiteral("demo.vrkprj"), "<?xml version=\"1.0\"?><Doc/>");
  const CBuildRun run = notProject.Build();
  EXPECT_EQ(run.status, 255);
  // The message stands directly before the failure line, so nothing else is reported after the
  // load fails.
  EXPECT_TRUE(run.log.endsWith(QStringLiteral("[x]加载工程失败：不是合法的工程文件。") + failed))
      << run.log.toStdString();
}

}  // namespace
