// The pointer editor: the edits' finished entries, Enter moving on, the speed
// slider, choosing the needle picture, and what OK and Cancel give the widget.
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "grab.h"
#include "pointerfixture.h"
#include "shellbase/mynotifyedit.h"
#include "shellkinddialogs/dlgpointer.h"
#include "shellkinddialogs/kinddialogs.h"
#include "shellkinddialogs/mypointerwnd.h"
#include "widgets/sudodrawpointerrd.h"

namespace {

// Finds the dialog's controls by object name, which is the control id written as decimal text.
// findChild gives null for a name no control of that type has, so a changed id shows up as a crash
// at the dereference, not as a failed expectation.
class PointerDlgTest : public PointerTest {
 protected:
  static CMyNotifyEdit* Edit(QWidget& dlg, int id) { return dlg.findChild<CMyNotifyEdit*>(QString::number(id)); }
  static QSlider* Speed(QWidget& dlg) { return dlg.findChild<QSlider*>(QStringLiteral("5153")); }
  static QPushButton* Button(QWidget& dlg, const QString& id) { return dlg.findChild<QPushButton*>(id); }
  // Types `text` over the edit's text, as a user would.
  static void Type(CMyNotifyEdit* edit, const QString& text) {
    // With everything selected the first key replaces the old text; otherwise the keys would be
    // inserted at the cursor.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // Clicks the button of the modal dialog once it is up; looks again until then.
  static void ClickWhenModal(const QString& button, int tries = 100) {
    // exec() blocks the test, so the click has to come from a timer that fires inside the dialog's
    // own event loop. Each look that finds no modal window, or no such button in it, starts
    // another 10 ms timer. With the default 100 retries it gives up after about a second, and the
    // dialog then stays open.
    QTimer::singleShot(10, [button, tries] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* b = modal ? modal->findChild<QPushButton*>(button) : nullptr) {
        b->click();
      } else if (tries > 0) {
        ClickWhenModal(button, tries - 1);
      }
    });
  }
  // The widget's look as the history takes it.
  static sudo::PointerParams Look(CDrawPointer& p) { return sudo::PointerParams::Take(p); }
};

TEST_F(PointerDlgTest, OpensWithTheWidgetsAngles) {
  CDrawPointer* pointer = PlaceWithNeedle();
  pointer->SetMinAngle(30);
  pointer->SetMaxAngle(270.5f);
  CDlgPointer dlg(pointer);
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("指针设置"));
  EXPECT_EQ(Edit(dlg, 5154)->text(), QStringLiteral("30"));
  EXPECT_EQ(Edit(dlg, 5155)->text(), QStringLiteral("270.5"));
  EXPECT_EQ(Edit(dlg, 5152)->text(), QStringLiteral("10"));
  EXPECT_EQ(Speed(dlg)->minimum(), 0);
  EXPECT_EQ(Speed(dlg)->maximum(), 10);
  EXPECT_EQ(Speed(dlg)->value(), 0);
  EXPECT_EQ(Button(dlg, QStringLiteral("5150"))->text(), QStringLiteral("选择指针"));
  EXPECT_EQ(dlg.GetPointerWnd()->objectName(), QStringLiteral("5151"));
  EXPECT_EQ(dlg.GetPointerWnd()->GetWidget(), pointer);
  // findChildren returns the labels in child order, so the comparison fixes their order as well as
  // their texts, and an additional label fails it.
  QStringList labels;
  for (QLabel* label : dlg.findChildren<QLabel*>()) labels << label->text();
  EXPECT_EQ(labels,
            (QStringList{QStringLiteral("最小角度："), QStringLiteral("最大角度："), QStringLiteral("步进角度：")}));
  ASSERT_TRUE(WriteGrab(dlg, QStringLiteral("dlgpointer")));
}

TEST_F(PointerDlgTest, TheSliderSetsThePreviewsSpeed) {
  CDlgPointer dlg(PlaceWithNeedle());
  // From 1 to 10 the expected interval is (11 - position) * 100 ms: position 5 gives 600 and
  // position 10 gives 100. Position 0 is a case of its own, an interval of 0 and not 1100, and
  // comes last so that it is reached from a non-zero speed.
  const struct { int position, timer; } speeds[] = {{1, 1000}, {10, 100}, {5, 600}, {0, 0}};
  for (const auto& s : speeds) {
    Speed(dlg)->setValue(s.position);
    EXPECT_EQ(dlg.GetPointerWnd()->GetTimerInterval(), s.timer) << s.position;
  }
}

TEST_F(PointerDlgTest, EnterInAnEditFinishesItAndMovesOn) {
  CDrawPointer* pointer = PlaceWithNeedle();
  CDlgPointer dlg(pointer);
  // The edits finish their entry when the focus leaves them, and Qt moves the focus only in an
  // active window.
  Activate(dlg);
  CMyNotifyEdit* step = Edit(dlg, 5152);
  Type(step, QStringLiteral("0.1"));
  QTest::keyClick(step, Qt::Key_Return);
  EXPECT_TRUE(dlg.isVisible());
  // 0 is both the initial result and QDialog::Rejected, so only together with the visibility check
  // does it show that Enter neither accepted nor cancelled the dialog.
  EXPECT_EQ(dlg.result(), 0);
  EXPECT_NE(QApplication::focusWidget(), step);
  // The window raises 0.1 to its smallest step, 0.5, while the edit keeps what was typed. A valid
  // step is not written back the way the angles are.
  EXPECT_FLOAT_EQ(dlg.GetPointerWnd()->GetStep(), 0.5f);
  EXPECT_EQ(step->text(), QStringLiteral("0.1"));
  // With the focus elsewhere OK closes and the widget takes the stored step.
  QTest::mouseClick(Button(dlg, QStringLiteral("IDOK")), Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_FLOAT_EQ(pointer->GetStep(), 0.5f);
}

TEST_F(PointerDlgTest, FinishedEntriesTakeTheWindowsValues) {
  CDlgPointer dlg(PlaceWithNeedle());
  Activate(dlg);
  CMyPointerWnd* wnd = dlg.GetPointerWnd();
  CMyNotifyEdit *min = Edit(dlg, 5154), *max = Edit(dlg, 5155), *step = Edit(dlg, 5152);
  // Leaving the start edit after -30: the window stores 330 and the edit shows it.
  Type(min, QStringLiteral("-30"));
  max->setFocus();
  EXPECT_FLOAT_EQ(wnd->GetMinAngle(), 330);
  EXPECT_EQ(min->text(), QStringLiteral("330"));
  // A changed end angle comes back normalised; text that is no number gives
  // the current values back.
  Type(max, QStringLiteral("400"));
  step->setFocus();
  EXPECT_FLOAT_EQ(wnd->GetMaxAngle(), 40);
  EXPECT_EQ(max->text(), QStringLiteral("40"));
  // Type() focuses each edit itself, so it does not matter where the Enter before it moved the
  // focus.
  for (CMyNotifyEdit* edit : {min, max, step}) {
    Type(edit, QStringLiteral("abc"));
    QTest::keyClick(edit, Qt::Key_Return);
  }
  EXPECT_EQ(min->text(), QStringLiteral("330"));
  EXPECT_EQ(max->text(), QStringLiteral("40"));
  EXPECT_EQ(step->text(), QStringLiteral("10"));
  EXPECT_TRUE(dlg.isVisible());
}

TEST_F(PointerDlgTest, ADraggedAngleShowsInItsEdit) {
  CDlgPointer dlg(PlaceWithNeedle());
  Activate(dlg);
  CMyPointerWnd* wnd = dlg.GetPointerWnd();
  const POINT origin = wnd->GetOrigin();
  // For a 100 x 60 gauge the dial is 116 across, so the content point (0, 58) is the left end of
  // its horizontal diameter, where the start handle stands at angle 0. The origin turns it into a
  // viewport point. The click selects the handle, and the Up key then turns it by 0.1 degree.
  QTest::mouseClick(wnd->viewport(), Qt::LeftButton, {}, QPoint(origin.x, origin.y + 58));
  QTest::keyClick(wnd, Qt::Key_Up);
  EXPECT_EQ(Edit(dlg, 5154)->text(), QStringLiteral("0.1"));
}

TEST_F(PointerDlgTest, ChoosingANeedleShowsThePanelAndItsHandles) {
  CDrawPointer* pointer = Place(100, 60);
  CDlgPointer dlg(pointer);
  CMyPointerWnd* wnd = dlg.GetPointerWnd();
  for (int i : {CMyPointerWnd::kImagePivot, CMyPointerWnd::kLength, CMyPointerWnd::kWidth})
    EXPECT_FALSE(wnd->GetHandle(i).visible) << i;
  const QString needle = Needle(40, 8);
  // The answer must be in place before the click, because the button asks for the file at once.
  // The fixture's TearDown removes it again.
  AnswerFileDialog(needle);
  QTest::mouseClick(Button(dlg, QStringLiteral("5150")), Qt::LeftButton);
  ASSERT_TRUE(wnd->HasNeedle());
  for (int i : {CMyPointerWnd::kImagePivot, CMyPointerWnd::kLength, CMyPointerWnd::kWidth})
    EXPECT_TRUE(wnd->GetHandle(i).visible) << i;
  ASSERT_TRUE(WriteGrab(dlg, QStringLiteral("dlgpointer_chosen")));
  dlg.accept();
  ASSERT_TRUE(pointer->GetPointerImage());
  // Only the file name is compared, in lower case, so the test does not depend on the folder or
  // the letter case of the stored path.
  EXPECT_EQ(QFileInfo(pointer->GetPointerImage()->GetFilePath()).fileName().toLower(), QFileInfo(needle).fileName());
  EXPECT_EQ(pointer->GetPointerWidth(), 40);
  EXPECT_EQ(pointer->GetPointerHeight(), 8);
  // With no pivots set beforehand both come out centred: (20, 4) in the 40 x 8 needle and (50, 30)
  // in the 100 x 60 widget.
  EXPECT_EQ(pointer->GetPointerRotation(), (POINT{20, 4}));
  EXPECT_EQ(pointer->GetPointerLocation(), (POINT{50, 30}));
}

TEST_F(PointerDlgTest, OkGivesTheWidgetTheEditedLook) {
  CDrawPointer* pointer = PlaceWithNeedle();
  CDlgPointer dlg(pointer);
  CMyPointerWnd* wnd = dlg.GetPointerWnd();
  // The handle is dragged in content coordinates, where the widget's corner lies at (8, 28), so
  // the pivot becomes (40 - 8, 50 - 28) = (32, 22). This comes before the angles are set, because
  // moving the pivot leaves the angle handles in place and so changes their angles.
  wnd->DragHandle(CMyPointerWnd::kPivot, 40, 50);
  wnd->SetMinAngle(45);
  wnd->SetMaxAngle(315);
  wnd->SetStep(15);
  wnd->SetPointerImage(Needle(30, 6, QStringLiteral("other.png")));
  const POINT pivot = wnd->GetPivot();
  const POINT imagePivot = wnd->GetImagePivot();
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_FLOAT_EQ(pointer->GetMinAngle(), 45);
  EXPECT_FLOAT_EQ(pointer->GetMaxAngle(), 315);
  EXPECT_FLOAT_EQ(pointer->GetStep(), 15);
  EXPECT_EQ(pivot, (POINT{32, 22}));
  EXPECT_EQ(imagePivot, (POINT{15, 3}));  // the centre of the 30 x 6 needle
  EXPECT_EQ(pointer->GetPointerLocation(), (POINT{32, 22}));
  EXPECT_EQ(pointer->GetPointerRotation(), (POINT{15, 3}));
  EXPECT_EQ(pointer->GetPointerWidth(), 30);
  EXPECT_EQ(pointer->GetPointerHeight(), 6);
  EXPECT_EQ(QFileInfo(pointer->GetPointerImage()->GetFilePath()).fileName().toLower(), QStringLiteral("other.png"));
}

TEST_F(PointerDlgTest, CancelLeavesTheWidgetAsItWas) {
  CDrawPointer* pointer = PlaceWithNeedle();
  const sudo::PointerParams before = Look(*pointer);
  CDlgPointer dlg(pointer);
  dlg.GetPointerWnd()->SetMinAngle(45);
  dlg.GetPointerWnd()->SetStep(15);
  dlg.GetPointerWnd()->SetPointerImage(Needle(30, 6));
  dlg.reject();
  EXPECT_TRUE(Look(*pointer).Equals(before));
}

TEST_F(PointerDlgTest, AMetafileNeedleLeavesTheWidgetsPicture) {
  CDrawPointer* pointer = PlaceWithNeedle();
  const QString held = pointer->GetPointerImage()->GetFilePath();
  const QString metafile = m_dir.filePath(QStringLiteral("needle.emf"));
  QFile file(metafile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(88, '\1'));
  file.close();
  CDlgPointer dlg(pointer);
  AnswerFileDialog(metafile);
  QTest::mouseClick(Button(dlg, QStringLiteral("5150")), Qt::LeftButton);
  // The preview drops its needle for a metafile. OK then has no picture to hand over, so the
  // widget keeps both its path and its width of 40.
  EXPECT_FALSE(dlg.GetPointerWnd()->HasNeedle());
  dlg.accept();
  EXPECT_EQ(pointer->GetPointerImage()->GetFilePath(), held);
  EXPECT_EQ(pointer->GetPointerWidth(), 40);
}

TEST_F(PointerDlgTest, AWidgetThePreviewCannotShowKeepsItsLook) {
  // On the stack and on no page, so the preview does not take it. It is declared before the dialog
  // and therefore outlives it.
  CDrawPointer loose(0, 0);
  loose.SetRect(RECT{0, 0, 100, 60});
  loose.SetMinAngle(30);
  const sudo::PointerParams before = Look(loose);
  CDlgPointer dlg(&loose);
  EXPECT_EQ(dlg.GetPointerWnd()->GetWidget(), nullptr);
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(Look(loose).Equals(before));
}

TEST_F(PointerDlgTest, RunPointerDialogAnswersOkOrCancel) {
  CDrawPointer* pointer = PlaceWithNeedle();
  for (const auto& [button, result] : {std::pair{"IDOK", IDOK}, std::pair{"IDCANCEL", IDCANCEL}}) {
    // Armed first, since RunPointerDialog returns only once the dialog is closed.
    ClickWhenModal(QString::fromLatin1(button));
    EXPECT_EQ(RunPointerDialog(*pointer), result) << button;
  }
}

}  // namespace
