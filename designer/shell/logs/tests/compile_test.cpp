#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>

#include "logfixture.h"
#include "shelllogs/buildlogpane.h"
#include "shelllogs/buildlogwnd.h"

namespace {

// What buildlaunch prints for a build of `project`: builder's messages, one a
// line, without the trace line that forge writes to builder's own output.
QStringList BuildLaunchLines(const QString& project) {
  QProcess build;
  build.start(QStringLiteral(PROJ_BIN_DIR "/../tools/buildlaunch"), {project});
  EXPECT_TRUE(build.waitForFinished(120000));
  EXPECT_EQ(build.exitCode(), 0);
  QStringList lines = QString::fromUtf8(build.readAllStandardOutput()).split(QLatin1Char('\n'));
  lines.removeIf([](const QString& line) {
    return line.startsWith(QStringLiteral("Image: ")) || line.startsWith(QStringLiteral("CImagePack::Write("));
  });
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

// The build runs as the frame runs it: the pane shown through the hook, the
// model's own builder on the example project.
TEST_F(LogTest, TheRealBuilderFillsTheBuildLogPane) {
  QMainWindow frame;
  auto* pane = new designer::CBuildLogPane(&frame);
  frame.addDockWidget(Qt::BottomDockWidgetArea, pane);
  pane->hide();
  frame.show();
  CFrameHooks hooks;
  hooks.showPaneById = [pane](UINT id, BOOL show) {
    if (id == designer::CBuildLogPane::kPaneId) pane->setVisible(show);
  };
  hooks.buildLogWnd = [pane]() -> ::CMyLogWnd* { return pane->GetLogWnd(); };
  SetFrameHooks(hooks);
  const QString path = OpenExample();
  const QString image = QFileInfo(path).absolutePath() + QStringLiteral("/output/project.vrkbin");
  ASSERT_FALSE(QFileInfo::exists(image));

  IProjDev* dev = Project().GetDev();
  CBuildTask& task = Project().GetBuildTask();
  task.Start(dev->GetBuilderLauncher(), dev->GetBuilderExtension(), path);
  EXPECT_TRUE(pane->isVisible());
  task.WaitForReader();
  EXPECT_FALSE(task.IsRunning());
  EXPECT_TRUE(QFileInfo(image).isFile());

  const QStringList lines = Lines(*pane->GetLogWnd());
  ASSERT_GT(lines.size(), 3);
  EXPECT_EQ(lines.first(), QStringLiteral("编译任务正在初始化......"));
  EXPECT_EQ(lines.last(), QStringLiteral("编译任务已经结束。"));
  EXPECT_TRUE(lines.contains(QStringLiteral("***编译成功***。")));
  // builder's messages in its order, as a build outside the designer prints them.
  EXPECT_EQ(lines.mid(1, lines.size() - 2), BuildLaunchLines(path));
}
