// The text property page (static text's page) driven by QTest, controls found
// by their ids, and the in-place editor in a page view.
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>

#include "document/designerevents.h"
#include "document/drawobjkinds.h"
#include "document/drawobjview.h"
#include "document/drawtool.h"
#include "document/propctrlcbx.h"
#include "document/propctrledit.h"
#include "document/propctrlfont.h"
#include "document/propctrllink.h"
#include "grab.h"
#include "pagedriver.h"
#include "shellbase/framehooks.h"
#include "shellbase/shellutil.h"
#include "widgetfixture.h"
#include "widgets/drawkeyboardinputprop.h"
#include "widgets/drawkeyboardlimitsprop.h"
#include "widgets/drawtextstc.h"
#include "widgets/drawtextstcprop.h"
#include "widgets/myinplaceedit.h"

namespace {

// Drives the static text's property page by control id and checks the widget, the control and the
// undo history after each entry; a second fixture edits the text in place inside a page view with
// synthetic mouse, key and focus events. Dialog answers are put into m_shell before the click that
// asks for them, and an unset colour counts as cancelled. Setters called directly record nothing,
// so tests use them to prepare a state and then pass the change to the page with UpdateFromObject.
class TextPage : public WidgetTest {
 protected:
  // The page is attached last, when the widget has its size, and DRAWOBJ_CHANGED_ALL makes it fill
  // its controls. The first frame hook catches the status messages by which refused entries are
  // reported.
  void SetUp() override {
    WidgetTest::SetUp();
    SetFrameHooks({[this](const QString& text) { m_status = text; }, {}, {}});
    m_obj = Place(new CDrawTextStc(10, 20));
    ASSERT_TRUE(m_obj);
    m_obj->SetSize(120, 40);
    m_page = std::make_unique<CDrawTextStcProp>();
    m_page->resize(320, 480);
    m_page->show();
    m_page->Attach(m_obj, DRAWOBJ_CHANGED_ALL);
  }
  // The page goes first because it is attached to a widget of the project that the base class
  // tears down. The hooks must be cleared as well: the lambda holds this and would outlive the
  // fixture.
  void TearDown() override {
    m_page.reset();
    SetFrameHooks({});
    WidgetTest::TearDown();
  }
  template <class T>
  T* Ctrl(int id) {
    return PageCtrl<T>(*m_page, id);
  }
  void Enter(int id, const QString& text) { EnterText(*m_page, id, text); }
  void Choose(int id, int index) { ChooseItem(*m_page, id, index); }
  // The link name selects the action: "Link" opens the choice, while "Clear" takes the present one
  // away.
  void Click(int id, const QString& link = QStringLiteral("Link")) { ClickLink(*m_page, id, link); }

  CDrawTextStc* m_obj = nullptr;
  std::unique_ptr<CDrawTextStcProp> m_page;
  // Holds the last message until another arrives or a test clears it, so a loop over bad entries
  // has to clear it each time.
  QString m_status;
};

// Margins and gaps are kept in one byte each of the compiled record: 255 is
// taken, one past it refused like any other bad entry.
TEST_F(TextPage, MarginsTakeUnsignedNumbersAndRefuseTheRest) {
  // These are the four byte-sized fields. Each starts at 0, so a refused 256 must put 0 back in
  // the control.
  for (const int id : {2072, 2073, 2074, 2075}) {
    m_status.clear();
    Enter(id, QStringLiteral("256"));
    EXPECT_EQ(Ctrl<CPropCtrlEdit>(id)->text(), QStringLiteral("0")) << id;
    EXPECT_EQ(m_status, QStringLiteral("数值错误。")) << id;
  }
  // This is 2^32 - 1, which would become -1 if it were forced into a signed 32-bit int; it has to
  // be refused, not wrapped.
  Enter(2072, QStringLiteral("4294967295"));
  EXPECT_EQ(m_obj->GetMarginH(), 0);
  EXPECT_EQ(UndoAll(), 0);  // nothing was taken
  Enter(2075, QStringLiteral("255"));
  EXPECT_EQ(m_obj->GetCharGap(), 255);
  Enter(2073, QStringLiteral("6"));
  EXPECT_EQ(m_obj->GetMarginV(), 6);
  Enter(2073, QStringLiteral("six"));
  EXPECT_EQ(m_obj->GetMarginV(), 6);
  EXPECT_EQ(Ctrl<CPropCtrlEdit>(2073)->text(), QStringLiteral("6"));
  EXPECT_EQ(m_status, QStringLiteral("数值错误。"));
  Enter(2074, QStringLiteral("16"));
  EXPECT_EQ(m_obj->GetLineGap(), 16);
  // The entries are 255, 6 and 16; "six" was refused and adds none.
  EXPECT_EQ(UndoAll(), 3);
  EXPECT_EQ(m_obj->GetMarginV(), 0);
  EXPECT_EQ(m_obj->GetLineGap(), 0);
  EXPECT_EQ(m_obj->GetCharGap(), 0);
}

TEST_F(TextPage, FillingAndRefreshingRecordNothing) {
  m_page->UpdateFromObject(m_obj, DRAWOBJ_CHANGED_ALL);
  // Refilling the list moves the combo's selection about, which must not be taken for a choice of
  // font.
  Ctrl<CPropCtrlFont>(2070)->FillFonts();
  // Text put in by code is not an entry: the 9 stays out of the margin even when editingFinished
  // follows.
  Ctrl<CPropCtrlEdit>(2072)->setText(QStringLiteral("9"));
  emit Ctrl<CPropCtrlEdit>(2072)->editingFinished();
  EXPECT_EQ(m_obj->GetMarginH(), 0);
  EXPECT_FALSE(History().can_undo());
  EXPECT_EQ(Ctrl<CPropCtrlCbx>(2071)->currentText(), QStringLiteral("左对齐"));
  EXPECT_EQ(Ctrl<CPropCtrlCbx>(2076)->count(), 3);
  EXPECT_EQ(m_page->windowTitle(), QStringLiteral("属性-静态文本"));
}

TEST_F(TextPage, CombosActOnTheUsersChoice) {
  auto* font = Ctrl<CPropCtrlFont>(2070);
  ASSERT_GT(font->count(), 1);
  Choose(2070, 1);
  LONG_PTR id = -1;
  // The font's id is the row's data and need not equal the row number, so the expected value is
  // read from the combo.
  font->GetCurSelData(&id);
  EXPECT_EQ(m_obj->GetFont(), static_cast<int>(id));
  Choose(2071, 2);
  // The stored alignment is not the row either: row 2 gives 12, and the starting value is 9.
  EXPECT_EQ(m_obj->GetAlign(), 12);
  Choose(2071, 2);  // the same again: nothing more
  EXPECT_EQ(UndoAll(), 2);
  EXPECT_EQ(m_obj->GetFont(), -1);
  EXPECT_EQ(m_obj->GetAlign(), 9);
}

// A colour click has three outcomes: cancelled, the same colour again, and a new colour. Only the
// last may record.
TEST_F(TextPage, ColoursRecordOnlyAChosenChange) {
  Click(2077);                 // cancelled
  m_shell.color = 0xFF000000;  // the colour it has
  Click(2077);
  // Proves that both clicks reached the dialog, so the empty history is not due to dead links.
  EXPECT_EQ(m_shell.colorCalls, 2);
  EXPECT_FALSE(History().can_undo());
  m_shell.color = 0xFFFF0000;
  Click(2077);
  EXPECT_EQ(m_obj->GetColor(), 0xFFFF0000u);
  EXPECT_EQ(Ctrl<CPropCtrlLink>(2077)->GetMarkup().contains(QStringLiteral("#FFFF0000")), true);
  // The chosen colour also becomes the start of the next text made with the tool. That text is
  // never placed, so the test owns and deletes it.
  std::unique_ptr<CDrawObj> next(CreateDrawObjForTool(DRAWTOOL_TEXT_STC, 0, 0, nullptr));
  EXPECT_EQ(static_cast<CDrawTextStc*>(next.get())->GetColor(), 0xFFFF0000u);
  // The background link in mode 1: cancelled records nothing.
  Choose(2076, 1);
  EXPECT_FALSE(Ctrl<CPropCtrlLink>(2079)->isHidden());
  m_shell.color.reset();
  Click(2079);
  EXPECT_EQ(UndoAll(), 2);  // the colour and the mode
}

// Link 2079 serves the background in both modes, as a colour in mode 1 and as an image in mode 2;
// the crop link 2081 needs mode 2 and a loaded image as well.
TEST_F(TextPage, ImageModeShowsTheCropLinkOnlyWithAnImage) {
  Choose(2076, 2);
  EXPECT_FALSE(Ctrl<CPropCtrlLink>(2079)->isHidden());
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(2081)->isHidden());
  m_shell.file = ImagePath("logo.png");
  Click(2079);
  ASSERT_TRUE(m_obj->GetBkImage());
  EXPECT_FALSE(Ctrl<CPropCtrlLink>(2081)->isHidden());
  // The link shows the file name in capitals, so logo.png is looked for as LOGO.PNG.
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(2079)->GetMarkup().contains(QStringLiteral(">LOGO.PNG</a>")))
      << Ctrl<CPropCtrlLink>(2079)->GetMarkup().toStdString();
  EXPECT_TRUE(GrabShows(*m_page, QStringLiteral("widgets_textstc_page_image"), QStringLiteral("LOGO.PNG")));
  m_shell.file = m_dir.filePath(QStringLiteral("nosuch.png"));
  Click(2079);  // refused file: nothing
  Choose(2076, 0);
  // Mode 0 hides both links although an image had been chosen.
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(2079)->isHidden());
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(2081)->isHidden());
  EXPECT_EQ(UndoAll(), 3);  // mode, image, mode
}

TEST_F(TextPage, OneUndoOfACropRestoresFlagOriginAndSize) {
  // Mode and image are set directly, so the history below holds crops and nothing else.
  m_obj->SetBkMode(2);
  ASSERT_TRUE(m_obj->SetBkImage(ImagePath("logo.png")));
  m_page->UpdateFromObject(m_obj, DRAWOBJ_CHANGED_ALL);
  // The crop starts at 4, 6 and is 54 - 4 = 50 wide, so the widget shrinks from 120 to 50. Flag,
  // origin and size change together and must share one entry.
  m_shell.crop = RECT{4, 6, 54, 36};
  Click(2081);
  EXPECT_TRUE(m_obj->GetBkImage()->GetCropEnabled());
  EXPECT_EQ(m_obj->GetBkImage()->GetCropOrigin().x, 4);
  EXPECT_EQ(m_obj->GetRect().right - m_obj->GetRect().left, 50);
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(2081)->GetMarkup().contains(QStringLiteral("X = 4, Y = 6")));
  m_shell.crop = RECT{0, 0, 0, 0};  // a dialog that showed no picture
  // The empty rectangle must neither change the crop nor record, or the two undos below would not
  // reach the uncropped state.
  Click(2081);
  m_shell.crop = RECT{10, 12, 40, 32};
  Click(2081);
  EXPECT_EQ(m_obj->GetBkImage()->GetCropOrigin().x, 10);
  History().undo();  // back to the first crop: origin and size
  EXPECT_EQ(m_obj->GetBkImage()->GetCropOrigin().x, 4);
  EXPECT_EQ(m_obj->GetBkImage()->GetCropOrigin().y, 6);
  EXPECT_EQ(m_obj->GetRect().right - m_obj->GetRect().left, 50);
  History().undo();
  EXPECT_FALSE(m_obj->GetBkImage()->GetCropEnabled());
  EXPECT_EQ(m_obj->GetRect().right - m_obj->GetRect().left, 120);
  EXPECT_EQ(m_obj->GetRect().bottom - m_obj->GetRect().top, 40);
  EXPECT_FALSE(History().can_undo());
  // Brings the first crop back, so that "Clear" has one to remove and its undo one to restore.
  History().redo();
  Click(2081, QStringLiteral("Clear"));
  EXPECT_FALSE(m_obj->GetBkImage()->GetCropEnabled());
  History().undo();
  EXPECT_TRUE(m_obj->GetBkImage()->GetCropEnabled());
}

TEST_F(TextPage, AfterAFontChangeTheComboListsTheNewFontsAndKeepsTheWidgets) {
  // Font 2 is used because it must still be listed after font 0 is switched off.
  m_obj->SetFont(2);
  m_page->UpdateFromObject(m_obj, TEXT_CHANGED_FONT);
  auto* font = Ctrl<CPropCtrlFont>(2070);
  const int before = font->count();
  // The font manager switches font 0 off and announces it.
  ASSERT_EQ(Project().GetFontLib()->SetChecked(0, FALSE), S_OK);
  BroadcastEvent(EVT_FONTS_CHANGED, nullptr, 0);
  LONG_PTR id = -1;
  ASSERT_TRUE(font->GetCurSelData(&id));
  // With font 0 gone the rows move up, so the selection has to be found again by id; keeping the
  // row would point at another font.
  EXPECT_EQ(id, 2);
  EXPECT_EQ(font->count(), before - 1);
  EXPECT_FALSE(History().can_undo());
}

TEST_F(TextPage, KeyboardPagesHaveTheirTitlesAndGrabs) {
  CDrawKeyboardInputProp input;
  CDrawKeyboardLimitsProp limits;
  EXPECT_EQ(input.windowTitle(), QStringLiteral("属性-键盘录入框"));
  EXPECT_EQ(limits.windowTitle(), QStringLiteral("属性-键盘数值范围提示"));
  // Controls carry their id as object name, so a null result means the keyboard input page has no
  // link for the active text colour.
  EXPECT_FALSE(input.findChild<QWidget*>(QStringLiteral("2078")));
  m_obj->SetBkMode(1);
  m_page->UpdateFromObject(m_obj, DRAWOBJ_CHANGED_ALL);
  EXPECT_TRUE(WriteGrab(*m_page, QStringLiteral("widgets_textstc_page_color")));
}

// A text kind with the active state, as the register text has it.
class CActiveStcText : public CDrawTextStc {
 public:
  // Set in the constructor, so the flag already holds when a page is attached.
  CActiveStcText() : CDrawTextStc(0, 0) { m_bActiveKind = TRUE; }
};

// The page here is a local one, which Ctrl and Click cannot reach since they look in m_page; hence
// the direct findChild calls and emitted signals.
TEST_F(TextPage, TheActiveLinksFollowTheActiveState) {
  auto* obj = Place(new CActiveStcText);
  obj->SetBkMode(1);
  obj->SetColorActive(0xFFFFFFFF);  // the register text's start
  CDrawTextBaseProp page(TRUE);
  page.show();
  page.Attach(obj, DRAWOBJ_CHANGED_ALL);
  for (const int id : {2078, 2080}) EXPECT_FALSE(page.findChild<CPropCtrlLink*>(QString::number(id))->isHidden());
  EXPECT_TRUE(page.findChild<CPropCtrlLink*>(QStringLiteral("2082"))->isHidden());
  // One answer serves both dialogs, as the shell keeps the colour until it is changed or reset.
  m_shell.color = 0xFF00FF00;
  emit page.findChild<CPropCtrlLink*>(QStringLiteral("2078"))->linkActivated(QStringLiteral("Link"));
  EXPECT_EQ(obj->GetColorActive(), 0xFF00FF00u);
  emit page.findChild<CPropCtrlLink*>(QStringLiteral("2080"))->linkActivated(QStringLiteral("Link"));
  EXPECT_EQ(obj->GetBkColorActive(), 0xFF00FF00u);
  EXPECT_TRUE(WriteGrab(page, QStringLiteral("widgets_textbase_page_active")));
  // One entry for each link. The white set before the page was attached was not recorded, so
  // undoing ends there.
  EXPECT_EQ(UndoAll(), 2);
  EXPECT_EQ(obj->GetColorActive(), 0xFFFFFFFFu);
}

// Editing in place needs a real view with tools, a page and a selected widget, and the editor is a
// child of the view's viewport.
class InplaceEdit : public WidgetTest {
 protected:
  // The starting text is set directly, which leaves the history empty, so the tests can tell
  // exactly what an edit records.
  void SetUp() override {
    WidgetTest::SetUp();
    Project().GetToolMgr().CreateTools();
    m_view = std::make_unique<CDrawObjView>();
    m_view->resize(1000, 600);
    m_view->show();
    m_view->SetPage(FirstOf(PAGE_KIND_PAGE));
    m_obj = Place(new CDrawTextStc(300, 400));
    m_obj->SetSize(150, 50);
    m_obj->SetText(QStringLiteral("old"));
    m_view->Select(m_obj, FALSE);
  }
  // The view shows a page of the project and must be gone before the base class tears the project
  // down.
  void TearDown() override {
    m_view.reset();
    WidgetTest::TearDown();
  }
  // The point 320, 420 on the page lies 20 inside the widget's corner at 300, 400; adding the page
  // origin turns it into viewport coordinates.
  void DoubleClick() {
    const QPointF at(320 + m_view->GetPageOrigin().x(), 420 + m_view->GetPageOrigin().y());
    QMouseEvent event(QEvent::MouseButtonDblClick, at, m_view->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &event);
  }
  // Looked up anew on each call by the widget's id, and null when there is no such editor.
  CMyInplaceEdit* Editor() { return m_view->viewport()->findChild<CMyInplaceEdit*>(QString::number(m_obj->GetId())); }

  std::unique_ptr<CDrawObjView> m_view;
  CDrawTextStc* m_obj = nullptr;
};

TEST_F(InplaceEdit, DoubleClickOpensTheEditorOverTheWidget) {
  DoubleClick();
  ASSERT_TRUE(m_obj->IsEditing());
  CMyInplaceEdit* editor = Editor();
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->toPlainText(), QStringLiteral("old"));
  EXPECT_EQ(editor->geometry().topLeft(), QPoint(300, 400) + m_view->GetPageOrigin());
  EXPECT_EQ(editor->width(), 150);
  m_obj->MoveTo(310, 405);  // the editor follows
  EXPECT_EQ(editor->geometry().topLeft(), QPoint(310, 405) + m_view->GetPageOrigin());
  EXPECT_TRUE(WriteGrab(*m_view, QStringLiteral("widgets_inplace_edit")));
  // The click at 320, 420 still hits the widget at 310, 405, and it is sent straight to the
  // viewport, past the editor lying on top.
  DoubleClick();  // a second begin does nothing
  EXPECT_EQ(Editor(), editor);
}

TEST_F(InplaceEdit, ATypedTabIsStoredAsASpaceInOneEntry) {
  DoubleClick();
  CMyInplaceEdit* editor = Editor();
  ASSERT_TRUE(editor);
  // With all selected, the first key replaces "old" instead of adding to it.
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("a"));
  QTest::keyClick(editor, Qt::Key_Tab);
  QTest::keyClicks(editor, QStringLiteral("b"));
  // Losing the focus ends the edit and stores the text. The event is sent by hand, so the test
  // does not depend on which window is active.
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  QApplication::sendEvent(editor, &out);
  EXPECT_FALSE(m_obj->IsEditing());
  EXPECT_EQ(m_obj->GetText(), QStringLiteral("a b"));
  History().undo();
  EXPECT_EQ(m_obj->GetText(), QStringLiteral("old"));
  EXPECT_FALSE(History().can_undo());
  History().redo();
  EXPECT_EQ(m_obj->GetText(), QStringLiteral("a b"));
}

TEST_F(InplaceEdit, AnUnchangedTextRecordsNothing) {
  DoubleClick();
  ASSERT_TRUE(Editor());
  m_view->ClearSelection();  // ends the edit
  EXPECT_FALSE(m_obj->IsEditing());
  // Clearing the selection also dropped the widget, so it is selected again before the second
  // edit.
  m_view->Select(m_obj, FALSE);
  DoubleClick();
  QTest::keyClicks(Editor(), QStringLiteral("x"));
  // What counts is the text at the end, not whether keys were pressed.
  QTest::keyClick(Editor(), Qt::Key_Backspace);  // typed, but back as it was
  m_view->ClearSelection();
  EXPECT_EQ(m_obj->GetText(), QStringLiteral("old"));
  EXPECT_FALSE(History().can_undo());
}

TEST_F(InplaceEdit, TheEditorKeepsAtMost511Characters) {
  DoubleClick();
  // The insertion bypasses the keyboard, so the limit must hold for text arriving in one piece: 3
  // + 600 characters are cut to 511.
  Editor()->insertPlainText(QString(600, QLatin1Char('z')));
  EXPECT_EQ(Editor()->toPlainText().size(), 511);
  m_view->ClearSelection();
  EXPECT_EQ(m_obj->GetText().size(), 511);
}

}  // namespace
