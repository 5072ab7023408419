// The designer draws a static text with margins and gaps pixel for pixel as the
// module does: the example project with such a text on its start page is
// compiled through builder and run by simhost, whose screen is compared with
// the designer's drawing at 1:1.
#include "compiledscreen.h"
#include "widgetfixture.h"
#include "widgets/drawtextstc.h"

namespace {

using CompiledText = WidgetTest;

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
  QString log;
  const QImage module = compiledscreen::ModuleScreen(Project(), m_dir, 800, 480, &log);
  ASSERT_FALSE(module.isNull()) << log.toStdString();
  const QImage designer = compiledscreen::DesignerScreen(Project(), {text}, 800, 480);
  int differ = 0, lit = 0;
  for (int y = 150; y < 240; ++y) {
    for (int x = 100; x < 360; ++x) {
      const QRgb d = designer.pixel(x, y);
      differ += d != module.pixel(x, y);
      lit += d == 0xFFFFFF00;
    }
  }
  module.copy(100, 150, 260, 90)
      .save(QStringLiteral(PROJ_GRAB_DIR "/widgets_compiled_text_module.png"));
  designer.copy(100, 150, 260, 90).save(QStringLiteral(PROJ_GRAB_DIR "/widgets_compiled_text_designer.png"));
  EXPECT_EQ(differ, 0);
  EXPECT_GT(lit, 200);  // the text is there
}

}  // namespace
