/*
 * Drives the project properties dialog as a user would, mostly without showing it. SetUp loads a
 * project and clears its modified flag, so a flag found set later comes from the test. The tests
 * then put a CProjProp on that project, change controls found by their numeric object names, call
 * accept() and read the values back from the project. The last one goes through the project's own
 * command instead.
 */
#include "document/projprop.h"

#include <QLineEdit>
#include <QTimer>

#include "docfixture.h"
#include "document/pagelist.h"
#include "document/pageobj.h"
#include "grab.h"
#include "uilib/wuxcombobox.h"

namespace {

class ProjPropTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    ASSERT_TRUE(Project().Load(WriteProject(QStringLiteral("projprop"), QString::fromLatin1(kCurrent))));
    Project().SetModified(FALSE);
  }
  template <class T = QLineEdit>
  static T* Ctrl(CProjProp& dlg, int id) {
    // Gives null for an unknown id or a T of the wrong class, and the callers use the result
    // unchecked, so both must match the dialog.
    return dlg.findChild<T*>(QString::number(id));
  }
};

TEST_F(ProjPropTest, WithoutPagesOnlyTheDefaultStartup) {
  CProjProp dlg(Project());
  auto* startup = Ctrl<CWuxComboBox>(dlg, 1013);
  ASSERT_EQ(startup->count(), 1);
  EXPECT_EQ(startup->itemText(0), QStringLiteral("使用默认设置"));
  startup->setCurrentIndex(0);
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(Project().GetStartupPage(), -1);
}

TEST_F(ProjPropTest, AMissingStartupPageSelectsNothingAndStoresDefault) {
  Project().GetPageMgr().AddPage();
  Project().GetPageMgr().AddPage();
  Project().SetStartupPage(1);
  Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->GetAt(1)->SetId(9);  // the start-up follows
  // No page has this id, so the list of three (default plus two pages) has nothing to select, and
  // accepting with no selection stores -1.
  Project().SetStartupPage(42);
  CProjProp dlg(Project());
  auto* startup = Ctrl<CWuxComboBox>(dlg, 1013);
  EXPECT_EQ(startup->count(), 3);
  EXPECT_EQ(startup->currentIndex(), -1);
  dlg.accept();
  EXPECT_EQ(Project().GetStartupPage(), -1);
}

TEST_F(ProjPropTest, MinimumLengthTakesTheLeadingDigits) {
  struct Case {
    const char* text;
    int expected;
  };
  // Parsing stops at the first non-digit, so "12ab" gives 12. A leading space is skipped, and
  // 99999999999 does not fit a 32-bit int and gives 0.
  for (const Case& c : {Case{"12ab", 12}, {"", 0}, {"abc", 0}, {"99999999999", 0}, {" 7", 7}}) {
    CProjProp dlg(Project());
    Ctrl(dlg, 1015)->setText(QString::fromLatin1(c.text));
    dlg.accept();
    EXPECT_EQ(Project().GetJpegMinLength(), c.expected) << c.text;
  }
}

TEST_F(ProjPropTest, RotationSwapsTheScreenAndUnchangedOkKeepsUnmodified) {
  const int w = Project().GetScreenWidth(), h = Project().GetScreenHeight();
  {
    CProjProp dlg(Project());
    EXPECT_TRUE(WriteGrab(dlg, QStringLiteral("projprop")));
    dlg.accept();
    EXPECT_FALSE(Project().IsModified());
  }
  CProjProp dlg(Project());
  Ctrl<CWuxComboBox>(dlg, 1012)->SelectByData(90);
  dlg.accept();
  EXPECT_EQ(Project().GetRotation(), 90);
  EXPECT_EQ(Project().GetScreenWidth(), h);
  EXPECT_EQ(Project().GetScreenHeight(), w);
  EXPECT_TRUE(Project().IsModified());
}

TEST_F(ProjPropTest, ALongNameIsRefusedAndTheDialogStaysOpen) {
  const QString name = Project().GetName();
  CProjProp dlg(Project());
  dlg.show();
  // One character over the limit of 63: accept() puts the old name back into the field and reports
  // it.
  Ctrl(dlg, 1011)->setText(QString(64, u'n'));
  dlg.accept();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(Ctrl(dlg, 1011)->text(), name);
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages.back(), std::make_pair(QStringLiteral("工程名长度不能超过63个字符。"), 16u));
  Ctrl(dlg, 1011)->setText(QString(63, u'n'));
  dlg.accept();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(Project().GetName(), QString(63, u'n'));
}

TEST_F(ProjPropTest, TheCommandRunsTheDialog) {
  // Queued beforehand because the command blocks in the dialog's own event loop, where this timer
  // then fires and rejects it.
  QTimer::singleShot(0, [] {
    if (auto* dlg = dynamic_cast<CProjProp*>(QApplication::activeModalWidget())) dlg->reject();
  });
  EXPECT_FALSE(Project().OnProjectProps());
  EXPECT_FALSE(Project().IsModified());
}

}  // namespace
