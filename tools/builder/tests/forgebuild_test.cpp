// builder with the real compiler extension, through the launcher's run.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "buildrun.h"
#include "exampleproject.h"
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

// The pictures wait on disk beside the image while it is built: afterwards the
// output folder holds the image and nothing of the waiting; the run tells how
// much memory builder took.
TEST(ForgeBuild, PicturesWaitBesideTheImageAndLeaveNothingBehind) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString project = CopyExample(folder.path());
  const QDir output(folder.filePath(QStringLiteral("output")));
  const QStringList before = output.entryList(QDir::Files | QDir::Hidden);
  CBuildRun run;
  ASSERT_EQ(run.Start(QStringLiteral(PROJ_BIN_DIR "/builder"), kForge, project), S_OK);
  EXPECT_EQ(run.PeakRssKiB(), 0) << "nothing to tell before builder ended";
  QString text;
  while (run.NextMessage(&text)) {
  }
  ASSERT_EQ(run.Wait(), 0);
  EXPECT_GT(run.PeakRssKiB(), 0);
  EXPECT_EQ(output.entryList(QDir::Files | QDir::Hidden), before + QStringList{QStringLiteral("project.vrkbin")});
}

}  // namespace
