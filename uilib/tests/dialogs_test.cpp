/*
 * Checks that dialogs keep their size in the settings, that the folder browser passes its request
 * and answer through, and that file filters are built correctly. The dialog and folder tests share
 * one fixture, which sends the settings to a temporary directory; its two alias names make them
 * separate suites. The filter tests need no fixture, as they only compare strings.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "grab.h"
#include "platform/dlgbuttons.h"
#include "platform/settings.h"
#include "testapp.h"
#include "uilib/filedialogs.h"
#include "uilib/wuxdlgbase.h"
#include "uilib/wuxfolderbrowser.h"
#include "uilib/wuxgdipimage.h"

namespace {

class SettingsInTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    ASSERT_TRUE(m_dir.isValid());
    // setPath() does not affect QSettings objects that already exist, so it has to run before a
    // test opens any.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
  }
  void TearDown() override {
    CWuxDlgBase::SetProgramProfileKey(QString());
    // A test's presenter captures that test's locals by reference, so it must not stay installed
    // after them.
    SetFileDialogPresenter({});
  }
  QTemporaryDir m_dir;
};

class SmallDialog : public CWuxDlgResize {
 public:
  SmallDialog() {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("指针设置")));
    layout->addLayout(CreateOkCancelRow(this));
    // Joined to the program key "Panelwright", this is stored under
    // Panelwright\Dialogs\PointerEdit.
    SetProfileSectionPath(QStringLiteral("PointerEdit"));
  }
};

using DialogBase = SettingsInTempDir;

TEST_F(DialogBase, OkAndCancelKeepThePlacementUnderTheDialogsSection) {
  CWuxDlgBase::SetProgramProfileKey(QStringLiteral("Panelwright"));
  // Cancel has to store the size as well as OK. The second pass uses another size, so a value left
  // over from the first would fail.
  for (const int result : {QDialog::Accepted, QDialog::Rejected}) {
    const QSize size = result == QDialog::Accepted ? QSize(410, 230) : QSize(380, 260);
    {
      // This dialog is destroyed before the next one is built, so the size has to come back
      // through the settings.
      SmallDialog dlg;
      dlg.show();
      dlg.resize(size);
      dlg.done(result);
    }
    EXPECT_TRUE(
        OpenProjSettings(QStringLiteral("Panelwright\\Dialogs\\PointerEdit"))->contains(QStringLiteral("Geometry")));
    SmallDialog again;
    again.show();
    EXPECT_EQ(again.size(), size);
  }
}

TEST_F(DialogBase, Grab) {
  SmallDialog dlg;
  dlg.resize(260, 110);
  EXPECT_TRUE(GrabShows(dlg, QStringLiteral("uilib_dlgresize"), QStringLiteral("指针设置")));
  dlg.done(QDialog::Rejected);
}

TEST_F(DialogBase, WithoutASectionNothingIsStored) {
  CWuxDlgResize dlg;
  dlg.show();
  dlg.done(QDialog::Accepted);
  // allKeys() lists the keys of subgroups too, so a placement written to a section below would
  // show up here.
  EXPECT_TRUE(OpenProjSettings()->allKeys().isEmpty());
}

using FileDialogs = SettingsInTempDir;

TEST_F(FileDialogs, FolderBrowserTakesTheChoiceOrKeepsTheFolder) {
  CFileDialogRequest seen;
  QStringList answer{QStringLiteral("/tmp/projects")};
  SetFileDialogPresenter([&](const CFileDialogRequest& r) {
    seen = r;
    return answer;
  });
  QString folder = QStringLiteral("/home");
  EXPECT_TRUE(CWuxFolderBrowser::BrowseForFolder(nullptr, QStringLiteral("选择文件夹"), folder));
  EXPECT_EQ(seen.mode, CFileDialogRequest::Folder);
  EXPECT_EQ(seen.folder, QStringLiteral("/home"));
  EXPECT_EQ(folder, QStringLiteral("/tmp/projects"));
  // The presenter reads answer by reference, so it now returns an empty list, which stands for a
  // cancelled dialog: the folder stays as the first call left it.
  answer.clear();
  EXPECT_FALSE(CWuxFolderBrowser::BrowseForFolder(nullptr, QString(), folder));
  EXPECT_EQ(folder, QStringLiteral("/tmp/projects"));
}

TEST(ImageFilter, OffersEveryReadableTypeFirst) {
  const QString filter = CWuxGdipImage::GetOpenFilter(QStringLiteral("所有支持的图像类型"));
  // Qt separates filters with ";;", so section 0 is the entry offered first.
  const QString first = filter.section(QStringLiteral(";;"), 0, 0);
  EXPECT_TRUE(first.startsWith(QStringLiteral("所有支持的图像类型 (*.")));
  for (const char* type : {"*.png", "*.bmp", "*.jpg", "*.jpeg", "*.gif", "*.tif", "*.tiff", "*.ico"})
    EXPECT_TRUE(first.contains(QLatin1String(type))) << type;
  // Formats Qt decodes that are not read here are not offered.
  for (const char* type : {"*.wmf", "*.webp", "*.xpm", "*.tga", "*.ppm", "*.svg"})
    EXPECT_FALSE(first.contains(QLatin1String(type))) << type;
  EXPECT_TRUE(filter.contains(QStringLiteral(";;PNG (*.png)")));
}

// Names and patterns alternate between "|" signs. A name that already ends with its patterns in
// brackets is kept as it is, otherwise they are appended: "Text|*.txt" becomes "Text (*.txt)". The
// closing "||" may be absent.
TEST(FileFilter, PairsBecomeQtFilters) {
  const struct {
    const char* pairs;
    const char* want;
  } cases[] = {
      {"已编译工程文件(*.vrkbin)|*.vrkbin|所有文件(*.*)|*.*||", "已编译工程文件(*.vrkbin);;所有文件(*.*)"},
      {"Images|*.png *.bmp||", "Images (*.png *.bmp)"},
      {"Text|*.txt", "Text (*.txt)"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FilterFromPairs(QString::fromUtf8(c.pairs)), QString::fromUtf8(c.want)) << c.pairs;
}

}  // namespace
