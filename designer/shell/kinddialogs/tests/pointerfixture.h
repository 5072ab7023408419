// The pointer editor's tests: the document's application data with the demo
// project open from a copy, the built widget kinds registered, and pointer
// gauges placed on its first page over a coloured page background, with needle
// pictures written into the test's folder.
#pragma once

#include <QApplication>
#include <QImage>
#include <QTest>

#include "docfixture.h"
#include "document/pagelist.h"
#include "document/pagemgr.h"
#include "document/pageobj.h"
#include "exampleproject.h"
#include "platform/msgbox.h"
#include "standinkinds.h"
#include "uilib/filedialogs.h"
#include "widgets/drawpointer.h"
#include "widgets/widgetkinds.h"

class PointerTest : public DocTest {
 protected:
  static constexpr QRgb kPageColour = 0xFF3060A0;
  static constexpr QRgb kNeedleColour = 0xFFFF0000;

  void SetUp() override {
    DocTest::SetUp();
    RegisterStandInKinds();
    RegisterWidgetKinds();
    ASSERT_TRUE(Project().OpenPath(CopyExample(m_dir.path())));
    m_page = Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->GetAt(0);
    ASSERT_TRUE(m_page);
    m_page->SetBackgroundColor(kPageColour);
  }

  void TearDown() override {
    SetFileDialogPresenter({});
    DocTest::TearDown();
  }

  // A pointer gauge of `width` x `height` at (200, 150) on the first page
  // (which owns it).
  CDrawPointer* Place(int width, int height) {
    auto* pointer = new CDrawPointer(200, 150);
    pointer->SetRect(RECT{200, 150, 200 + width, 150 + height});
    return m_page->AddObj(pointer) ? pointer : nullptr;
  }
  // A pointer of 100 x 60 with a 40 x 8 needle whose pivot lies 4 pixels into it.
  CDrawPointer* PlaceWithNeedle() {
    CDrawPointer* pointer = Place(100, 60);
    if (!pointer) return nullptr;
    pointer->SetPointerImage(Needle(40, 8));
    pointer->SetPointerSize(40, 8);
    pointer->SetPointerRotation(4, 4);
    pointer->SetPointerLocation(50, 30);
    return pointer;
  }

  // A red needle picture with a dark tip, written as PNG; its path.
  QString Needle(int width, int height, const QString& name = QString()) {
    const QString path =
        m_dir.filePath(name.isEmpty() ? QStringLiteral("needle%1x%2.png").arg(width).arg(height) : name);
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(kNeedleColour);
    for (int y = 0; y < height; ++y) picture.setPixel(width - 1, y, 0xFF200000);
    EXPECT_TRUE(picture.save(path, "PNG"));
    return path;
  }

  // File dialogs answer with `path`.
  static void AnswerFileDialog(const QString& path) {
    SetFileDialogPresenter([path](const CFileDialogRequest&) { return QStringList{path}; });
  }

  // Shows the window and makes it the active one, so that focus moves.
  static void Activate(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  CPageObj* m_page = nullptr;
};
