/*
 * Checks the property page of a user image inside a real property pane. The fixture loads a
 * project, adds a 40 by 30 and a 20 by 10 picture and shows the properties of the first, which
 * brings up the page under test. Values are typed as key events and committed with Return; a
 * refused one is seen by its status message and by the edit going back to the last good value. The
 * later tests take the image or the whole project away and expect the page to remain, without an
 * object.
 */
#include "document/userimageprop.h"

#include <QImage>
#include <QTest>

#include "docfixture.h"
#include "document/imageref.h"
#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "document/proppane.h"
#include "document/propwnd.h"
#include "grab.h"
#include "shellbase/framehooks.h"
#include "uilib/filedialogs.h"

namespace {

class UserImagePropTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    CFrameHooks hooks;
    hooks.setMessageText = [this](const QString& text) { m_status = text; };
    SetFrameHooks(hooks);
    ASSERT_TRUE(Project().Load(WriteProject(QStringLiteral("imgprop"), QString::fromLatin1(kCurrent))));
    // The pane has to exist before ShowProperties is called, because the page is then fetched from
    // this pane's window.
    m_pane = std::make_unique<CPropPane>();
    m_pane->resize(260, 260);
    m_pane->show();
    CUserImageList& images = Project().GetUserImages();
    ASSERT_TRUE(images.Add(Picture(QStringLiteral("a.png"), 40, 30), 40, 30));
    ASSERT_TRUE(images.Add(Picture(QStringLiteral("b.png"), 20, 10), 20, 10));
    ASSERT_TRUE(images.GetAt(0, &m_image));
    m_image.ShowProperties(TRUE);
    // The cast gives null when a page of another class is showing, and the assertion then stops
    // the test.
    m_prop = dynamic_cast<CUserImageProp*>(m_pane->GetPropWnd()->GetCurrentPage());
    ASSERT_TRUE(m_prop);
  }
  void TearDown() override {
    // The image reference goes first, then the pane with its page. The hook captures the fixture
    // and a presenter may capture a test's local variable, so neither may stay registered.
    m_image = CImageRef();
    m_pane.reset();
    SetFrameHooks({});
    SetFileDialogPresenter({});
    DocTest::TearDown();
  }
  // Writes a picture of the given size into the test's folder and returns its path, or an empty
  // path when saving fails.
  QString Picture(const QString& name, int w, int h) {
    const QString path = m_dir.filePath(name);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(path) ? path : QString();
  }
  CPropCtrlEdit* Edit(int id) { return m_prop->findChild<CPropCtrlEdit*>(QString::number(id)); }
  void Enter(int id, const QString& text) {
    CPropCtrlEdit* edit = Edit(id);
    edit->setFocus();
    // Selecting everything first makes the typed text replace the old value instead of being added
    // to it; Return then commits it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  std::unique_ptr<CPropPane> m_pane;
  CImageRef m_image;
  // Belongs to the pane, so it is valid only until the pane is reset.
  CUserImageProp* m_prop = nullptr;
  QString m_status;
};

TEST_F(UserImagePropTest, ShowsTheImage) {
  EXPECT_EQ(Edit(1021)->text(), QString::number(m_image->GetId()));
  EXPECT_EQ(Edit(1023)->text(), QStringLiteral("40"));
  EXPECT_EQ(Edit(1026)->text(), QStringLiteral("30"));
  EXPECT_TRUE(m_prop->findChild<CPropCtrlLink*>(QStringLiteral("1022"))
                  ->GetMarkup()
                  .contains(QStringLiteral("A.PNG"), Qt::CaseInsensitive));
  EXPECT_TRUE(WriteGrab(*m_pane, QStringLiteral("userimageprop")));
}

TEST_F(UserImagePropTest, ATakenOrOutOfRangeIdIsRefused) {
  const int id = m_image->GetId();
  const int other = Project().GetUserImages().GetIdAt(1);
  // One ID belongs to the second image, one is out of range and one is no number. All three get
  // the same message, and the edit returns to the old ID.
  for (const QString& text : {QString::number(other), QStringLiteral("8192"), QStringLiteral("x")}) {
    // Emptied in every round, so that a message left by the previous text cannot pass for this
    // one.
    m_status.clear();
    Enter(1021, text);
    EXPECT_EQ(m_status, QStringLiteral("错误的ID数值或该ID已经被使用。")) << text.toStdString();
    EXPECT_EQ(Edit(1021)->text(), QString::number(id));
  }
  Enter(1021, QStringLiteral("77"));
  EXPECT_EQ(m_image->GetId(), 77);
}

TEST_F(UserImagePropTest, OutputWidthKeepsTheHeight) {
  Enter(1025, QStringLiteral("33"));
  EXPECT_EQ(m_image->GetSize().cx, 33);
  EXPECT_EQ(m_image->GetSize().cy, 30);
  Enter(1025, QStringLiteral("-5"));
  EXPECT_EQ(m_status, QStringLiteral("数值错误。"));
  // Goes back to 33, the last accepted width, and not to the 40 the image started with.
  EXPECT_EQ(Edit(1025)->text(), QStringLiteral("33"));
}

TEST_F(UserImagePropTest, ANewFileRefreshesNameAndNaturalSizeOnly) {
  const QString file = Picture(QStringLiteral("c.png"), 64, 48);
  // Stands in for the file dialog and answers at once. It refers to the local path, so it must not
  // be called after this test.
  SetFileDialogPresenter([&](const CFileDialogRequest&) { return QStringList{file}; });
  emit m_prop->findChild<CPropCtrlLink*>(QStringLiteral("1022"))->linkActivated(QStringLiteral("Link"));
  EXPECT_TRUE(m_prop->findChild<CPropCtrlLink*>(QStringLiteral("1022"))
                  ->GetMarkup()
                  .contains(QStringLiteral("C.PNG"), Qt::CaseInsensitive));
  // The natural width follows the new file to 64, while the output width keeps the 40 given when
  // the image was added.
  EXPECT_EQ(Edit(1023)->text(), QStringLiteral("64"));
  EXPECT_EQ(Edit(1025)->text(), QStringLiteral("40"));
}

TEST_F(UserImagePropTest, ARemovedImageLeavesAnEmptyPage) {
  // Dropped first so that the test itself does not keep the image alive; index 0 is the image on
  // the page.
  m_image = CImageRef();
  Project().GetUserImages().RemoveAt({0});
  EXPECT_EQ(m_prop->GetObject(), nullptr);
  EXPECT_TRUE(Edit(1021)->text().isEmpty());
  Enter(1025, QStringLiteral("12"));  // no image: nothing happens
  EXPECT_TRUE(m_status.isEmpty());
}

TEST_F(UserImagePropTest, ClosingTheProjectLetsGo) {
  m_image = CImageRef();
  // Cleared so that Close finds no unsaved changes to deal with.
  Project().SetModified(FALSE);
  ASSERT_TRUE(Project().Close());
  EXPECT_EQ(m_prop->GetObject(), nullptr);
}

}  // namespace
