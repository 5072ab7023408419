/*
 * Drives the button look dialog through its real controls and checks the working look, the
 * modified flag and the result handed back. The fixture opens a project with one page, an 80 by 40
 * button on it and a picture file for the images. Tests start from m_look, which the dialog
 * copies, and find controls by their numeric ids. Modal dialogs are handled by a callback set
 * before the call that opens them.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "document/pagelist.h"
#include "document/pageobj.h"
#include "document/userimagelist.h"
#include "editorfixture.h"
#include "grab.h"
#include "modelcore/project/projbutton.h"
#include "platform/strformat.h"
#include "platform/strtable.h"
#include "shelleditors/dlgbtnmgr.h"
#include "shelleditors/dlgbtnmgrimage.h"
#include "shelleditors/dlgbtnmgrtext.h"
#include "shelleditors/dlgimagecrop.h"
#include "shelleditors/editordialogs.h"
#include "shelleditors/mybtnpreviewwnd.h"
#include "shelleditors/myimagecropwnd.h"
#include "standinkinds.h"
#include "uilib/filedialogs.h"

namespace {

class BtnMgrTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    OpenProject();
    m_page = Project().GetPageMgr().AddPage();
    ASSERT_NE(m_page, nullptr);
    m_button = new CStandInObj(14, 0, 0);
    ASSERT_TRUE(m_page->AddObj(m_button));
    // Gives the 80 by 40 tracker and the page position (100, 60) that the tests below expect.
    m_button->SetRect(RECT{100, 60, 180, 100});
    // Larger than the button, so a crop of the button's size has room to move.
    m_picture = WritePicture(QStringLiteral("button.png"), QSize(200, 120), Qt::darkCyan);
  }
  void TearDown() override {
    // A presenter set by a test may capture the fixture, so it must not stay behind.
    SetFileDialogPresenter({});
    // The look's images and effects go before the project unloads their libraries.
    for (CProjBtnEffect* state : {&m_look.GetNormal(), &m_look.GetPressed()}) {
      state->SetBkImage(nullptr);
      state->SetTextEffect(nullptr);
    }
    EditorTest::TearDown();
  }

  // Returns an empty path when saving fails.
  QString WritePicture(const QString& name, QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = m_dir.filePath(name);
    return image.save(path) ? path : QString();
  }

  // A project image of the picture, cropping at `origin` when given.
  CVelObjPtr<IProjImage> Image(std::optional<POINT> origin = std::nullopt) {
    CVelObjPtr<IProjImage> image;
    EXPECT_TRUE(CreateFileImage(&Project(), m_picture, &image));
    if (image && origin) {
      // Without an origin, cropping is left as the new image has it, which the tests of the crop
      // controls rely on.
      image->SetCropEnabled(TRUE);
      image->SetCropOrigin(origin->x, origin->y);
    }
    return image;
  }

  // The text page `tab` with the first effect kind chosen.
  static CDlgBtnMgrText* TextPageWithKind(CDlgBtnMgr& dlg, int tab) {
    Ctrl<QTabBar>(dlg, 5130)->setCurrentIndex(tab);
    // The text pages use the same control ids as each other, so controls are looked up within the
    // page and not in the whole dialog.
    auto* page = static_cast<CDlgBtnMgrText*>(dlg.GetPage(tab));
    Ctrl<QListWidget>(*page, 5136)->setCurrentRow(0);
    return page;
  }

  // Drags in the preview from one image point to another.
  static void DragInPreview(CDlgBtnMgr& dlg, QPoint from, QPoint to) {
    CMyBtnPreviewWnd* preview = dlg.GetPreview();
    // The points are given in image coordinates, while the mouse events need viewport coordinates.
    // The image's corner is the difference.
    const QPoint origin(preview->GetImageRect().left, preview->GetImageRect().top);
    QTest::mousePress(preview->viewport(), Qt::LeftButton, {}, origin + from);
    QTest::mouseMove(preview->viewport(), origin + to);
    QTest::mouseRelease(preview->viewport(), Qt::LeftButton, {}, origin + to);
  }

  CPageObj* m_page = nullptr;
  CStandInObj* m_button = nullptr;
  QString m_picture;
  CProjButton m_look;
};

// Opening the dialog and filling its controls must not count as a change. The preview lets the
// button be resized but not moved, since only its size can be edited here.
TEST_F(BtnMgrTest, OkAtOnceChangesNothing) {
  m_look.GetNormal().SetBkImage(Image().get());
  CDlgBtnMgr dlg(m_look, *m_button);
  EXPECT_EQ(dlg.GetCurrentPage(), CDlgBtnMgr::kNormalImage);
  EXPECT_EQ(dlg.GetPreview()->GetImageWidth(), 800);
  EXPECT_EQ(dlg.GetPreview()->GetTrackerRect(), (RECT{0, 0, 80, 40}));
  EXPECT_FALSE(dlg.GetPreview()->CanMove());
  EXPECT_TRUE(dlg.GetPreview()->CanResize());
  EXPECT_EQ(Ctrl<QLineEdit>(dlg, 5140)->text(), m_look.GetNormal().GetBkImage()->GetFilePath());
  EXPECT_TRUE(WriteGrab(dlg, QStringLiteral("dlgbtnmgr_normalimage")));
  dlg.accept();
  EXPECT_FALSE(dlg.IsModified());
  // The working look is a copy with images of its own.
  EXPECT_NE(dlg.GetLook().GetNormal().GetBkImage().get(), m_look.GetNormal().GetBkImage().get());
}

TEST_F(BtnMgrTest, ResizingAloneIsAChangeWithTheNewSize) {
  CDlgBtnMgr dlg(m_look, *m_button);
  // Shown first, so that the layout has given the preview its final size before mouse positions
  // are worked out.
  dlg.show();
  // (84, 44) lies just outside the 80 by 40 tracker, on the bottom right handle. The edges jump to
  // the mouse, so the result is 124 by 54 and not 120 by 50, which adding the distance dragged
  // would give.
  DragInPreview(dlg, QPoint(84, 44), QPoint(124, 54));
  EXPECT_EQ(dlg.GetTrackerSize(), (SIZE{124, 54}));  // the sides follow the mouse
  dlg.accept();
  EXPECT_TRUE(dlg.IsModified());
}

TEST_F(BtnMgrTest, TheProviderFunctionHandsBackOnlyConfirmedChanges) {
  std::unique_ptr<CProjButton> edited;
  SIZE size{};
  // Set before the dialog runs, because exec() does not return until something closes it. OK is
  // clicked without an edit, so the function reports IDCANCEL and `edited` stays empty.
  WhenModal([](QWidget& dlg) { dlg.findChild<QPushButton*>("IDOK")->click(); });
  EXPECT_EQ(RunButtonLookDialog(m_look, *m_button, edited, size), IDCANCEL);
  EXPECT_FALSE(edited);
  WhenModal([](QWidget& w) {
    auto& dlg = static_cast<CDlgBtnMgr&>(w);
    CDlgBtnMgrText* page = TextPageWithKind(dlg, CDlgBtnMgr::kNormalText);
    QTest::keyClicks(Ctrl<QLineEdit>(*page, 5131), QStringLiteral("Hi"));
    // The padding edit rejects the letter, so the padding is still 0 when it is checked below.
    QTest::keyClicks(Ctrl<QLineEdit>(*page, 5134), QStringLiteral("x"));  // not a number: ignored
    dlg.findChild<QPushButton*>("IDOK")->click();
  });
  EXPECT_EQ(RunButtonLookDialog(m_look, *m_button, edited, size), IDOK);
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->GetNormal().GetText(), QStringLiteral("Hi"));
  EXPECT_EQ(edited->GetNormal().GetTextPaddingTop(), 0);
  EXPECT_TRUE(edited->GetNormal().GetTextEffect());
  EXPECT_EQ(size, (SIZE{80, 40}));
  // The caller's look has not changed; the new text is only in `edited`.
  EXPECT_TRUE(m_look.GetNormal().GetText().isEmpty());
}

// Copies the normal text page to the pressed one and checks the copy twice: in the controls of the
// pressed page, then in the look after accept(). The second check would catch a page that shows
// the copied values but writes older ones back on OK.
TEST_F(BtnMgrTest, ACopiedTextPageSurvivesOk) {
  CDlgBtnMgr dlg(m_look, *m_button);
  CDlgBtnMgrText* normal = TextPageWithKind(dlg, CDlgBtnMgr::kNormalText);
  QTest::keyClicks(Ctrl<QLineEdit>(*normal, 5131), QStringLiteral("Go"));
  // Emptied first, so that the edit holds exactly what is typed next.
  Ctrl<QLineEdit>(*normal, 5132)->clear();
  QTest::keyClicks(Ctrl<QLineEdit>(*normal, 5132), QStringLiteral("-3"));
  EXPECT_TRUE(WriteGrab(dlg, QStringLiteral("dlgbtnmgr_normaltext")));
  Ctrl<QPushButton>(*normal, 5138)->click();
  Ctrl<QTabBar>(dlg, 5130)->setCurrentIndex(CDlgBtnMgr::kPressedText);
  auto* pressed = dlg.GetPage(CDlgBtnMgr::kPressedText);
  EXPECT_EQ(Ctrl<QLineEdit>(*pressed, 5131)->text(), QStringLiteral("Go"));
  EXPECT_EQ(Ctrl<QLineEdit>(*pressed, 5132)->text(), QStringLiteral("-3"));
  EXPECT_EQ(Ctrl<QListWidget>(*pressed, 5136)->currentRow(), 0);
  EXPECT_TRUE(Ctrl<QLineEdit>(*pressed, 5131)->isEnabled());
  EXPECT_TRUE(WriteGrab(dlg, QStringLiteral("dlgbtnmgr_pressedtext")));
  dlg.accept();
  EXPECT_TRUE(dlg.IsModified());
  EXPECT_EQ(dlg.GetLook().GetPressed().GetText(), QStringLiteral("Go"));
  EXPECT_EQ(dlg.GetLook().GetPressed().GetTextPaddingLeft(), -3);
  EXPECT_TRUE(dlg.GetLook().GetPressed().GetTextEffect());
}

// Compares the effect's pointer before and after the same kind is chosen again. A new effect of
// the same kind would pass a check by kind but would lose the settings of the old one.
TEST_F(BtnMgrTest, TheKindAlreadySetMakesNoNewEffectAndFillingIsNoChange) {
  CDlgBtnMgr dlg(m_look, *m_button);
  Ctrl<QTabBar>(dlg, 5130)->setCurrentIndex(CDlgBtnMgr::kNormalText);
  auto* page = dlg.GetPage(CDlgBtnMgr::kNormalText);
  EXPECT_FALSE(Ctrl<QLineEdit>(*page, 5131)->isEnabled());  // only the list until a kind is chosen
  auto* list = Ctrl<QListWidget>(*page, 5136);
  ASSERT_GE(list->count(), 1);
  list->setCurrentRow(0);
  IProjTextEffect* effect = dlg.GetLook().GetNormal().GetTextEffect().get();
  ASSERT_NE(effect, nullptr);
  // Dropping the selection first makes the next line a real change of row, so the handler runs
  // again.
  list->setCurrentRow(-1);
  list->setCurrentRow(0);
  EXPECT_EQ(dlg.GetLook().GetNormal().GetTextEffect().get(), effect);

  // A look that already has a label opens without counting as a change.
  m_look.GetNormal().SetTextEffect(effect);
  m_look.GetNormal().SetText(QStringLiteral("Set"));
  CDlgBtnMgr again(m_look, *m_button);
  Ctrl<QTabBar>(again, 5130)->setCurrentIndex(CDlgBtnMgr::kNormalText);
  EXPECT_EQ(Ctrl<QLineEdit>(*again.GetPage(CDlgBtnMgr::kNormalText), 5131)->text(), QStringLiteral("Set"));
  // Filling the controls from the existing label sends change signals too; accepting at once shows
  // that they are not taken for edits.
  again.accept();
  EXPECT_FALSE(again.IsModified());
}

// Presses the clear button twice, with the answer set to cancel and then to OK. After the cancel,
// both the image and the modified flag must be as before.
TEST_F(BtnMgrTest, ClearingAPageAsksFirst) {
  m_look.GetNormal().SetBkImage(Image().get());
  CDlgBtnMgr dlg(m_look, *m_button);
  // The answer the fixture gives to the next question, so no message box waits for a user.
  m_answer = IDCANCEL;
  Ctrl<QPushButton>(dlg, 5146)->click();
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].first, LoadStr(kStrBtnQueryClearImage));
  EXPECT_EQ(m_messages[0].second, MB_OKCANCEL | MB_ICONQUESTION);
  EXPECT_TRUE(dlg.GetLook().GetNormal().GetBkImage());
  EXPECT_FALSE(dlg.IsModified());
  m_answer = IDOK;
  Ctrl<QPushButton>(dlg, 5146)->click();
  EXPECT_FALSE(dlg.GetLook().GetNormal().GetBkImage());
  EXPECT_TRUE(Ctrl<QLineEdit>(dlg, 5140)->text().isEmpty());
  EXPECT_FALSE(Ctrl<QPushButton>(dlg, 5146)->isEnabled());
  EXPECT_TRUE(dlg.IsModified());
}

TEST_F(BtnMgrTest, ChoosingAFileMakesAProjectImage) {
  // Stands in for the file dialog and picks the picture at once.
  SetFileDialogPresenter([this](const CFileDialogRequest&) { return QStringList{m_picture}; });
  CDlgBtnMgr dlg(m_look, *m_button);
  Ctrl<QTabBar>(dlg, 5130)->setCurrentIndex(CDlgBtnMgr::kPressedImage);
  auto* page = dlg.GetPage(CDlgBtnMgr::kPressedImage);
  Ctrl<QPushButton>(*page, 5141)->click();
  IProjImage* image = dlg.GetLook().GetPressed().GetBkImage().get();
  ASSERT_NE(image, nullptr);
  // Image ids of a look start at kFirstImageId, so the new image must have been given one from
  // there on.
  EXPECT_GE(image->GetId(), CProjBtnEffect::kFirstImageId);
  EXPECT_EQ(Ctrl<QLineEdit>(*page, 5140)->text(), image->GetFilePath());
  EXPECT_TRUE(Ctrl<QCheckBox>(*page, 5142)->isEnabled());
  // The crop button stays disabled until cropping is switched on by the check box, which is
  // clicked next.
  EXPECT_FALSE(Ctrl<QPushButton>(*page, 5144)->isEnabled());
  Ctrl<QCheckBox>(*page, 5142)->click();
  EXPECT_TRUE(image->GetCropEnabled());
  EXPECT_EQ(Ctrl<QCheckBox>(*page, 5142)->text(), FormatV(LoadStr(kStrBtnCropOrigin), 0, 0));
  EXPECT_TRUE(Ctrl<QPushButton>(*page, 5144)->isEnabled());
  EXPECT_TRUE(WriteGrab(dlg, QStringLiteral("dlgbtnmgr_pressedimage")));
  EXPECT_TRUE(dlg.IsModified());
}

// Covers three situations below the button: nothing, a page background, and an image object. Each
// dialog works on a fresh copy of m_look, so the origin starts from (5, 5) every time and a result
// left over from an earlier case cannot pass.
TEST_F(BtnMgrTest, DetectingTheOriginLooksBelowTheButton) {
  auto detect = [this](CDlgBtnMgr& dlg) {
    Ctrl<QPushButton>(dlg, 5148)->click();
    return dlg.GetLook().GetNormal().GetBkImage()->GetCropOrigin();
  };
  m_look.GetNormal().SetBkImage(Image(POINT{5, 5}).get());
  {
    CDlgBtnMgr dlg(m_look, *m_button);
    // With nothing below, the origin is reset to (0, 0).
    EXPECT_EQ(detect(dlg), (POINT{0, 0}));
  }
  ASSERT_TRUE(m_page->SetBackgroundImage(m_picture));
  {
    CDlgBtnMgr dlg(m_look, *m_button);
    // With a page background, the origin is the button's own position on the page.
    EXPECT_EQ(detect(dlg), (POINT{100, 60}));
  }
  // A static image below the button that holds it wholly gives the offset in it.
  auto* under = new CStandInObj(8, 0, 0);
  ASSERT_TRUE(m_page->AddObj(under));
  under->SetRect(RECT{40, 50, 300, 200});
  // Objects added later lie on top, so this one has to be moved below the button to be found.
  m_page->MoveObjToBottom(under);
  auto* above = new CStandInObj(8, 0, 0);  // on top of the button: not below it
  ASSERT_TRUE(m_page->AddObj(above));
  above->SetRect(RECT{0, 0, 400, 400});
  CDlgBtnMgr dlg(m_look, *m_button);
  // The button's corner less that of the image below: 100 - 40 = 60 and 60 - 50 = 10. The object
  // on top also holds the button, and would have given (100, 60).
  EXPECT_EQ(detect(dlg), (POINT{60, 10}));
  EXPECT_EQ(Ctrl<QCheckBox>(dlg, 5142)->text(), FormatV(LoadStr(kStrBtnCropOrigin), 60, 10));
  EXPECT_TRUE(dlg.IsModified());
}

// Locking fixes the size but not the crop origin. The drag that resizes an unlocked button must
// leave 80 by 40, while the crop dialog still lets the tracker be moved.
TEST_F(BtnMgrTest, ALockedButtonCannotBeResized) {
  m_look.GetNormal().SetBkImage(Image(POINT{3, 4}).get());
  m_button->SetLocked(TRUE);
  CDlgBtnMgr dlg(m_look, *m_button);
  dlg.show();
  EXPECT_FALSE(dlg.CanResize());
  EXPECT_FALSE(dlg.GetPreview()->CanResize());
  DragInPreview(dlg, QPoint(84, 44), QPoint(124, 54));
  EXPECT_EQ(dlg.GetTrackerSize(), (SIZE{80, 40}));
  // Starts as true, so the check below fails if the callback never runs.
  bool resizable = true;
  WhenModal([&resizable](QWidget& crop) {
    auto* wnd = crop.findChild<CMyImageCropWnd*>(QStringLiteral("5130"));
    resizable = wnd->CanResize();
    // The crop origin (3, 4) plus the button's 80 by 40.
    EXPECT_EQ(wnd->GetTrackerRect(), (RECT{3, 4, 83, 44}));
    wnd->setFocus();
    // One arrow key moves the tracker by one pixel, which turns the origin (3, 4) into (3, 5).
    QTest::keyClick(wnd, Qt::Key_Down);
    crop.findChild<QPushButton*>(QStringLiteral("IDOK"))->click();
  });
  Ctrl<QPushButton>(dlg, 5144)->click();
  EXPECT_FALSE(resizable);
  EXPECT_EQ(dlg.GetLook().GetNormal().GetBkImage()->GetCropOrigin(), (POINT{3, 5}));
  dlg.accept();
  EXPECT_TRUE(dlg.IsModified());
}

TEST_F(BtnMgrTest, CopyingTheCropOriginNeedsBothImagesCropping) {
  m_look.GetNormal().SetBkImage(Image(POINT{7, 8}).get());
  m_look.GetPressed().SetBkImage(Image().get());
  CDlgBtnMgr dlg(m_look, *m_button);
  Ctrl<QPushButton>(dlg, 5145)->click();
  // The pressed image is not cropping yet, so the copy is refused and its origin stays (0, 0).
  EXPECT_EQ(dlg.GetLook().GetPressed().GetBkImage()->GetCropOrigin(), (POINT{0, 0}));
  // Switched on directly in the working look, after which the same button copies (7, 8).
  dlg.GetLook().GetPressed().GetBkImage()->SetCropEnabled(TRUE);
  Ctrl<QPushButton>(dlg, 5145)->click();
  EXPECT_EQ(dlg.GetLook().GetPressed().GetBkImage()->GetCropOrigin(), (POINT{7, 8}));
  EXPECT_TRUE(dlg.IsModified());
}

}  // namespace
