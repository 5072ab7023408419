/*
 * Checks how the crop dialog turns a picture and a widget, or a bare size, into a crop rectangle.
 * The start joins the picture's crop origin to the given size; the crop window inside the dialog
 * then changes it by mouse or key, and GetRect reads it back after accept. The last test goes
 * through RunImageCropDialog, which writes the caller's rectangle on OK and leaves it alone on
 * cancel.
 */
#include <QPushButton>
#include <QTest>

#include "editorfixture.h"
#include "grab.h"
#include "platform/strformat.h"
#include "platform/strtable.h"
#include "shelleditors/dlgimagecrop.h"
#include "shelleditors/editordialogs.h"
#include "shelleditors/myimagecropwnd.h"
#include "standinkinds.h"
#include "testpicture.h"
#include "uilib/syscolors.h"

namespace {

class ImageCropTest : public EditorTest {
 protected:
  static QPushButton* Ok(QWidget& dlg) { return dlg.findChild<QPushButton*>(QStringLiteral("IDOK")); }

  // A static image widget of 50 x 40 at (100, 100).
  static std::unique_ptr<CStandInObj> Widget(bool locked) {
    auto widget = std::make_unique<CStandInObj>(8, 100, 100);
    widget->SetRect(RECT{100, 100, 150, 140});
    widget->SetLocked(locked ? TRUE : FALSE);
    return widget;
  }
};

TEST_F(ImageCropTest, OpensAtTheCropOriginInTheWidgetSize) {
  CTestPicture picture(200, 100, POINT{10, 20});
  auto widget = Widget(false);
  CDlgImageCrop dlg(&picture, *widget);
  // The widget gives its size but not its position: 10 + 50 = 60 and 20 + 40 = 60, with no trace
  // of the widget's (100, 100).
  EXPECT_EQ(dlg.GetRect(), (RECT{10, 20, 60, 60}));
  CMyImageCropWnd* wnd = dlg.GetCropWnd();
  EXPECT_EQ(wnd->objectName(), QStringLiteral("5130"));
  EXPECT_EQ(wnd->GetTrackerRect(), (RECT{10, 20, 60, 60}));
  EXPECT_TRUE(Ok(dlg)->isEnabled());
  ASSERT_TRUE(WriteGrab(dlg, QStringLiteral("dlgimagecrop")));
  // The header names the tracker; the picture lies at the image area.
  const QImage shot = wnd->viewport()->grab().toImage();
  const RECT& area = wnd->GetImageRect();
  // In the 200 x 100 picture the bottom-right quarter starts at (100, 50), so (150, 80) must show
  // its yellow.
  EXPECT_EQ(shot.pixelColor(area.left + 150, area.top + 80), QColor(255, 255, 0));
  EXPECT_EQ(shot.pixelColor(area.left - 1, area.top + 50), GetSysColor(COLOR_GRAYTEXT));  // dotted frame
  EXPECT_EQ(FormatV(LoadStr(kStrCropHeader), 10, 20, 50, 40), QStringLiteral("X = 10，Y = 20，宽度 = 50，高度 = 40"));
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.GetRect(), (RECT{10, 20, 60, 60}));
}

TEST_F(ImageCropTest, ALockedWidgetMovesButDoesNotResize) {
  CTestPicture picture(200, 100);
  auto widget = Widget(true);
  CDlgImageCrop dlg(&picture, *widget);
  dlg.show();
  CMyImageCropWnd* wnd = dlg.GetCropWnd();
  EXPECT_FALSE(wnd->CanResize());
  const RECT& area = wnd->GetImageRect();
  // (52, 42) lies just outside the tracker's corner at (50, 40), on the resize handle, so this
  // drag must change nothing. The second drag starts inside the tracker and shifts it by (30, 20).
  QTest::mousePress(wnd->viewport(), Qt::LeftButton, {}, QPoint(area.left + 52, area.top + 42));
  QTest::mouseMove(wnd->viewport(), QPoint(area.left + 80, area.top + 70));
  QTest::mouseRelease(wnd->viewport(), Qt::LeftButton, {}, QPoint(area.left + 80, area.top + 70));
  EXPECT_EQ(wnd->GetTrackerRect(), (RECT{0, 0, 50, 40}));
  QTest::mousePress(wnd->viewport(), Qt::LeftButton, {}, QPoint(area.left + 10, area.top + 10));
  QTest::mouseMove(wnd->viewport(), QPoint(area.left + 40, area.top + 30));
  QTest::mouseRelease(wnd->viewport(), Qt::LeftButton, {}, QPoint(area.left + 40, area.top + 30));
  EXPECT_EQ(wnd->GetTrackerRect(), (RECT{30, 20, 80, 60}));
  dlg.accept();
  EXPECT_EQ(dlg.GetRect(), (RECT{30, 20, 80, 60}));
}

TEST_F(ImageCropTest, WithoutAPictureOkIsDisabled) {
  CTestPicture huge(3000, 100);
  CTestPicture unreadable(-1, -1);
  auto widget = Widget(false);
  // The casts give the list one element type; without them the loop could not deduce it from
  // CTestPicture pointers and nullptr.
  for (IProjImage* image :
       {static_cast<IProjImage*>(&huge), static_cast<IProjImage*>(&unreadable), static_cast<IProjImage*>(nullptr)}) {
    CDlgImageCrop dlg(image, *widget);
    EXPECT_FALSE(dlg.GetCropWnd()->HasPicture());
    EXPECT_FALSE(Ok(dlg)->isEnabled());
    dlg.accept();  // as Enter would: nothing happens
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    if (!image) {
      EXPECT_TRUE(WriteGrab(dlg, QStringLiteral("dlgimagecrop_blank")));
    }
  }
  CTestPicture picture(200, 100);
  CDlgImageCrop empty(&picture, 0, 40, TRUE);  // an empty start rectangle shows nothing either
  EXPECT_FALSE(Ok(empty)->isEnabled());
}

TEST_F(ImageCropTest, AStartWhollyRightOfThePictureIsShiftedToItsEdge) {
  CTestPicture picture(200, 100, POINT{300, 10});
  // The start would span x = 300 to 350, past the width of 200. Its left side is brought to 200,
  // while the size of 50 x 40 and the top of 10 stay.
  CDlgImageCrop dlg(&picture, 50, 40, TRUE);
  EXPECT_EQ(dlg.GetCropWnd()->GetTrackerRect(), (RECT{200, 10, 250, 50}));
}

TEST_F(ImageCropTest, CancelLeavesTheCallersRectangle) {
  CTestPicture picture(200, 100, POINT{10, 20});
  auto widget = Widget(false);
  RECT rect{1, 2, 3, 4};
  // Must be queued before the call below, which does not return until the dialog closes; the timer
  // fires inside the dialog's own event loop.
  WhenModal([](QWidget& dlg) { dlg.findChild<QPushButton*>(QStringLiteral("IDCANCEL"))->click(); });
  EXPECT_EQ(RunImageCropDialog(&picture, *widget, rect), IDCANCEL);
  EXPECT_EQ(rect, (RECT{1, 2, 3, 4}));
  WhenModal([](QWidget& dlg) {
    auto* wnd = dlg.findChild<CMyImageCropWnd*>(QStringLiteral("5130"));
    wnd->setFocus();
    QTest::keyClick(wnd, Qt::Key_Right);
    Ok(dlg)->click();
  });
  EXPECT_EQ(RunImageCropDialog(&picture, *widget, rect), IDOK);
  // One Right key moves the start {10, 20, 60, 60} by one pixel; the old values in rect have no
  // influence on it.
  EXPECT_EQ(rect, (RECT{11, 20, 61, 60}));
}

}  // namespace
