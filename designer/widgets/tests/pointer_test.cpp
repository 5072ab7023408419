// The pointer gauge: placeholder, guide cross and the needle turned about its
// pivot, the setters' float rules, the look snapshot, the editor and register
// link with their history entries, and its page.
#include <QImage>

#include "document/propctrledit.h"
#include "document/propctrllink.h"
#include "gaugefixture.h"
#include "grab.h"
#include "uilib/syscolors.h"
#include "widgets/drawpointer.h"
#include "widgets/drawpointerprop.h"
#include "widgets/sudodrawpointerrd.h"

namespace {

constexpr QRgb kNeedle = 0xFFFF0000;

// Each test starts with a U16 register holding 0 in the range 0 to 100 and a red needle picture
// saved in the test's directory. With the register at its minimum the needle stands at MinAngle,
// which the drawing tests count on.
class Pointer : public GaugeTest {
 protected:
  void SetUp() override {
    GaugeTest::SetUp();
    m_reg = AddReg([](IProjReg* r) { return r->SetTypeU16(0, 0, 100); });
    m_needle = m_dir.filePath(QStringLiteral("testneedle.png"));
    // The picture has the size that SetLook gives the needle, so it needs no scaling. The fill is
    // needed because QImage's constructor leaves the pixels uninitialised.
    QImage needle(6, 50, QImage::Format_ARGB32);
    needle.fill(kNeedle);
    ASSERT_TRUE(needle.save(m_needle));
  }
  // The example's needle as the editor would give it.
  void SetLook(CDrawPointer& p) {
    // The location is the pivot measured from the widget's corner; the rotation point is the same
    // pivot inside the picture. For a widget at (100, 100) the pivot is (110, 120), and the
    // unturned picture starts at (110 - 3, 120 - 40) = (107, 80).
    p.SetPointerLocation(10, 20);
    p.SetPointerRotation(3, 40);
    p.SetPointerSize(6, 50);
    p.SetMinAngle(90);
    ASSERT_TRUE(p.SetPointerImage(m_needle));
  }
  int m_reg = -1;
  QString m_needle;
};

TEST_F(Pointer, WithoutARegisterOnlyThePlaceholderShows) {
  CDrawPointer p(100, 100);
  p.SetSize(80, 80);
  SetLook(p);
  // Comparing whole surfaces also shows that neither needle nor cross is drawn, although the look
  // is complete.
  EXPECT_EQ(Draw(p), Placeholder(p, kStrPointerHint));
}

TEST_F(Pointer, WithoutAnImageOnlyTheDottedGreyCrossShows) {
  CDrawPointer p(100, 100);
  p.SetSize(80, 60);
  p.SetReg(m_reg);
  const QImage drawn = Draw(p);
  const QRgb grey = GetSysColorArgb(COLOR_GRAYTEXT);
  int dots = 0;
  // Scanning the whole surface catches stray pixels outside the widget too. The 80 by 60 rectangle
  // at (100, 100) has its centre at (140, 130), hence the column and row allowed below.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const QRgb c = drawn.pixel(x, y);
      if (c == kBack) continue;
      EXPECT_EQ(c, grey) << x << "," << y;
      EXPECT_TRUE(y == 130 || x == 140) << x << "," << y;
      ++dots;
    }
  }
  // Dotted: about every other pixel of the two lines.
  EXPECT_GT(dots, 40);
  // Solid lines across the rectangle would come to 80 + 60 - 1 = 139 pixels, above this bound;
  // dotted ones come to about 70.
  EXPECT_LT(dots, 120);
}

TEST_F(Pointer, TheNeedleTurnsByMinAngleAboutThePivot) {
  CDrawPointer p(100, 100);
  p.SetSize(80, 80);
  p.SetReg(m_reg);
  SetLook(p);
  // Unturned it fills (107, 80)-(113, 130); turned 90 degrees clockwise about
  // (110, 120) it lies across (100, 117)-(150, 123).
  const QImage drawn = Draw(p);
  // This is one pixel inside the turned outline on each side, so edges that turning may round or
  // blend are not judged.
  EXPECT_TRUE(Filled(drawn, RECT{101, 118, 149, 122}, kNeedle));
  // The first three points lie where the unturned needle would be, the last two just past the ends
  // of the turned one.
  for (const QPoint at : {QPoint(110, 85), QPoint(110, 110), QPoint(108, 128), QPoint(99, 120), QPoint(151, 120)})
    EXPECT_NE(drawn.pixel(at), kNeedle) << at.x() << "," << at.y();
  p.SetMinAngle(0);
  EXPECT_TRUE(Filled(Draw(p), RECT{107, 80, 113, 130}, kNeedle));
}

TEST_F(Pointer, SetterRules) {
  CDrawPointer p(0, 0);
  // A negative step loses its sign and is then raised to at least 0.5: -0.2 becomes 0.2 and then
  // 0.5, while -3 becomes 3.
  const struct {
    float in, step;
  } steps[] = {{-0.2f, 0.5f}, {-3.0f, 3.0f}, {0.4999999f, 0.5f}, {12.5f, 12.5f}};
  for (const auto& s : steps) {
    p.SetStep(s.in);
    EXPECT_FLOAT_EQ(p.GetStep(), s.step) << s.in;
  }
  p.SetMinAngle(400);
  EXPECT_FLOAT_EQ(p.GetMinAngle(), 360.0f);
  p.SetMaxAngle(-1);
  EXPECT_FLOAT_EQ(p.GetMaxAngle(), 0.0f);
  // A width outside 1 to 2048 makes the call change nothing, so the valid height of 10 is dropped
  // with it.
  p.SetPointerSize(0, 10);
  p.SetPointerSize(2049, 10);
  EXPECT_EQ(p.GetPointerWidth(), 0);
  EXPECT_EQ(p.GetPointerHeight(), 0);
  p.SetPointerSize(2048, 2048);
  EXPECT_EQ(p.GetPointerWidth(), 2048);
  EXPECT_EQ(p.GetPointerHeight(), 2048);
  ASSERT_TRUE(p.SetPointerImage(m_needle));
  EXPECT_TRUE(p.SetPointerImage(QString()));  // ignored: the needle stays
  ASSERT_TRUE(p.GetPointerImage());
  const QString held = p.GetPointerImage()->GetFilePath();
  // A file that cannot be loaded is reported as a failure, and the needle held before stays.
  EXPECT_FALSE(p.SetPointerImage(m_dir.filePath(QStringLiteral("missing.png"))));
  EXPECT_EQ(p.GetPointerImage()->GetFilePath(), held);
}

TEST_F(Pointer, SnapshotsCompareFloatsWithinAMillionth) {
  CDrawPointer p(0, 0);
  sudo::PointerParams a = sudo::PointerParams::Take(p), b = a;
  // A new pointer's step is 10, where neighbouring floats lie about 0.00000095 apart. The sum
  // therefore lands on the next float up, which is still within a millionth.
  b.step += 0.0000005f;
  EXPECT_TRUE(a.Equals(b));
  b.step = a.step + 0.001f;
  EXPECT_FALSE(a.Equals(b));
  b = a;
  b.height = 1;
  EXPECT_FALSE(a.Equals(b));
  b = a;
  b.image = m_needle;
  EXPECT_FALSE(a.Equals(b));
  // The same file spelled with an extra "/./" counts as equal, so the raw path text does not
  // decide.
  a.image = m_dir.path() + QStringLiteral("/./testneedle.png");
  EXPECT_TRUE(a.Equals(b));
}

TEST_F(Pointer, AStoredStepStaysUntilASetterRunsAndEveryFieldReloads) {
  CVelXmlDoc doc;
  ASSERT_EQ(doc.LoadFromString("<Item Type=\"Pointer\"><Step>0.1</Step><MinAngle>-5</MinAngle></Item>"), S_OK);
  CDrawPointer loaded(0, 0);
  loaded.Load(doc.Root());
  // Load keeps the stored values as they are; SetStep would turn 0.1 into 0.5 and SetMinAngle
  // would turn -5 into 0.
  EXPECT_FLOAT_EQ(loaded.GetStep(), 0.1f);
  EXPECT_FLOAT_EQ(loaded.GetMinAngle(), -5.0f);

  CDrawPointer p(5, 6);
  p.SetSize(80, 90);
  p.SetReg(m_reg);
  SetLook(p);
  p.SetStep(7.5f);
  p.SetMaxAngle(270);
  CVelXmlDoc out;
  ASSERT_EQ(out.LoadFromString("<Item Type=\"Pointer\"/>"), S_OK);
  CVelXmlNode item = out.Root();
  p.Save(item);
  CDrawPointer back(0, 0);
  back.Load(out.Root());
  EXPECT_TRUE(sudo::PointerParams::Take(back).Equals(sudo::PointerParams::Take(p)));
  EXPECT_EQ(back.GetRegAddress(), m_reg);
  EXPECT_EQ(back.GetRect().bottom, 96);
}

class PointerPage : public Pointer {
 protected:
  void SetUp() override {
    Pointer::SetUp();
    m_obj = Place(new CDrawPointer(10, 20));
    ASSERT_TRUE(m_obj);
    // Calling a setter directly records nothing, so the tests begin with an empty history.
    m_obj->SetSize(80, 80);
    m_page = std::make_unique<CDrawPointerProp>();
    m_page->resize(320, 320);
    m_page->show();
    m_page->Attach(m_obj, DRAWOBJ_CHANGED_ALL);
  }
  void TearDown() override {
    // The page goes first because it is still attached to a widget of the project that the base
    // fixture looks after.
    m_page.reset();
    Pointer::TearDown();
  }
  void Click(int id, const QString& link = QStringLiteral("Link")) {
    emit m_page->findChild<CPropCtrlLink*>(QString::number(id))->linkActivated(link);
  }
  CDrawPointer* m_obj = nullptr;
  std::unique_ptr<CDrawPointerProp> m_page;
};

TEST_F(PointerPage, TheEditorRecordsOneEntryOnlyWhenTheLookChanged) {
  int opened = 0;
  // The callback takes the place of the modal editor: it may change the widget as a user would,
  // and its return value says how the editor was closed.
  m_shell.pointerDialog = [&](CDrawObj* obj) {
    ++opened;
    EXPECT_EQ(obj, m_obj);
    return IDCANCEL;
  };
  Click(2501);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(History().can_undo());
  m_shell.pointerDialog = [&](CDrawObj*) {
    SetLook(*m_obj);
    m_obj->SetStep(5);
    return IDOK;
  };
  Click(2501);
  EXPECT_EQ(m_page->findChild<CPropCtrlEdit*>(QStringLiteral("2503"))->text(), QStringLiteral("90"));
  m_obj->Activate(TRUE);  // the same values again: no entry
  m_shell.pointerDialog = [&](CDrawObj*) {
    m_obj->SetMaxAngle(200);
    return IDOK;
  };
  m_obj->Activate(TRUE);
  EXPECT_FLOAT_EQ(m_obj->GetMaxAngle(), 200.0f);
  // One entry holds the first look with step 5, the other the maximum angle of 200. The unchanged
  // second run and the cancelled one left none.
  EXPECT_EQ(UndoAll(), 2);
  EXPECT_FLOAT_EQ(m_obj->GetMaxAngle(), 180.0f);
  EXPECT_FLOAT_EQ(m_obj->GetStep(), 10.0f);
  EXPECT_FLOAT_EQ(m_obj->GetMinAngle(), 0.0f);
  EXPECT_EQ(m_obj->GetPointerLocation().x, -1);
  EXPECT_FALSE(m_obj->GetPointerImage());  // undone back to no needle
  // With both entries undone, one redo brings back the older one, which set the needle and its
  // size.
  History().redo();
  EXPECT_TRUE(m_obj->GetPointerImage());
  EXPECT_EQ(m_obj->GetPointerWidth(), 6);
}

TEST_F(PointerPage, TheRegisterLinkRecordsAChangedBindingOnly) {
  Click(2500, QStringLiteral("Clear"));  // nothing bound
  EXPECT_FALSE(History().can_undo());
  m_shell.regAddress = m_reg;
  Click(2500);
  EXPECT_EQ(m_obj->GetRegAddress(), m_reg);
  EXPECT_TRUE(m_page->findChild<CPropCtrlLink*>(QStringLiteral("2500"))->GetMarkup().contains(QStringLiteral("Clear")));
  Click(2500, QStringLiteral("Clear"));
  EXPECT_EQ(m_obj->GetRegAddress(), -1);
  // The two entries are the binding and its clearing; the first "Clear" had nothing to remove.
  EXPECT_EQ(UndoAll(), 2);
  EXPECT_EQ(m_obj->GetRegAddress(), -1);
  History().redo();
  EXPECT_EQ(m_obj->GetRegAddress(), m_reg);
}

TEST_F(PointerPage, AnglesShowReadOnly) {
  m_obj->SetStep(2.5f);
  // The setter was called directly, so the page is told by hand which property to show again.
  m_page->UpdateFromObject(m_obj, POINTER_CHANGED_STEP);
  auto* step = m_page->findChild<CPropCtrlEdit*>(QStringLiteral("2502"));
  EXPECT_EQ(step->text(), QStringLiteral("2.5"));
  EXPECT_FALSE(step->isEnabled());
  EXPECT_EQ(m_page->findChild<CPropCtrlEdit*>(QStringLiteral("2504"))->text(), QStringLiteral("180"));
  EXPECT_TRUE(WriteGrab(*m_page, QStringLiteral("widgets_pointer_page")));
}

}  // namespace
