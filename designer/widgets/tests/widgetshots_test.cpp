// The widgetshots helper writes a picture of each built kind and of its page.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>

TEST(WidgetShots, WritesEveryBuiltKindAndItsPage) {
  const QString out = QStringLiteral(PROJ_GRAB_DIR "/widgetshots");
  QProcess shots;
  shots.start(QStringLiteral(PROJ_BIN_DIR "/../tools/widgetshots"),
              {QStringLiteral(PROJ_SOURCE_DIR "/examples/demo/project.vrkprj"), out});
  ASSERT_TRUE(shots.waitForFinished(120000));
  EXPECT_EQ(shots.exitCode(), 0) << shots.readAllStandardError().toStdString();
  for (const char* name : {"CDrawTextStc", "CDrawKeyboardInput", "CDrawKeyboardLimits", "CDrawTextDyn",
                           "CDrawTextScrolling", "CDrawClock", "CDrawTimer1"}) {
    for (const char* suffix : {"", "Prop"}) {
      const QImage image(
          QDir(out).filePath(QStringLiteral("%1%2.png").arg(QLatin1String(name), QLatin1String(suffix))));
      EXPECT_FALSE(image.isNull()) << name << suffix;
    }
  }
}
