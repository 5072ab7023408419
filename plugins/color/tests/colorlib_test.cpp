/*
 * Checks the colour library at three levels. The factory test loads the built plug-in with dlopen,
 * the ChooseColor tests pass lambdas as choosers so that conversion and result codes are checked
 * without a window, and the ChooseColorDialog tests run the real QColorDialog. That dialog blocks
 * inside ChooseColor, so its answer is arranged before the call and given from its own event loop.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <QApplication>
#include <QColorDialog>
#include <QTimer>

#include "colorlib.h"
#include "grab.h"
#include "modalgrab.h"
#include "modelcore/graphics/pixelformat.h"
#include "qstringprint.h"
#include "testapp.h"

namespace {

PFN_CreateColorLibObject Factory() {
  // The handle is not closed, because the returned function and the objects it makes need the
  // library to stay loaded.
  void* lib = dlopen(PROJ_BIN_DIR "/color.so", RTLD_NOW);
  EXPECT_NE(lib, nullptr) << dlerror();
  return lib ? reinterpret_cast<PFN_CreateColorLibObject>(dlsym(lib, "CreateColorLibObject")) : nullptr;
}

TEST(CreateColorLibObject, ServesRgb565Only) {
  const PFN_CreateColorLibObject create = Factory();
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create(PixelFormat16bppRGB565, nullptr), E_INVALIDARG);

  // Starting from a non-null value shows that a refused format still clears the output pointer.
  IProjColorLib* lib = reinterpret_cast<IProjColorLib*>(0x1);
  EXPECT_EQ(create(PixelFormat32bppARGB, &lib), E_NOTIMPL);
  EXPECT_EQ(lib, nullptr);

  ASSERT_EQ(create(PixelFormat16bppRGB565, &lib), S_OK);
  // Compared as a number, so that a change to the constant itself would fail here too.
  EXPECT_EQ(lib->GetPixelFormat(), 0x21006);
  // A count of 0 shows that the caller held the one reference to the new object.
  EXPECT_EQ(lib->Release(), 0);
}

TEST(ChooseColor, ConvertsBetweenArgbAndColorRef) {
  COLORREF seen = 0;
  CVelObjPtr<IProjColorLib> lib =
      CVelObjPtr<IProjColorLib>::Adopt(new CColorLib([&](COLORREF initial, COLORREF& chosen) {
        seen = initial;
        // Read as COLORREF this is red AA, green BB, blue CC, hence 0xFFAABBCC below: the alpha
        // becomes FF and the caller's 80 is not kept.
        chosen = 0x00CCBBAA;
        return ColorChoice::Chosen;
      }));
  ULONG colour = 0x80123456;
  EXPECT_EQ(lib->ChooseColor(nullptr, &colour), 0);
  EXPECT_EQ(seen, 0x00563412u);  // red in the low byte, alpha dropped
  EXPECT_EQ(colour, 0xFFAABBCCu);
}

TEST(ChooseColor, CancelAndFailureKeepTheColour) {
  struct Case {
    ColorChoice choice;
    HRESULT result;
  } cases[] = {{ColorChoice::Cancelled, 1}, {ColorChoice::Failed, E_FAIL}};
  for (const Case& c : cases) {
    CVelObjPtr<IProjColorLib> lib = CVelObjPtr<IProjColorLib>::Adopt(new CColorLib([&](COLORREF, COLORREF& chosen) {
      // The chooser writes white although it reports no choice, which proves that the output is
      // ignored unless the result is Chosen.
      chosen = 0x00FFFFFF;
      return c.choice;
    }));
    ULONG colour = 0x80123456;
    EXPECT_EQ(lib->ChooseColor(nullptr, &colour), c.result);
    EXPECT_EQ(colour, 0x80123456u);
  }
}

TEST(ChooseColor, NullColourIsRefusedWithoutADialog) {
  bool called = false;
  CVelObjPtr<IProjColorLib> lib = CVelObjPtr<IProjColorLib>::Adopt(new CColorLib([&](COLORREF, COLORREF&) {
    called = true;
    return ColorChoice::Chosen;
  }));
  EXPECT_EQ(lib->ChooseColor(nullptr, nullptr), E_INVALIDARG);
  EXPECT_FALSE(called);
}

// The real dialog, answered from inside its own event loop.
int RunDialog(ULONG& colour, bool accept, QColor pick, QColor& shown) {
  TestApp();
  // Queued before ChooseColor, since that call returns only after the dialog has closed. The
  // captured references stay valid because the timer fires while this function is still waiting.
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    shown = dlg->currentColor();
    EXPECT_FALSE(dlg->testOption(QColorDialog::ShowAlphaChannel));
    if (accept) {
      dlg->setCurrentColor(pick);
      dlg->accept();
    } else {
      dlg->reject();
    }
  });
  CVelObjPtr<IProjColorLib> lib = CVelObjPtr<IProjColorLib>::Adopt(new CColorLib());
  return lib->ChooseColor(nullptr, &colour);
}

TEST(ChooseColorDialog, StartsOnTheCallersRgbAndReturnsTheChoiceOpaque) {
  ULONG colour = 0x80123456;
  QColor shown;
  EXPECT_EQ(RunDialog(colour, true, QColor(0x12, 0x34, 0x56), shown), 0);
  EXPECT_EQ(shown, QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(colour, 0xFF123456u);

  // The first round picks the colour it started from, so only the alpha changes. This one starts
  // from black and picks three different channel values, so swapped channels would show.
  colour = 0x00000000;
  EXPECT_EQ(RunDialog(colour, true, QColor(0xFE, 0x01, 0x80), shown), 0);
  EXPECT_EQ(colour, 0xFFFE0180u);
}

TEST(ChooseColorDialog, CancelReturnsOneAndKeepsTheColour) {
  ULONG colour = 0x80123456;
  QColor shown;
  EXPECT_EQ(RunDialog(colour, false, {}, shown), 1);
  EXPECT_EQ(colour, 0x80123456u);
}

// A picture of the chooser as the plug-in opens it, for a person to look at:
// the swatch of the current colour shows the caller's colour.
TEST(ChooseColorDialog, Grab) {
  TestApp();
  QImage shot;
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
    if (!dlg) return;
    shot = GrabPicture(*dlg, QStringLiteral("color_dialog"));
    dlg->reject();
  });
  ULONG colour = 0xFF3366CC;
  CVelObjPtr<IProjColorLib> lib = CVelObjPtr<IProjColorLib>::Adopt(new CColorLib());
  EXPECT_EQ(lib->ChooseColor(nullptr, &colour), 1);
  ASSERT_FALSE(shot.isNull());
  // Counts exact matches over the whole picture; more than 3200 are needed, so a few stray pixels
  // of that colour cannot pass for the swatch.
  int swatch = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) swatch += shot.pixel(x, y) == 0xFF3366CCu;
  EXPECT_GT(swatch, 40 * 80);  // the swatch is larger than 40 x 80
}

// Qt's own texts of the chooser are Chinese, as beside the system's texts.
TEST(ChooseColorDialog, ButtonsAreChinese) {
  TestApp();
  ULONG colour = 0xFF3366CC;
  CVelObjPtr<IProjColorLib> lib = CVelObjPtr<IProjColorLib>::Adopt(new CColorLib());
  // Starts at a value other than the expected 1, so the last check also proves that ChooseColor
  // ran and returned.
  int result = -1;
  const QStringList buttons =
      GrabAndRejectModal([&] { result = lib->ChooseColor(nullptr, &colour); }, QStringLiteral("qt_zh_color_dialog"));
  EXPECT_EQ(buttons, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
  EXPECT_EQ(result, 1);
}

}  // namespace
