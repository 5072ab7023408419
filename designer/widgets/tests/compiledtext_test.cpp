// The designer draws a static text with margins and gaps pixel for pixel as the
// module does: the example project with such a text on its start page is
// compiled through builder and run by simhost, whose screen is compared with
// the designer's drawing at 1:1.
#include <QImage>
#include <QProcess>

#include "document/drawctx.h"
#include "modelcore/graphics/dib.h"
#include "widgetfixture.h"
#include "widgets/drawtextstc.h"

namespace {

constexpr int kScreenBorder = 5;  // simhost's black border around the screen

using CompiledText = WidgetTest;

// Runs a tool of the build; its exit code, or -1 when it did not finish.
int RunTool(const QString& tool, const QStringList& args, QString* output) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral(PROJ_BIN_DIR "/../tools/") + tool, args);
  const bool done = p.waitForFinished(300000);
  *output = QString::fromUtf8(p.readAll());
  return done && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

TEST_F(CompiledText, AStaticTextWithMarginsAndGapsHasTheModulesPixels) {
  const int startup = Project().GetStartupPage();
  CPageList* pages = Project().GetPageMgr().GetList(PAGE_KIND_PAGE);
  CPageObj* page = startup >= 0 ? pages->FindById(startup) : pages->GetAt(0);
  ASSERT_TRUE(page);
  auto* text = new CDrawTextStc(100, 150);
  ASSERT_TRUE(page->AddObj(text));  // on top of everything
  text->SetSize(260, 90);
  text->SetFont(1);
  text->SetAlign(10);
  text->SetMarginH(7);
  text->SetMarginV(5);
  text->SetLineGap(3);
  text->SetCharGap(2);
  text->SetColor(0xFFFFFF00);
  text->SetBkMode(1);
  text->SetBkColor(0xFF0000FF);
  text->SetText(QStringLiteral("Temp 温度 25\nwrapped words run on and on"));
  Project().SaveProject();

  QString log;
  ASSERT_EQ(RunTool(QStringLiteral("buildlaunch"), {Project().GetPath()}, &log), 0) << log.toStdString();
  const QString shot = m_dir.filePath(QStringLiteral("screen.png"));
  ASSERT_EQ(RunTool(QStringLiteral("simhost"),
                    {QStringLiteral("--image"), m_dir.filePath(QStringLiteral("output/project.vrkbin")),
                     QStringLiteral("--png"), shot},
                    &log),
            0)
      << log.toStdString();
  const QImage module = QImage(shot).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(module.isNull());

  CProjDIB dib;
  ASSERT_TRUE(dib.CreateObject(Project().GetPixelFormat(), 800, 480));
  CVelObjPtr<IProjGraph> graph;
  ASSERT_EQ(Project().GetGraphLib()->CreateGraph(&graph), S_OK);
  ASSERT_EQ(graph->Attach(Project().GetPixelFormat(), 800, 480, dib.GetStride(), dib.GetBits()), S_OK);
  {
    CDrawCtx ctx(&dib.GetImage(), graph.get());
    text->Draw(ctx);
  }
  const QImage designer = dib.GetImage().convertToFormat(QImage::Format_RGB32);
  int differ = 0, lit = 0;
  for (int y = 150; y < 240; ++y) {
    for (int x = 100; x < 360; ++x) {
      const QRgb d = designer.pixel(x, y);
      differ += d != module.pixel(x + kScreenBorder, y + kScreenBorder);
      lit += d == 0xFFFFFF00;
    }
  }
  module.copy(100 + kScreenBorder, 150 + kScreenBorder, 260, 90)
      .save(QStringLiteral(PROJ_GRAB_DIR "/widgets_compiled_text_module.png"));
  designer.copy(100, 150, 260, 90).save(QStringLiteral(PROJ_GRAB_DIR "/widgets_compiled_text_designer.png"));
  EXPECT_EQ(differ, 0);
  EXPECT_GT(lit, 200);  // the text is there
}

}  // namespace
