// The text base: its apply-only setters, the undo record, loading and saving.
#include "widgets/drawtextbase.h"

#include "document/drawobjkinds.h"
#include "document/sudoscope.h"
#include "widgetfixture.h"
#include "widgets/drawkeyboardinput.h"
#include "widgets/drawkeyboardlimits.h"
#include "widgets/drawtextstc.h"
#include "widgets/sudotextbaserd.h"

namespace {

// A text kind with the active state, as the register text has it.
class CActiveText : public CDrawTextStc {
 public:
  // The flag makes the base class accept a second background image for the active state, which a
  // plain static text does not take.
  CActiveText() : CDrawTextStc(0, 0) { m_bActiveKind = TRUE; }
};

// Places a plain static text for each case and offers two helpers, one that watches the project's
// modified flag and one that records a change for undo.
class TextBase : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    m_obj = Place(new CDrawTextStc(10, 20));
    ASSERT_TRUE(m_obj);
    // Placing the object may itself mark the project, so the flag is cleared before the case
    // begins.
    Project().SetModified(FALSE);
  }
  // Runs `change` and says whether it marked a change.
  template <class F>
  bool Marks(F&& change) {
    // The flag is cleared first, so that the answer depends on this change alone.
    Project().SetModified(FALSE);
    change();
    return Project().IsModified();
  }
  // Records one change of `mask` as the property page does.
  template <class F>
  void Record(CDrawTextBase* obj, UINT mask, F&& change) {
    // The mask names the properties that the record must bring back; a change outside it would not
    // be covered by the undo.
    RecordChange<sudo::TextBaseRd>(obj, mask, std::forward<F>(change));
  }

  CDrawTextStc* m_obj = nullptr;
};

TEST_F(TextBase, SettersTakeWhatTheyAllowAndMarkOnlyChanges) {
  // The cases run in order on one object, and later ones build on earlier ones: "align same" needs
  // the 12 set before it, and the background colour is refused in mode 0 but taken once mode 1 is
  // set. Negative margins and gaps become 0 and still mark a change, because the starting values
  // are not 0. A refused value leaves both the property and the flag as they were.
  struct Case {
    const char* what;
    std::function<void(CDrawTextBase&)> set;
    std::function<int(const CDrawTextBase&)> get;
    int expected;
    bool marks;
  } cases[] = {
      {"align 17", [](CDrawTextBase& o) { o.SetAlign(17); }, [](auto& o) { return o.GetAlign(); }, 9, false},
      {"align 12", [](CDrawTextBase& o) { o.SetAlign(12); }, [](auto& o) { return o.GetAlign(); }, 12, true},
      {"align same", [](CDrawTextBase& o) { o.SetAlign(12); }, [](auto& o) { return o.GetAlign(); }, 12, false},
      {"margin -3", [](CDrawTextBase& o) { o.SetMarginH(-3); }, [](auto& o) { return o.GetMarginH(); }, 0, true},
      {"margin v -1", [](CDrawTextBase& o) { o.SetMarginV(-1); }, [](auto& o) { return o.GetMarginV(); }, 0, true},
      {"line gap", [](CDrawTextBase& o) { o.SetLineGap(5); }, [](auto& o) { return o.GetLineGap(); }, 5, true},
      {"char gap -9", [](CDrawTextBase& o) { o.SetCharGap(-9); }, [](auto& o) { return o.GetCharGap(); }, 0, true},
      {"colour 0", [](CDrawTextBase& o) { o.SetColor(0); }, [](auto& o) { return int(o.GetColor()); }, int(0xFF000000),
       false},
      {"bk colour in mode 0", [](CDrawTextBase& o) { o.SetBkColor(0xFF00FF00); },
       [](auto& o) { return int(o.GetBkColor()); }, int(0xFFFFFFFF), false},
      {"mode 3", [](CDrawTextBase& o) { o.SetBkMode(3); }, [](auto& o) { return o.GetBkMode(); }, 0, false},
      {"mode -1", [](CDrawTextBase& o) { o.SetBkMode(-1); }, [](auto& o) { return o.GetBkMode(); }, 0, false},
      {"mode 1", [](CDrawTextBase& o) { o.SetBkMode(1); }, [](auto& o) { return o.GetBkMode(); }, 1, true},
      {"bk colour in mode 1", [](CDrawTextBase& o) { o.SetBkColor(0xFF00FF00); },
       [](auto& o) { return int(o.GetBkColor()); }, int(0xFF00FF00), true},
      {"font", [](CDrawTextBase& o) { o.SetFont(2); }, [](auto& o) { return o.GetFont(); }, 2, true},
      {"crop without image", [](CDrawTextBase& o) { o.SetBkImageCrop(TRUE); },
       [](auto& o) { return int(o.GetBkImage() != nullptr); }, 0, false},
  };
  for (const Case& c : cases) {
    // The setter runs in this line, so the value must be read after it.
    EXPECT_EQ(Marks([&] { c.set(*m_obj); }), c.marks) << c.what;
    EXPECT_EQ(c.get(*m_obj), c.expected) << c.what;
  }
}

TEST_F(TextBase, ColoursBecomeTheLastColourAndNewTextsTakeIt) {
  m_obj->SetColor(0xFFFF0000);
  EXPECT_EQ(GetLastColor(), 0xFFFF0000u);
  // The tool function also takes a null pointer for the handle when the caller does not need it.
  std::unique_ptr<CDrawObj> next(CreateDrawObjForTool(DRAWTOOL_TEXT_STC, 0, 0, nullptr));
  ASSERT_TRUE(next);
  EXPECT_EQ(static_cast<CDrawTextStc*>(next.get())->GetColor(), 0xFFFF0000u);
  m_obj->SetColor(0);  // refused: the last colour stays
  EXPECT_EQ(GetLastColor(), 0xFFFF0000u);
}

TEST_F(TextBase, KindsStartWithTheirDefaults) {
  // Set before the objects are built, because each of them reads the last colour in its
  // constructor.
  SetLastColor(0xFF112233);
  const CDrawTextStc text(1, 2);
  const CDrawKeyboardInput input(3, 4);
  const CDrawKeyboardLimits limits(5, 6);
  EXPECT_EQ(text.GetBkMode(), 0);
  EXPECT_EQ(text.GetBkColor(), 0xFFFFFFFFu);
  EXPECT_EQ(input.GetBkMode(), 1);
  EXPECT_EQ(limits.GetBkColor(), 0xFF87CEEBu);
  // The shared defaults are checked through the base class: colour from the last colour, font -1,
  // alignment 9, no text and a rectangle of zero width. Only background and type differ by kind.
  for (const CDrawTextBase* obj : {static_cast<const CDrawTextBase*>(&text), static_cast<const CDrawTextBase*>(&input),
                                   static_cast<const CDrawTextBase*>(&limits)}) {
    EXPECT_EQ(obj->GetColor(), 0xFF112233u);
    EXPECT_EQ(obj->GetFont(), -1);
    EXPECT_EQ(obj->GetAlign(), 9);
    EXPECT_TRUE(obj->GetText().isEmpty());
    EXPECT_EQ(obj->GetRect().right, obj->GetRect().left);
  }
  EXPECT_EQ(input.GetType(), 2);
  EXPECT_EQ(limits.GetType(), 3);
  EXPECT_EQ(text.GetType(), 10);
}

TEST_F(TextBase, ImagesAreTakenReleasedAndAFailedFileChangesNothing) {
  // Mode 2 is the one that keeps an image; the loop below shows that modes 0 and 1 drop it.
  m_obj->SetBkMode(2);
  ASSERT_TRUE(m_obj->SetBkImage(ImagePath("logo.png")));
  ASSERT_TRUE(m_obj->GetBkImage());
  IProjImage* held = m_obj->GetBkImage();
  const QString path = held->GetFilePath();
  // The inner check is that the load is refused, the outer one that the refusal does not mark the
  // project as changed.
  EXPECT_FALSE(Marks([&] { EXPECT_FALSE(m_obj->SetBkImage(m_dir.filePath(QStringLiteral("nosuch.png")))); }));
  // The very same image object must still be there, not a reloaded copy of it.
  EXPECT_EQ(m_obj->GetBkImage(), held);
  EXPECT_EQ(held->GetFilePath(), path);
  m_obj->SetBkImageCrop(TRUE);
  m_obj->SetBkImageCropPos(3, 4);
  // The crop position goes into the image object itself, so it shows through the pointer taken
  // earlier.
  EXPECT_EQ(held->GetCropOrigin().x, 3);
  for (const int mode : {0, 1}) {
    // The previous round left another mode and no image, so each round sets up both again.
    m_obj->SetBkMode(2);
    m_obj->SetBkImage(ImagePath("logo.png"));
    m_obj->SetBkMode(mode);
    EXPECT_FALSE(m_obj->GetBkImage()) << mode;
  }
  m_obj->SetBkMode(2);
  ASSERT_TRUE(m_obj->SetBkImage(ImagePath("logo.png")));
  EXPECT_TRUE(m_obj->SetBkImage(QString()));  // empty releases
  EXPECT_FALSE(m_obj->GetBkImage());
}

TEST_F(TextBase, UndoOfImageToColourBringsBothImagesAndCropsBack) {
  // Only a kind with the active state can hold both images, which this case needs.
  auto* obj = Place(new CActiveText);
  obj->SetSize(60, 30);
  obj->SetBkMode(2);
  ASSERT_TRUE(obj->SetBkImage(ImagePath("logo.png")));
  ASSERT_TRUE(obj->SetBkImageActive(ImagePath("button.png")));
  obj->SetBkImageCrop(TRUE);
  obj->SetBkImageCropPos(5, 6);
  // The paths are kept instead of the image pointers, because the change to mode 1 releases both
  // images.
  const QString normal = obj->GetBkImage()->GetFilePath(), active = obj->GetBkImageActive()->GetFilePath();
  // The mask names only the mode, yet the mode change also drops the images. The record therefore
  // has to carry both of them and their crop along with the mode.
  Record(obj, TEXT_CHANGED_BKMODE, [&] { obj->SetBkMode(1); });
  EXPECT_FALSE(obj->GetBkImage());
  EXPECT_FALSE(obj->GetBkImageActive());
  // One entry: the setters above ran without a record and left none.
  EXPECT_EQ(UndoAll(), 1);
  EXPECT_EQ(obj->GetBkMode(), 2);
  ASSERT_TRUE(obj->GetBkImage());
  ASSERT_TRUE(obj->GetBkImageActive());
  EXPECT_EQ(obj->GetBkImage()->GetFilePath(), normal);
  EXPECT_EQ(obj->GetBkImageActive()->GetFilePath(), active);
  EXPECT_TRUE(obj->GetBkImage()->GetCropEnabled());
  EXPECT_EQ(obj->GetBkImage()->GetCropOrigin().x, 5);
  EXPECT_EQ(obj->GetBkImage()->GetCropOrigin().y, 6);
  // The redo must release the images again, as the first change did.
  History().redo();
  EXPECT_EQ(obj->GetBkMode(), 1);
  EXPECT_FALSE(obj->GetBkImage());
}

TEST_F(TextBase, UndoOfTheFirstActiveImageRemovesItAndActiveMasksSkipPlainKinds) {
  auto* obj = Place(new CActiveText);
  obj->SetBkMode(2);
  // The state before has no active image, so the undo has to take the new one away instead of
  // loading another.
  Record(obj, TEXT_CHANGED_BK_ACTIVE, [&] { obj->SetBkImageActive(ImagePath("button.png")); });
  ASSERT_TRUE(obj->GetBkImageActive());
  UndoAll();
  EXPECT_FALSE(obj->GetBkImageActive());

  m_obj->SetBkMode(2);
  sudo::TextBaseRd(m_obj, TEXT_CHANGED_BK_ACTIVE);  // built, never applied
  auto record = std::make_unique<sudo::TextBaseRd>(m_obj, TEXT_CHANGED_COLOR_ACTIVE);
  // The object has no active state, so applying an active colour record must pass over it without
  // marking the project.
  EXPECT_FALSE(Marks([&] { record->apply(); }));
}

TEST_F(TextBase, RecordsRestoreEachPropertyThroughItsSetter) {
  m_obj->SetSize(80, 40);
  // Mode and image come first, since the image and crop cases below need an image to work on.
  m_obj->SetBkMode(2);
  ASSERT_TRUE(m_obj->SetBkImage(ImagePath("logo.png")));
  // Each case gives the mask to record, the change, and a text made from the property, so that
  // values of any type can be compared in one loop.
  struct Case {
    UINT mask;
    std::function<void()> change;
    std::function<QString()> value;
  } cases[] = {
      {64, [&] { m_obj->SetFont(1); }, [&] { return QString::number(m_obj->GetFont()); }},
      {128, [&] { m_obj->SetAlign(10); }, [&] { return QString::number(m_obj->GetAlign()); }},
      {512, [&] { m_obj->SetMarginH(7); }, [&] { return QString::number(m_obj->GetMarginH()); }},
      {4096, [&] { m_obj->SetCharGap(2); }, [&] { return QString::number(m_obj->GetCharGap()); }},
      {8192, [&] { m_obj->SetText(QStringLiteral("ab")); }, [&] { return m_obj->GetText(); }},
      {0x4000, [&] { m_obj->SetColor(0xFF00FF00); }, [&] { return QString::number(m_obj->GetColor()); }},
      {0x8000, [&] { m_obj->SetBkImage(ImagePath("button.png")); }, [&] { return m_obj->GetBkImage()->GetFileName(); }},
      {0x10000,
       [&] {
         // Switching the crop on, its position and the new size belong to one entry, so a single
         // undo must take all three back.
         m_obj->SetBkImageCrop(TRUE);
         m_obj->SetBkImageCropPos(2, 3);
         m_obj->SetSize(20, 10);
       },
       [&] {  // the origin counts while cropping
         const POINT o = m_obj->GetBkImage()->GetCropOrigin();
         const bool on = m_obj->GetBkImage()->GetCropEnabled();
         // Before the change this gives "0 0,0 80" and after it "1 2,3 20". Without cropping the
         // origin is written as 0,0, so a leftover origin does not count as a difference.
         return QStringLiteral("%1 %2,%3 %4")
             .arg(on)
             .arg(on ? o.x : 0)
             .arg(on ? o.y : 0)
             .arg(m_obj->GetRect().right - m_obj->GetRect().left);
       }},
  };
  for (const Case& c : cases) {
    const QString before = c.value();
    Record(m_obj, c.mask, c.change);
    const QString after = c.value();
    EXPECT_NE(before, after) << c.mask;
    History().undo();
    EXPECT_EQ(c.value(), before) << c.mask;
    // The redo proves the second half of the record and leaves the entry in the history, so that
    // the final count finds one per case.
    History().redo();
    EXPECT_EQ(c.value(), after) << c.mask;
  }
  Record(m_obj, 64, [] {});  // no change: no entry
  EXPECT_EQ(UndoAll(), static_cast<int>(std::size(cases)));
}

TEST_F(TextBase, ASelfRecordingSetterRecordsOnlyInsideAScope) {
  // Without a scope the font is still set to 1, but nothing is recorded; that 1 is then the value
  // the undo below returns to.
  AssignRecorded<sudo::TextBaseRd>(m_obj, TEXT_CHANGED_FONT, [&] { m_obj->SetFont(1); });
  EXPECT_FALSE(History().can_undo());
  {
    sudo::SudoScope scope;
    AssignRecorded<sudo::TextBaseRd>(m_obj, TEXT_CHANGED_FONT, [&] { m_obj->SetFont(2); });
  }
  EXPECT_EQ(UndoAll(), 1);
  EXPECT_EQ(m_obj->GetFont(), 1);
}

TEST_F(TextBase, SaveAndReloadKeepEveryTextField) {
  CDrawKeyboardInput* input = nullptr;
  CPageObj* keyboard = FirstOf(PAGE_KIND_KEYBOARD);
  for (int i = 0; i < keyboard->GetObjCount(); ++i) {
    // The keyboard page brings its own input box. Without a break the last one found is kept,
    // which matches the search after the reload.
    if (keyboard->GetObjAt(i)->GetType() == DRAWOBJ_KEYBOARD_INPUT)
      input = dynamic_cast<CDrawKeyboardInput*>(keyboard->GetObjAt(i));
  }
  ASSERT_TRUE(input);
  input->SetText(QStringLiteral("12.5"));
  // Characters beyond ASCII and a line break have to survive the file as well.
  m_obj->SetText(QStringLiteral("温度\nline 2"));
  m_obj->SetFont(1);
  m_obj->SetAlign(12);
  m_obj->SetMarginH(3);
  m_obj->SetMarginV(4);
  m_obj->SetLineGap(5);
  m_obj->SetCharGap(6);
  m_obj->SetColor(0xFF102030);
  m_obj->SetBkMode(2);
  // The image must be loaded before the crop calls, because cropping does nothing without one.
  ASSERT_TRUE(m_obj->SetBkImage(ImagePath("logo.png")));
  m_obj->SetBkImageCrop(TRUE);
  m_obj->SetBkImageCropPos(1, 2);
  // Every object pointer ends with Close; the id is what finds the text again.
  const int id = m_obj->GetId();
  Project().SaveProject();
  const QString path = Project().GetPath();
  ASSERT_TRUE(Project().Close());
  ASSERT_TRUE(Project().OpenPath(path));
  CPageObj* page = FirstOf(PAGE_KIND_PAGE);
  CDrawTextStc* back = nullptr;
  for (int i = 0; i < page->GetObjCount(); ++i) {
    if (page->GetObjAt(i)->GetId() == id) back = dynamic_cast<CDrawTextStc*>(page->GetObjAt(i));
  }
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetText(), QStringLiteral("温度\nline 2"));
  EXPECT_EQ(back->GetFont(), 1);
  EXPECT_EQ(back->GetAlign(), 12);
  EXPECT_EQ(back->GetMarginH(), 3);
  EXPECT_EQ(back->GetMarginV(), 4);
  EXPECT_EQ(back->GetLineGap(), 5);
  EXPECT_EQ(back->GetCharGap(), 6);
  EXPECT_EQ(back->GetColor(), 0xFF102030u);
  EXPECT_EQ(back->GetBkMode(), 2);
  ASSERT_TRUE(back->GetBkImage());
  EXPECT_TRUE(back->GetBkImage()->GetCropEnabled());
  EXPECT_EQ(back->GetBkImage()->GetCropOrigin().y, 2);
  // The keyboard page is fetched anew, as the earlier pointer belongs to the closed project.
  CPageObj* kb = FirstOf(PAGE_KIND_KEYBOARD);
  bool found = false;
  for (int i = 0; i < kb->GetObjCount(); ++i) {
    if (auto* box = dynamic_cast<CDrawKeyboardInput*>(kb->GetObjAt(i)))
      found = box->GetText() == QStringLiteral("12.5");
  }
  EXPECT_TRUE(found);
}

}  // namespace
