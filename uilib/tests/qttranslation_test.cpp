// Qt's own texts in Chinese beside the system's: the standard buttons of a
// message box and of a file dialog, as every program shows them after start-up.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "modalgrab.h"
#include "platform/msgbox.h"
#include "qstringprint.h"
#include "testapp.h"
#include "uilib/filedialogs.h"

namespace {

class QtTranslation : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    // translate() returns the source text when no translator supplies one, so an unchanged
    // "Cancel" means Chinese is not loaded. A fatal failure in SetUp also keeps the test body from
    // running.
    ASSERT_TRUE(QCoreApplication::translate("QPlatformTheme", "Cancel") != QStringLiteral("Cancel"))
        << "Qt's Chinese translation is not installed (qt6-translations-l10n)";
  }
};

TEST_F(QtTranslation, MessageBoxButtonsAreChinese) {
  // Starts at 0, which differs from IDCANCEL (2), so the last check also proves that the message
  // box call returned and assigned its result.
  int answer = 0;
  const QStringList buttons = GrabAndRejectModal(
      [&] { answer = ShowMessageBox(QStringLiteral("是否保存对工程的修改？"), MB_YESNOCANCEL | MB_ICONQUESTION); },
      QStringLiteral("qt_zh_msgbox_yesnocancel"));
  // The comparison covers order as well as text: cancel, no, yes. The & marks the shortcut letter.
  EXPECT_EQ(buttons, (QStringList{QStringLiteral("取消"), QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")}));
  EXPECT_EQ(answer, IDCANCEL);
}

TEST_F(QtTranslation, FileDialogButtonsAreChinese) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  CFileDialogRequest request;
  request.title = QStringLiteral("打开工程");
  request.folder = dir.path();
  request.filter = QStringLiteral("工程文件 (*.vrkprj)");
  // The filler entry makes the final isEmpty() meaningful: only a rejected dialog that returned an
  // empty list can clear it.
  QStringList chosen{QStringLiteral("unchanged")};
  const QStringList buttons =
      GrabAndRejectModal([&] { chosen = RunFileDialog(request); }, QStringLiteral("qt_zh_file_open"));
  EXPECT_EQ(buttons, (QStringList{QStringLiteral("取消"), QStringLiteral("打开(&O)")}));
  EXPECT_TRUE(chosen.isEmpty());
}

}  // namespace
