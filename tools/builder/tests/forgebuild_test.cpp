// builder with the real compiler extension, through the launcher's run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "buildrun.h"
#include "modelcore/core/projplugins.h"
#include "modelcore/core/reporter.h"
#include "modelcore/project/devlib.h"
#include "qstringprint.h"

namespace {

const QString kForge = QStringLiteral(PROJ_BIN_DIR "/forge.so");

const QStringList kOpening = {
    QStringLiteral("Panelwright 编译工具 3.0\n"),
    QStringLiteral("Panelwright -2D系列 编译器扩展。"),
    QStringLiteral("\nVRK Version: 20191216\n\n"),
};
const QString kSucceeded = QStringLiteral("\n***编译成功***。\n\n");
const QString kFailed = QStringLiteral("\n!!!编译失败!!!。\n\n");

struct CForgeRun {
  QStringList messages;
  int status = -1;
};

CForgeRun RunBuild(const QString& project) {
  CForgeRun result;
  CBuildRun run;
  EXPECT_EQ(run.Start(QStringLiteral(PROJ_BIN_DIR "/builder"), kForge, project), S_OK);
  QString text;
  while (run.NextMessage(&text)) result.messages << text;
  result.status = run.Wait();
  return result;
}

// Collects what project creation reports.
class CCollect final : public CObjStaticImpl<CProjTextReporter> {
 public:
  QStringList texts;

 protected:
  int Show(UINT, const QString& text) override {
    texts << text;
    return 0;
  }
};

// A new project without pages, made by the model extension for an installed model.
QString CreateProject(const QString& folder) {
  CVelObjPtr<IProjDevLib> models;
  CVelObjPtr<IProjDev> model;
  if (FAILED(CreateDevLibObject(&models)) || FAILED(models->Load(QStringLiteral(PROJ_BIN_DIR "/models"))) ||
      FAILED(models->FindByID(QStringLiteral("VRK070T"), &model)))
    return {};
  CProjModelExtLib ext;
  CVelObjPtr<IObjBase> service;
  if (FAILED(ext.Load<PFN_CreateModelExtLibObject>(kForge, "CreateModelExtLibObject")) ||
      FAILED(ext->QueryLib(&IID_IProjCreator, &service)))
    return {};
  PRJ_CREATE_PARAMS params;
  params.model = model.get();
  params.folder = folder;
  params.name = QStringLiteral("demo");
  CCollect reporter;
  if (FAILED(static_cast<IProjCreator*>(service.get())->CreateProject(&params, &reporter))) return {};
  return params.projectFile;
}

TEST(ForgeBuild, AProjectWithoutPagesRunsFromBannerToVerdict) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString project = CreateProject(folder.path());
  ASSERT_FALSE(project.isEmpty());
  const CForgeRun r = RunBuild(project);
  ASSERT_GE(r.messages.size(), kOpening.size() + 1);
  EXPECT_EQ(r.messages.mid(0, kOpening.size()), kOpening);
  EXPECT_EQ(r.messages.last(), kSucceeded);
  for (const QString& m : r.messages) EXPECT_FALSE(m.startsWith(QLatin1String("[x]"))) << m.toStdString();
  EXPECT_EQ(r.status, 0);
}

TEST(ForgeBuild, AMissingProjectFileFails) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString project = folder.filePath(QStringLiteral("nothere.vrkprj"));
  const CForgeRun r = RunBuild(project);
  const QStringList expected = kOpening + QStringList{QStringLiteral("正在编译工程“%1”。\n").arg(project),
                                                      QStringLiteral("[x]加载工程失败。") + project, kFailed};
  EXPECT_EQ(r.messages, expected);
  EXPECT_EQ(r.status, 255);
}

TEST(ForgeBuild, AMissingProjectParameterFails) {
  const CForgeRun r = RunBuild(QString());
  const QStringList expected = kOpening + QStringList{QStringLiteral("[x]命令行参数无效。"), kFailed};
  EXPECT_EQ(r.messages, expected);
  EXPECT_EQ(r.status, 255);
}

// A VRK070T project in `folder` whose user images are `count` pictures of an
// 8 x 8 blue bitmap drawn at 800 x (480 - i), or all at 800 x 480 when `alike`,
// each stored as its raw pixels; its file, or an empty text when it could not
// be written.
QString WritePicturesProject(const QString& folder, int count, bool alike) {
  const QDir root(folder);
  for (const char* sub : {"config", "output", "fonts", "images"}) root.mkpath(QString::fromLatin1(sub));
  QImage blue(8, 8, QImage::Format_RGB32);
  blue.fill(qRgb(0, 0, 255));
  if (!blue.save(root.filePath(QStringLiteral("images/BLUE.BMP")))) return {};
  QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><Project Target=\"VRK070T\" VerMajor=\"3\" VerMinor=\"1\">"
      "<Settings><Rotation>0</Rotation><Name>pictures</Name><StartupPage>-1</StartupPage></Settings><Images>";
  for (int i = 0; i < count; ++i)
    xml += "<Image><ID>" + QByteArray::number(i) +
           "</ID><Checked>1</Checked><Src>BLUE.BMP</Src><Width>800</Width>"
           "<Height>" +
           QByteArray::number(alike ? 480 : 480 - i) + "</Height></Image>";
  xml += "</Images></Project>";
  const QString project = root.filePath(QStringLiteral("pictures.vrkprj"));
  QFile f(project);
  if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size()) return {};
  return project;
}

// ASan keeps freed blocks resident (its quarantine, 256 MB unless told), so a
// sanitized builder's peak would tell how much it freed, not how much it held:
// builders started while this lives keep no quarantine. Elsewhere the option is
// not read.
class CNoQuarantine {
 public:
  CNoQuarantine() : m_old(qgetenv("ASAN_OPTIONS")) {
    qputenv("ASAN_OPTIONS", m_old + (m_old.isEmpty() ? "" : ":") + "quarantine_size_mb=0");
  }
  ~CNoQuarantine() {
    if (m_old.isNull())
      qunsetenv("ASAN_OPTIONS");
    else
      qputenv("ASAN_OPTIONS", m_old);
  }
  CNoQuarantine(const CNoQuarantine&) = delete;
  CNoQuarantine& operator=(const CNoQuarantine&) = delete;

 private:
  const QByteArray m_old;
};

// A build of 100 distinct pictures (66 MiB of pixels) holds no more memory than
// the build of 100 alike ones, which stores one: the pixels waited on disk, not
// in memory, and were written into the image from there. Afterwards the output
// folder holds the image alone.
TEST(ForgeBuild, PicturesWaitBesideTheImageAndLeaveNothingBehind) {
  constexpr int kPictures = 100;
  qint64 pixelBytes = 0;
  for (int i = 0; i < kPictures; ++i) pixelBytes += 800LL * (480 - i) * 2;
  QTemporaryDir distinctDir, alikeDir;
  ASSERT_TRUE(distinctDir.isValid() && alikeDir.isValid());
  const QString distinct = WritePicturesProject(distinctDir.path(), kPictures, false);
  const QString alike = WritePicturesProject(alikeDir.path(), kPictures, true);
  ASSERT_FALSE(distinct.isEmpty() || alike.isEmpty());

  const CNoQuarantine noQuarantine;
  long peakKiB[2] = {};
  for (const int k : {0, 1}) {
    CBuildRun run;
    ASSERT_EQ(run.Start(QStringLiteral(PROJ_BIN_DIR "/builder"), kForge, k == 0 ? alike : distinct), S_OK);
    EXPECT_EQ(run.PeakRssKiB(), 0) << "nothing to tell before builder ended";
    QString text;
    while (run.NextMessage(&text)) {
    }
    ASSERT_EQ(run.Wait(), 0);
    peakKiB[k] = run.PeakRssKiB();
  }
  const QDir output(QDir(distinctDir.path()).filePath(QStringLiteral("output")));
  EXPECT_GT(QFileInfo(output.filePath(QStringLiteral("pictures.vrkbin"))).size(), pixelBytes)
      << "the image holds every picture";
  // Held in memory, the pixels would add all of their size to the peak.
  EXPECT_LT(peakKiB[1], peakKiB[0] + pixelBytes / 1024 / 2)
      << "peak " << peakKiB[1] << " KiB, with the pictures alike " << peakKiB[0] << " KiB";
  EXPECT_EQ(output.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("pictures.vrkbin")});
}

// The pictures wait beside the image: without the output folder the build ends
// at its first picture with what the image's write reports, and makes nothing
// anywhere else.
TEST(ForgeBuild, AMissingOutputFolderEndsTheBuild) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString project = WritePicturesProject(folder.path(), 2, false);
  ASSERT_FALSE(project.isEmpty());
  ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("output"))).removeRecursively());
  const CForgeRun r = RunBuild(project);
  ASSERT_GE(r.messages.size(), 2);
  EXPECT_EQ(r.messages.mid(r.messages.size() - 2),
            (QStringList{QStringLiteral("[x]创建输出文件失败。系统找不到指定的路径。"), kFailed}));
  EXPECT_EQ(r.status, 255);
  EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("output"))));
}

}  // namespace
