/*
 * Tests the solid-text dialog by finding its controls by object name, operating them and comparing
 * the values the dialog gives back. The font and colour choosers are passed in as functions, so a
 * test decides what they answer without opening a real one. The EditProperties tests run the modal
 * dialog and answer it from a timer queued beforehand. Widgets need a QApplication, so TestApp is
 * called before a dialog is built.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "grab.h"
#include "solidtext.h"
#include "solidtextdlg.h"
#include "testapp.h"

namespace {

// EXPECT records a missing control by name but does not stop the test, and the null pointer is
// still returned.
template <class W>
W* Find(QWidget& dlg, const QString& name) {
  W* w = dlg.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name.toStdString();
  return w;
}

// Acts as a chooser that was cancelled: it returns false and leaves the font as it was.
WuxFontChooser NoFont() {
  return [](QWidget*, CWuxGdipLogFont&) { return false; };
}
TextColorChooser NoColor() {
  return [](QWidget*, QColor, QColor&) { return false; };
}

TEST(SolidTextDlg, ShowsTheEffectsValues) {
  TestApp();
  CSolidTextDlg dlg(nullptr, CWuxGdipLogFont("DejaVu Sans", 21.7f, 0), 0x80123456, 12, TRUE, FALSE, NoFont(),
                    NoColor());
  EXPECT_EQ(dlg.windowTitle(), "普通文本");
  // The caption drops the fraction of the size, so 21.7 shows as 21 and not 22.
  EXPECT_EQ(Find<QPushButton>(dlg, "16000")->text(), "DejaVu Sans (21)");
  // The alpha byte 0x80 plays no part in the button's face.
  EXPECT_EQ(Find<QPushButton>(dlg, "16001")->palette().color(QPalette::Button), QColor(0x12, 0x34, 0x56));
  auto* combo = Find<QComboBox>(dlg, "16002");
  ASSERT_EQ(combo->count(), 9);
  const char* names[] = {"左上", "中上", "右上", "左中", "中间", "右中", "左下", "中下", "右下"};
  // Each value is a vertical bit (8, 16 or 32 from top to bottom) plus a horizontal bit (1, 2 or 4
  // from left to right). The list runs row by row, so index 5 is 16 + 4 = 20, middle right.
  const UINT values[] = {9, 10, 12, 17, 18, 20, 33, 34, 36};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(combo->itemText(i), QString::fromUtf8(names[i]));
    EXPECT_EQ(combo->itemData(i).toUInt(), values[i]);
  }
  EXPECT_EQ(combo->currentData().toUInt(), 12u);
  // The constructor's TRUE, FALSE are vertical and right-to-left: 16003 shows the first and 16004
  // the second.
  EXPECT_TRUE(Find<QCheckBox>(dlg, "16003")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(dlg, "16004")->isChecked());
}

TEST(SolidTextDlg, OkTakesTheControlsAndTheChosenFontAndColour) {
  TestApp();
  CSolidTextDlg dlg(
      nullptr, CWuxGdipLogFont(), 0xFF000000, 18, FALSE, FALSE,
      [](QWidget*, CWuxGdipLogFont& f) {
        f = CWuxGdipLogFont("DejaVu Serif", 30, WuxFontStyleBold);
        return true;
      },
      [](QWidget*, QColor initial, QColor& chosen) {
        EXPECT_EQ(initial, QColor(0, 0, 0));
        // The alpha of 0x40 must not reach the face or the dialog's result.
        chosen = QColor(0x11, 0x22, 0x33, 0x40);
        return true;
      });
  QTest::mouseClick(Find<QPushButton>(dlg, "16000"), Qt::LeftButton);
  EXPECT_EQ(Find<QPushButton>(dlg, "16000")->text(), "DejaVu Serif (30)");
  QTest::mouseClick(Find<QPushButton>(dlg, "16001"), Qt::LeftButton);
  EXPECT_EQ(Find<QPushButton>(dlg, "16001")->palette().color(QPalette::Button), QColor(0x11, 0x22, 0x33));
  // Index 6 is the bottom left entry, 32 + 1, which Align() gives as 33 below.
  Find<QComboBox>(dlg, "16002")->setCurrentIndex(6);
  Find<QCheckBox>(dlg, "16004")->setChecked(true);
  QTest::mouseClick(Find<QPushButton>(dlg, "IDOK"), Qt::LeftButton);

  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.Font(), CWuxGdipLogFont("DejaVu Serif", 30, WuxFontStyleBold));
  EXPECT_EQ(dlg.Color(), 0xFF112233u);  // always opaque
  EXPECT_EQ(dlg.Align(), 33u);
  EXPECT_FALSE(dlg.Vertical());
  EXPECT_TRUE(dlg.RightToLeft());
}

TEST(SolidTextDlg, ChoosersCancelledChangeNothing) {
  TestApp();
  CSolidTextDlg dlg(nullptr, CWuxGdipLogFont("Sans", 12, 0), 0xFF445566, 18, FALSE, FALSE, NoFont(), NoColor());
  QTest::mouseClick(Find<QPushButton>(dlg, "16000"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>(dlg, "16001"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>(dlg, "IDOK"), Qt::LeftButton);
  EXPECT_EQ(dlg.Font(), CWuxGdipLogFont("Sans", 12, 0));
  EXPECT_EQ(dlg.Color(), 0xFF445566u);
}

TEST(SolidTextDlg, AnAlignmentOutsideTheListSelectsNothingAndOkGivesCentre) {
  TestApp();
  // 3 is left and centre together with no vertical bit, so it equals none of the nine values. The
  // combo then has no current entry, and OK has to give 18 instead of passing the 3 on.
  CSolidTextDlg dlg(nullptr, CWuxGdipLogFont(), 0xFF000000, 3, FALSE, FALSE, NoFont(), NoColor());
  EXPECT_EQ(Find<QComboBox>(dlg, "16002")->currentIndex(), -1);
  QTest::mouseClick(Find<QPushButton>(dlg, "IDOK"), Qt::LeftButton);
  EXPECT_EQ(dlg.Align(), 18u);
}

// EditProperties runs the real dialog; the test answers it from its event loop.
int EditAndAnswer(IProjTextEffect* e, const std::function<void(QDialog&)>& answer) {
  TestApp();
  // Queued before EditProperties is called, because that call does not return until the dialog
  // closes. The timer fires inside the dialog's event loop, and the captured references are still
  // valid then, since this function is waiting below.
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    answer(*dlg);
  });
  return e->EditProperties(nullptr);
}

TEST(SolidTextEditProperties, OkChangesTheEffectAndTheFontOfNewEffects) {
  CVelObjPtr<CTextLib> lib = CVelObjPtr<CTextLib>::Adopt(new CTextLib);
  CVelObjPtr<IProjTextEffect> e;
  ASSERT_EQ(lib->CreateEffect(".solid", &e), S_OK);
  // The font is set on this effect only. The font button is not touched, so finding this font in
  // the next new effect shows that OK passes on the dialog's font even if it was not changed
  // there.
  static_cast<CSolidText*>(e.get())->SetFont(CWuxGdipLogFont("DejaVu Serif", 40, 0));
  const int r = EditAndAnswer(e.get(), [](QDialog& dlg) {
    Find<QComboBox>(dlg, "16002")->setCurrentIndex(0);
    Find<QCheckBox>(dlg, "16003")->setChecked(true);
    QTest::mouseClick(Find<QPushButton>(dlg, "IDOK"), Qt::LeftButton);
  });
  // EditProperties returns 0 for OK; the cancel test below expects 1.
  EXPECT_EQ(r, 0);
  EXPECT_EQ(e->GetAlign(), 9u);
  EXPECT_TRUE(static_cast<CSolidText*>(e.get())->IsVertical());
  CVelObjPtr<IProjTextEffect> next;
  ASSERT_EQ(lib->CreateEffect(".solid", &next), S_OK);
  EXPECT_EQ(static_cast<CSolidText*>(next.get())->Font(), CWuxGdipLogFont("DejaVu Serif", 40, 0));
}

TEST(SolidTextEditProperties, CancelKeepsTheEffect) {
  CVelObjPtr<CTextLib> lib = CVelObjPtr<CTextLib>::Adopt(new CTextLib);
  CVelObjPtr<IProjTextEffect> e;
  ASSERT_EQ(lib->CreateEffect(".solid", &e), S_OK);
  const int r = EditAndAnswer(e.get(), [](QDialog& dlg) {
    // The entry is changed before cancelling, so the unchanged 18 below shows that the edit was
    // dropped.
    Find<QComboBox>(dlg, "16002")->setCurrentIndex(0);
    QTest::mouseClick(Find<QPushButton>(dlg, "IDCANCEL"), Qt::LeftButton);
  });
  EXPECT_EQ(r, 1);
  EXPECT_EQ(e->GetAlign(), 18u);
}

// A picture of the dialog, for a person to look at: the colour button's face
// in the text's colour, the font button and the alignment showing their texts.
TEST(SolidTextDlg, Grab) {
  TestApp();
  CSolidTextDlg dlg(nullptr, CWuxGdipLogFont("WenQuanYi Micro Hei", 16, 0), 0xFF2060A0, 18, TRUE, FALSE, NoFont(),
                    NoColor());
  const QImage shot = GrabPicture(dlg, QStringLiteral("solid_text_dialog"));
  ASSERT_FALSE(shot.isNull());
  // The style shades the face, lighter than the colour but of its hue.
  const QColor face = shot.pixel(GrabArea(dlg, *Find<QPushButton>(dlg, "16001")).center());
  EXPECT_NEAR(face.hue(), QColor(0x20, 0x60, 0xA0).hue(), 3) << face.name().toStdString();
  // A nearly grey face could have the right hue by chance, so a clear saturation is required as
  // well.
  EXPECT_GT(face.saturation(), 100) << face.name().toStdString();
  EXPECT_GT(Strokes(shot, GrabArea(dlg, *Find<QPushButton>(dlg, "16000"), 4)), 100);
  const QRect align = GrabArea(dlg, *Find<QComboBox>(dlg, "16002"), 4);
  // Leaves out the right end, two combo heights wide, where the drop-down arrow would add strokes
  // that are not text.
  EXPECT_GT(Strokes(shot, align.adjusted(0, 0, -2 * align.height(), 0)), 20);
}

}  // namespace
