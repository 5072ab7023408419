/*
 * Drives the image picker without a user, on a real picture in the test's folder. The dialog has
 * two modes: one greys the size edits and shows 0, the other offers the project's screen size for
 * editing and checks it on accept. A refused size leaves the dialog open and sends its message
 * through a frame hook, which the fixture stores for comparison. Controls are reached by their
 * object names, which are numbers written as text.
 */
#include "document/userimagepicker.h"

#include <QImage>
#include <QLineEdit>

#include "docfixture.h"
#include "grab.h"
#include "shellbase/framehooks.h"
#include "uilib/wuxcombobox.h"

namespace {

class UserImagePickerTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    CFrameHooks hooks;
    // The hook captures the fixture, so TearDown has to replace the hooks before the fixture goes
    // away.
    hooks.setMessageText = [this](const QString& text) { m_status = text; };
    SetFrameHooks(hooks);
    ASSERT_TRUE(Project().Load(WriteProject(QStringLiteral("picker"), QString::fromLatin1(kCurrent))));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(m_dir.filePath(QStringLiteral("red.png"))));
  }
  void TearDown() override {
    SetFrameHooks({});
    DocTest::TearDown();
  }
  // Gives null when no edit has that number; the callers use the result unchecked.
  static QLineEdit* Edit(CUserImagePicker& dlg, int id) { return dlg.findChild<QLineEdit*>(QString::number(id)); }
  static CWuxComboBox* Mode(CUserImagePicker& dlg) { return dlg.findChild<CWuxComboBox*>(QStringLiteral("5051")); }
  std::unique_ptr<CUserImagePicker> Picker() {
    auto dlg = std::make_unique<CUserImagePicker>(QStringLiteral("所有支持的图像类型|*.png;*.bmp||"));
    dlg->setDirectory(m_dir.path());
    // Chooses the file in advance, so that accept has a path to return without a click.
    dlg->selectFile(QStringLiteral("red.png"));
    return dlg;
  }

  QString m_status;
};

TEST_F(UserImagePickerTest, ModeOneKeepsOwnSizesAndGreysTheEdits) {
  auto dlg = Picker();
  EXPECT_EQ(Mode(*dlg)->GetSelData(), CUserImagePicker::kModeScreen);
  EXPECT_FALSE(Edit(*dlg, 5053)->isEnabled());
  EXPECT_EQ(Edit(*dlg, 5053)->text(), QStringLiteral("0"));
  EXPECT_TRUE(WriteGrab(*dlg, QStringLiteral("userimagepicker_mode1")));
  // Called directly, without running the dialog; result, mode and paths can be read afterwards all
  // the same.
  dlg->accept();
  EXPECT_EQ(dlg->result(), QDialog::Accepted);
  EXPECT_EQ(dlg->GetMode(), CUserImagePicker::kModeScreen);
  ASSERT_EQ(dlg->GetPaths().size(), 1);
  EXPECT_TRUE(dlg->GetPaths()[0].endsWith(QStringLiteral("red.png")));
}

TEST_F(UserImagePickerTest, ModeZeroShowsTheScreenSizeAndChecksIt) {
  // Turned before the dialog is built, so that the offered size must be the rotated one, with the
  // width below the height.
  Project().SetRotation(90);
  auto dlg = Picker();
  // Shown so that visibility can tell a refused accept from a successful one.
  dlg->show();
  Mode(*dlg)->SelectByData(CUserImagePicker::kModeGiven);
  EXPECT_TRUE(Edit(*dlg, 5053)->isEnabled());
  EXPECT_EQ(Edit(*dlg, 5053)->text(), QString::number(Project().GetScreenWidth()));
  EXPECT_EQ(Edit(*dlg, 5055)->text(), QString::number(Project().GetScreenHeight()));
  EXPECT_LT(Project().GetScreenWidth(), Project().GetScreenHeight());  // rotated
  EXPECT_TRUE(WriteGrab(*dlg, QStringLiteral("userimagepicker_mode0")));
  struct Case {
    const char* width;
    const char* height;
    const char* message;
  };
  // Every case has one bad field beside a good one: widths "0" and "ab" with height 10, then
  // height "-5" with width 10. The message therefore names the field that failed.
  for (const Case& c : {Case{"0", "10", "请输入一个正确的图像宽度。"},
                        {"ab", "10", "请输入一个正确的图像宽度。"},
                        {"10", "-5", "请输入一个正确的图像高度。"}}) {
    Edit(*dlg, 5053)->setText(QString::fromLatin1(c.width));
    Edit(*dlg, 5055)->setText(QString::fromLatin1(c.height));
    dlg->accept();
    EXPECT_EQ(m_status, QString::fromUtf8(c.message)) << c.width << " " << c.height;
    EXPECT_TRUE(dlg->isVisible());
  }
  Edit(*dlg, 5053)->setText(QStringLiteral("64"));
  Edit(*dlg, 5055)->setText(QStringLiteral("32"));
  dlg->accept();
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(dlg->GetMode(), CUserImagePicker::kModeGiven);
  EXPECT_EQ(dlg->GetWidth(), 64u);
  EXPECT_EQ(dlg->GetHeight(), 32u);

  // Going back drops the typed 64 and 32: the edits show 0 and are greyed again, even after the
  // dialog has closed.
  Mode(*dlg)->SelectByData(CUserImagePicker::kModeScreen);
  EXPECT_EQ(Edit(*dlg, 5055)->text(), QStringLiteral("0"));
  EXPECT_FALSE(Edit(*dlg, 5055)->isEnabled());
}

}  // namespace
