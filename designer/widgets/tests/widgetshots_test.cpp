// The widgetshots helper writes a picture of each built kind and of its page.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>

// Runs the widgetshots program on the example project and checks the files it leaves behind. The
// first test wants a loadable picture of each listed kind and of its property page; the second
// reads the QR picture back with zbarimg. Both clear their output folder first and need the
// program to end with exit code 0 within two minutes.
TEST(WidgetShots, WritesEveryBuiltKindAndItsPage) {
  const QString out = QStringLiteral(PROJ_GRAB_DIR "/widgetshots");
  // Last run's pictures must not stand in for a kind that is no longer drawn.
  ASSERT_TRUE(QDir(out).removeRecursively());
  QProcess shots;
  shots.start(QStringLiteral(PROJ_BIN_DIR "/../tools/widgetshots"),
              {QStringLiteral(PROJ_SOURCE_DIR "/examples/demo/project.vrkprj"), out});
  ASSERT_TRUE(shots.waitForFinished(120000));
  EXPECT_EQ(shots.exitCode(), 0) << shots.readAllStandardError().toStdString();
  for (const char* name :
       {"CDrawTextStc",    "CDrawKeyboardInput", "CDrawKeyboardLimits", "CDrawBar",           "CDrawTrendChart",
        "CDrawCanvas",     "CDrawQRCode",        "CDrawKeyButton",      "CDrawLinkButton",    "CDrawCheckButton",
        "CDrawSpinButton", "CDrawAssignButton",  "CDrawInchingButton",  "CDrawMenuButton",    "CDrawMenuItem",
        "CDrawBitButton",  "CDrawBitLamp",       "CDrawLine",           "CDrawRect",          "CDrawRoundRect",
        "CDrawEllipse",    "CDrawImageStc",      "CDrawImageDyn",       "CDrawImageSwipe",    "CDrawSlider",
        "CDrawPointer",    "CDrawProgress",      "CDrawTextDyn",        "CDrawTextScrolling", "CDrawClock",
        "CDrawTimer1"}) {
    // The empty suffix is the drawn widget and Prop its property page, as in CDrawBar.png and
    // CDrawBarProp.png.
    for (const char* suffix : {"", "Prop"}) {
      const QImage image(
          QDir(out).filePath(QStringLiteral("%1%2.png").arg(QLatin1String(name), QLatin1String(suffix))));
      EXPECT_FALSE(image.isNull()) << name << suffix;
    }
  }
}

// The QR code's picture holds a real symbol: zbarimg reads the register's text back.
TEST(WidgetShots, TheQRCodeSymbolDecodesToTheRegistersText) {
  // A folder of its own, so that neither test deletes the pictures of the other.
  const QString out = QStringLiteral(PROJ_GRAB_DIR "/widgetshots-qr");
  ASSERT_TRUE(QDir(out).removeRecursively());
  QProcess shots;
  shots.start(QStringLiteral(PROJ_BIN_DIR "/../tools/widgetshots"),
              {QStringLiteral(PROJ_SOURCE_DIR "/examples/demo/project.vrkprj"), out});
  ASSERT_TRUE(shots.waitForFinished(120000));
  ASSERT_EQ(shots.exitCode(), 0) << shots.readAllStandardError().toStdString();
  QProcess zbar;
  zbar.start(QStringLiteral("zbarimg"),
             {QStringLiteral("--raw"), QStringLiteral("-q"), QDir(out).filePath(QStringLiteral("CDrawQRCode.png"))});
  // Only a program that cannot be started skips the test; one that starts and then hangs or
  // misreads fails it.
  if (!zbar.waitForStarted()) GTEST_SKIP() << "zbarimg is not installed";
  ASSERT_TRUE(zbar.waitForFinished(60000));
  const QStringList symbols =
      QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // The picture shows a placeholder and two bound codes of different scale, so two symbols are
  // found, both with the same text.
  ASSERT_EQ(symbols.size(), 2);
  for (const QString& symbol : symbols) EXPECT_EQ(symbol, QStringLiteral("VRK widgetshots QR 0123456789"));
}
