// tov's dialog driven offscreen, its message boxes answered by a presenter.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>

#include "app.h"
#include "appdlg.h"
#include "grab.h"
#include "modelcore/ipc/paramblock.h"
#include "platform/msgbox.h"
#include "platform/winerror.h"
#include "testapp.h"
#include "tovtest_util.h"

namespace {

// Gives each test its own folder, a small image and a dialog whose surroundings are scripted. The
// choosers return chosenSource and chosenOutput and note in chooserSaw the path they were given.
// Message boxes land in boxes instead of on the screen and take their replies from answers in
// order.
class TovDlg : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    SetMsgBoxPresenter([this](const QString& text, UINT style) {
      boxes.push_back({style, text});
      // IDOK suits boxes that only inform, but the overwrite question takes it as a refusal, so a
      // test that wants a replacement must queue IDYES.
      if (answers.empty()) return IDOK;
      const int a = answers.front();
      answers.pop_front();
      return a;
    });
    ASSERT_EQ(CreateMsgBoxObject(&reporter), S_OK);
    // These two sizes fix the length of a converted file: resource 1 starts at 928 and ends at 928
    // + 40 = 968, the number the tests below compare with.
    ASSERT_TRUE(MakeImage(Path("in.vrkbin"), {{0, Pattern(32, 0)}, {1, Pattern(40, 1)}}));
    // The choosers read the fixture's members at the moment of the click, so a test can change
    // them after the dialog is built.
    CAppDlgChoosers choosers{[this](QWidget*, const QString& current) {
                               chooserSaw = current;
                               return chosenSource;
                             },
                             [this](QWidget*, const QString& current) {
                               chooserSaw = current;
                               return chosenOutput;
                             }};
    dialog = std::make_unique<CAppDlg>(nullptr, reporter.get(), choosers);
  }
  // The presenter captures the fixture, so it must be gone before the fixture is.
  void TearDown() override { SetMsgBoxPresenter({}); }

  QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  QLineEdit* Edit(int id) { return dialog->findChild<QLineEdit*>(QString::number(id)); }
  void Click(const QString& name) {
    QPushButton* b = dialog->findChild<QPushButton*>(name);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(b) << name.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void Click(int id) { Click(QString::number(id)); }
  // Types both paths through the choosers and presses "输出".
  void Convert(const QString& source, const QString& output) {
    chosenSource = source;
    chosenOutput = output;
    Click(CAppDlg::kSourceBrowse);
    Click(CAppDlg::kOutputBrowse);
    Click(QStringLiteral("IDOK"));
  }
  // Only the ids' texts before their "\n".
  QString LastBox() const { return boxes.empty() ? QString() : boxes.back().text.section(QLatin1Char('\n'), 0, 0); }

  QTemporaryDir dir;
  CVelObjPtr<IProjReporter> reporter;
  std::unique_ptr<CAppDlg> dialog;
  std::vector<CRecordingReporter::Message> boxes;
  std::deque<int> answers;
  QString chosenSource, chosenOutput, chooserSaw;
};

TEST_F(TovDlg, ControlsAsTheUserSeesThem) {
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Panelwright 量产工具"));
  for (int id : {CAppDlg::kSourceEdit, CAppDlg::kOutputEdit}) {
    ASSERT_TRUE(Edit(id));
    EXPECT_TRUE(Edit(id)->isReadOnly());
  }
  QProgressBar* progress = dialog->findChild<QProgressBar*>(QStringLiteral("1004"));
  ASSERT_TRUE(progress);
  // A child of a hidden dialog is invisible anyway; only with the dialog shown does the next check
  // prove that the bar itself is hidden.
  dialog->show();
  EXPECT_FALSE(progress->isVisible());
  EXPECT_EQ(progress->maximum(), 100);
  const auto text = [&](const char* name) {
    return dialog->findChild<QPushButton*>(QString::fromLatin1(name))->text();
  };
  EXPECT_EQ(text("1001"), QStringLiteral("浏览(&B)..."));
  EXPECT_EQ(text("1003"), QStringLiteral("浏览(&R)..."));
  EXPECT_EQ(text("IDOK"), QStringLiteral("输出"));
  EXPECT_EQ(text("IDCANCEL"), QStringLiteral("关闭"));
  QStringList labels;
  for (QLabel* l : dialog->findChildren<QLabel*>()) labels << l->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("已编译工程文件(&S)："))) << labels.join(' ').toStdString();
  EXPECT_TRUE(labels.contains(QStringLiteral("输出文件(&D)：")));
  Click(QStringLiteral("IDCANCEL"));
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(TovDlg, BrowsingFillsThePaths) {
  // Neither the folder nor the file has to exist, since browsing only moves text between chooser
  // and field.
  chosenSource = Path("a/img.vrkbin");
  Click(CAppDlg::kSourceBrowse);
  EXPECT_EQ(Edit(CAppDlg::kSourceEdit)->text(), Path("a/img.vrkbin"));
  EXPECT_EQ(Edit(CAppDlg::kOutputEdit)->text(), Path("a/img.vrktov"));
  // A chosen output stays; the chooser starts from the field's path.
  chosenSource = Path("b.x/other");
  Click(CAppDlg::kSourceBrowse);
  EXPECT_EQ(chooserSaw, Path("a/img.vrkbin"));
  EXPECT_EQ(Edit(CAppDlg::kOutputEdit)->text(), Path("a/img.vrktov"));
  chosenOutput = Path("c.vrktov");
  Click(CAppDlg::kOutputBrowse);
  EXPECT_EQ(chooserSaw, Path("a/img.vrktov"));
  EXPECT_EQ(Edit(CAppDlg::kOutputEdit)->text(), Path("c.vrktov"));
  // Cancelling a chooser changes nothing.
  chosenSource.clear();
  chosenOutput.clear();
  Click(CAppDlg::kSourceBrowse);
  Click(CAppDlg::kOutputBrowse);
  EXPECT_EQ(Edit(CAppDlg::kSourceEdit)->text(), Path("b.x/other"));
  EXPECT_EQ(Edit(CAppDlg::kOutputEdit)->text(), Path("c.vrktov"));
  // The dot in the folder name is not taken for an extension, so the suffix is added at the end.
  EXPECT_EQ(TovPathFor(QStringLiteral("/p.d/noext")), QStringLiteral("/p.d/noext.vrktov"));
}

TEST_F(TovDlg, AnOutputWithoutExtensionGetsOneAndOthersKeepTheirs) {
  // "plain" has no dot and becomes "plain.vrktov", while "other.bin" below already has an
  // extension and is used as it is.
  Convert(Path("in.vrkbin"), Path("plain"));
  EXPECT_TRUE(QFileInfo::exists(Path("plain.vrktov")));
  EXPECT_FALSE(QFileInfo::exists(Path("plain")));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_EQ(boxes[0].text, QStringLiteral("已经成功输出文件。\n") + Path("plain.vrktov"));
  Convert(Path("in.vrkbin"), Path("other.bin"));
  EXPECT_EQ(ReadAll(Path("other.bin")).size(), 968);
}

TEST_F(TovDlg, TheOverwriteQuestionDecides) {
  ASSERT_TRUE(WriteAll(Path("out.vrktov"), "old"));
  // One refusal is queued, so the question is the only box and the old content must survive.
  answers = {IDNO};
  Convert(Path("in.vrkbin"), Path("out.vrktov"));
  ASSERT_EQ(boxes.size(), 1u);
  // MB_YESNO 0x4, MB_ICONWARNING 0x30 and MB_DEFBUTTON2 0x100 add up to 0x134, which makes "No"
  // the default button.
  EXPECT_EQ(boxes[0].style, 0x134u);
  EXPECT_EQ(boxes[0].text, QStringLiteral("文件已经存在，要覆盖它吗？\n") + Path("out.vrktov"));
  EXPECT_EQ(ReadAll(Path("out.vrktov")), QByteArray("old"));
  answers = {IDYES};
  // Both fields still hold their paths, so pressing the button again is enough. The queued IDYES
  // goes to the question, and the closing message gets the default IDOK.
  Click(QStringLiteral("IDOK"));
  EXPECT_EQ(ReadAll(Path("out.vrktov")).size(), 968);
  EXPECT_EQ(LastBox(), QStringLiteral("已经成功输出文件。"));
}

TEST_F(TovDlg, RefusedConversionsLeaveNoOutput) {
  // A regular file that is no image: it passes the check for a source file and fails only when the
  // loader opens it.
  ASSERT_TRUE(WriteAll(Path("bad.vrkbin"), QByteArray(100, 'x')));
  struct Case {
    QString source, output;
    const char* message;
    UINT style;
    QString absent;
  };
  // The first three cases stop in ConvertCommand with a warning, the others in WriteTovFile with
  // an error. Blanks alone are trimmed to an empty output, to which no extension is added, so no
  // file named ".vrktov" may appear.
  const Case cases[] = {
      {Path("missing.vrkbin"), Path("o1.vrktov"), "请输入一个有效的工程编译文件。", MB_ICONWARNING, Path("o1.vrktov")},
      {dir.path(), Path("o2.vrktov"), "请输入一个有效的工程编译文件。", MB_ICONWARNING, Path("o2.vrktov")},
      {Path("in.vrkbin"), QStringLiteral("  "), "请输入一个有效的输出文件名。", MB_ICONWARNING, Path(".vrktov")},
      {Path("bad.vrkbin"), Path("o3.vrktov"), "加载工程文件失败。", MB_ICONERROR, Path("o3.vrktov")},
      {Path("in.vrkbin"), Path("nofolder/o4.vrktov"), "建立输出文件失败。", MB_ICONERROR, Path("nofolder/o4.vrktov")},
      // Not writable even for root.
      {Path("in.vrkbin"), QStringLiteral("/proc/o5.vrktov"), "建立输出文件失败。", MB_ICONERROR, "/proc/o5.vrktov"},
  };
  for (const Case& c : cases) {
    boxes.clear();
    // A fresh dialog per case carries no path over from the last one. Its choosers are empty
    // functions, which is fine only because no browse button is pressed here.
    dialog = std::make_unique<CAppDlg>(nullptr, reporter.get(), CAppDlgChoosers{});
    dialog->SetSource(c.source);
    // The output field as typed, whitespace included.
    dialog->findChild<QLineEdit*>(QStringLiteral("1002"))->setText(c.output);
    Click(QStringLiteral("IDOK"));
    ASSERT_EQ(boxes.size(), 1u) << c.message;
    EXPECT_EQ(LastBox(), QString::fromUtf8(c.message));
    EXPECT_EQ(boxes[0].style, c.style) << c.message;
    EXPECT_FALSE(QFileInfo::exists(c.absent)) << c.message;
  }
  // Listing the whole folder also catches a leftover temporary file, whose random name the checks
  // above could not know. The bad image matters here, as its temporary file exists before loading
  // fails.
  EXPECT_EQ(FilesIn(dir.path()), QStringList({"bad.vrkbin", "in.vrkbin"}));
}

TEST_F(TovDlg, TheSourceItselfIsRefusedAsOutput) {
  const QByteArray image = ReadAll(Path("in.vrkbin"));
  ASSERT_TRUE(QFile::link(Path("in.vrkbin"), Path("alias.vrkbin")));
  // The same file by its own name, through a symbolic link and through "./". Comparing the texts
  // would miss the last two; device and inode numbers match for all three.
  for (const char* output : {"in.vrkbin", "alias.vrkbin", "./in.vrkbin"}) {
    boxes.clear();
    Convert(Path("in.vrkbin"), dir.path() + QStringLiteral("/") + QString::fromLatin1(output));
    // One box means that the refusal comes before the overwrite question, although the output
    // exists.
    ASSERT_EQ(boxes.size(), 1u) << output;
    EXPECT_EQ(LastBox(), QStringLiteral("请输入一个有效的输出文件名。")) << output;
  }
  EXPECT_EQ(ReadAll(Path("in.vrkbin")), image);
}

TEST_F(TovDlg, TheParameterBlockNamesTheSourceAndIsSignalled) {
  CVelObjPtr<IProjParamWriter> block;
  ASSERT_EQ(CreateParamWriterObject(&block), S_OK);
  ASSERT_EQ(block->PutString(QStringLiteral("source"), Path("in.vrkbin")), S_OK);
  ASSERT_EQ(block->Publish(TRUE), S_OK);
  // Nobody has read the block yet, so a wait of zero runs out; after ReadSourceFromBlock the same
  // wait succeeds, because the reader signals it.
  EXPECT_EQ(block->Wait(0), HResultFromWin32(ERROR_TIMEOUT));
  const QString source = ReadSourceFromBlock(block->GetName());
  EXPECT_EQ(source, Path("in.vrkbin"));
  EXPECT_EQ(block->Wait(0), S_OK);
  dialog->SetSource(source);
  EXPECT_EQ(Edit(CAppDlg::kOutputEdit)->text(), Path("in.vrktov"));
  // An unknown name makes opening the reader fail, which gives an empty source rather than an
  // error.
  EXPECT_TRUE(ReadSourceFromBlock(QStringLiteral("no-such-block")).isEmpty());
}

TEST_F(TovDlg, Grab) {
  // SetSource does not look at the disk, so a made-up path will do for the picture.
  dialog->SetSource(QStringLiteral("/home/user/projects/demo/output/project.vrkbin"));
  EXPECT_TRUE(GrabShows(*dialog, QStringLiteral("tov_dialog"),
                        QStringLiteral("/home/user/projects/demo/output/project.vrkbin")));
}

}  // namespace
