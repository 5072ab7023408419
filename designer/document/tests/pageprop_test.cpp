/*
 * Drives the property pane through real widgets: each test shows an object's properties, edits a
 * control and compares the object, the control and the status text. SetUp loads a project, shows
 * the pane and selects the first of three new pages. Enter and Click act on whichever property
 * page is current, so calling ShowProperties on another object redirects them. Refusals arrive
 * through the message text hook in m_status, while confirmations go through the message box
 * presenter. Some tests also save a picture of the pane.
 */
#include "document/pageprop.h"

#include <QCheckBox>
#include <QImage>
#include <QTest>

#include "docfixture.h"
#include "document/keyboardobj.h"
#include "document/keyboardprop.h"
#include "document/menuobj.h"
#include "document/menuprop.h"
#include "document/pagelist.h"
#include "document/pageobj.h"
#include "document/propctrllocale.h"
#include "document/proppane.h"
#include "document/propwnd.h"
#include "grab.h"
#include "shellbase/framehooks.h"
#include "standinkinds.h"
#include "uilib/filedialogs.h"

namespace {

class PagePropTest : public DocTest {
 protected:
  // The hooks are set before the project loads and the pane exists, so no message text from those
  // steps is missed. ASSERT_TRUE returns from SetUp on failure, which leaves m_page null.
  void SetUp() override {
    DocTest::SetUp();
    RegisterStandInKinds();
    CFrameHooks hooks;
    hooks.setMessageText = [this](const QString& text) { m_status = text; };
    SetFrameHooks(hooks);
    ASSERT_TRUE(Project().Load(WriteProject(QStringLiteral("pageprop"), QString::fromLatin1(kCurrent))));
    m_pane = std::make_unique<CPropPane>();
    m_pane->resize(280, 330);
    m_pane->show();
    // Three pages are needed: the first is edited, the second supplies an id and a name already in
    // use, and together they occupy ids 0 to 2.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Project().GetPageMgr().AddPage());
    m_page = Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->GetAt(0);
    m_page->ShowProperties(TRUE);
  }
  // The pane goes first, while the hooks and the project it displays are still there; the base
  // fixture is torn down last.
  void TearDown() override {
    m_pane.reset();
    SetFrameHooks({});
    SetFileDialogPresenter({});
    DocTest::TearDown();
  }
  CPropPage* Shown() { return m_pane->GetPropWnd()->GetCurrentPage(); }
  // Controls are looked up by object name, which is the control id in decimal, so 1032 is found as
  // "1032". A wrong id or type gives null, and Enter and Click use the result unchecked.
  template <class T = CPropCtrlEdit>
  T* Ctrl(int id) {
    return Shown()->findChild<T*>(QString::number(id));
  }
  // Types like a user: the old text is selected so that the first key replaces it, and Return
  // commits. With an empty text keyClicks sends nothing, so Delete has to remove the selection
  // first.
  void Enter(int id, const QString& text) {
    CPropCtrlEdit* edit = Ctrl(id);
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // Emits the link's signal directly, so no mouse position within the rendered markup is needed.
  // The string tells the handler which of the two links was used.
  void Click(int id, int action) {
    emit Ctrl<CPropCtrlLink>(id)->linkActivated(action == CPropCtrlLink::kActionClear ? QStringLiteral("Clear")
                                                                                      : QStringLiteral("Link"));
  }

  std::unique_ptr<CPropPane> m_pane;
  CPageObj* m_page = nullptr;
  QString m_status;
};

TEST_F(PagePropTest, AUsedIdOrLettersShowTheRangeAndAFreeId) {
  ASSERT_TRUE(dynamic_cast<CPageProp*>(Shown()));
  const QString expected = QStringLiteral("页面标识无效[存在相同或者数值错误(0-4095)]，您可以考虑使用“3”这个数值。");
  // One value for each kind of refusal: an id held by the second page, letters, a number below the
  // range, and 4096, one above the top of 0-4095. The suggested id is 3 because 0, 1 and 2 are
  // taken.
  for (const char* text : {"1", "abc", "-5", "4096"}) {
    m_status.clear();
    Enter(1032, QString::fromLatin1(text));
    EXPECT_EQ(m_status, expected) << text;
    // The field falls back to the page's current id, 0, and does not keep the rejected text.
    EXPECT_EQ(Ctrl(1032)->text(), QStringLiteral("0")) << text;
  }
  EXPECT_EQ(m_page->GetId(), 0);
  Enter(1032, QStringLiteral("7"));
  EXPECT_EQ(m_page->GetId(), 7);
}

TEST_F(PagePropTest, ADuplicateOrEmptyNameIsRefused) {
  const QString name = m_page->GetName();
  const QString other = Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->GetAt(1)->GetName();
  // The lower-case copy of the second page's name shows that names are compared without regard to
  // case. An empty name is refused with the same message.
  for (const QString& text : {other.toLower(), QString()}) {
    m_status.clear();
    Enter(1031, text);
    EXPECT_EQ(m_status, QStringLiteral("页面名称错误(存在相同)。"));
    EXPECT_EQ(Ctrl(1031)->text(), name);
  }
  EXPECT_EQ(Ctrl(1031)->maxLength(), 47);
}

TEST_F(PagePropTest, ARefusedDefaultControlRestoresOnlyThatField) {
  // Field 1032 differs from the page's real id here, so a refresh of the whole property page after
  // the refusal in 1038 would overwrite 99 and be noticed.
  Ctrl(1032)->setText(QStringLiteral("99"));  // typed, not committed
  Enter(1038, QStringLiteral("x1"));
  EXPECT_EQ(m_status, QStringLiteral("数值错误。"));
  EXPECT_EQ(Ctrl(1038)->text(), QString::number(m_page->GetDefaultCtrl()));
  EXPECT_EQ(Ctrl(1032)->text(), QStringLiteral("99"));
}

TEST_F(PagePropTest, ColourClearAndImageChoice) {
  Click(1037, CPropCtrlLink::kActionClear);
  EXPECT_EQ(m_page->GetBackgroundColor(), 0u);
  // Once the colour is 0 a single link remains, the one that sets a colour; there is nothing left
  // to clear.
  EXPECT_EQ(Ctrl<CPropCtrlLink>(1037)->GetMarkup().count(QStringLiteral("<a ")), 1);
  EXPECT_TRUE(Ctrl<CPropCtrlLink>(1037)->GetMarkup().contains(QStringLiteral("设置...")));

  // Gives the page a colour again, so that the 0 expected further down can only come from choosing
  // the image.
  Project().GetPageMgr().GetList(PAGE_KIND_PAGE)->GetAt(0)->SetBackgroundColor(0xFF112233);
  const QString file = m_dir.filePath(QStringLiteral("sky.png"));
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(file));
  // The presenter answers in place of a file dialog. It captures the local file name by reference,
  // so it is good only within this test; TearDown removes it.
  SetFileDialogPresenter([&](const CFileDialogRequest&) { return QStringList{file}; });
  Click(1036, CPropCtrlLink::kActionLink);
  ASSERT_TRUE(m_page->GetBackgroundImage());
  const QString markup = Ctrl<CPropCtrlLink>(1036)->GetMarkup();
  // Compared without case, so the test does not depend on how the stored image name is
  // capitalised.
  EXPECT_TRUE(markup.contains(QStringLiteral("SKY.PNG"), Qt::CaseInsensitive)) << markup.toStdString();
  EXPECT_TRUE(markup.contains(QStringLiteral("清除")));
  EXPECT_EQ(m_page->GetBackgroundColor(), 0u);
  // A colour would appear with a "#" in the markup, so its absence shows that the link was
  // refreshed along with the page.
  EXPECT_FALSE(Ctrl<CPropCtrlLink>(1037)->GetMarkup().contains(QStringLiteral("#")));
}

TEST_F(PagePropTest, SeventeenShowBytesShowSixteenAndDots) {
  BYTE bytes[17];
  // The bytes run from A0 to B0: the sixteenth is 0xA0 + 15 = AF, the last one shown, and the
  // seventeenth is B0, which the dots replace.
  for (int i = 0; i < 17; ++i) bytes[i] = static_cast<BYTE>(0xA0 + i);
  m_page->SetOnShowData(bytes, 17);
  const QString markup = Ctrl<CPropCtrlLink>(1034)->GetMarkup();
  EXPECT_TRUE(markup.contains(QStringLiteral("AF")));
  EXPECT_FALSE(markup.contains(QStringLiteral("B0")));
  EXPECT_TRUE(markup.contains(QStringLiteral("...")));
  EXPECT_TRUE(WriteGrab(*m_pane, QStringLiteral("pageprop")));
}

// The language list names each locale in Chinese, whole, sorted by those names.
TEST_F(PagePropTest, TheLanguageListNamesTheLocalesInChinese) {
  auto* languages = Ctrl<CPropCtrlLocale>(1033);
  ASSERT_TRUE(languages);
  EXPECT_EQ(languages->ShownText(languages->currentIndex()), QStringLiteral("中文（中国）"));
  QStringList names;
  for (int i = 0; i < languages->count(); ++i) names << languages->ShownText(i);
  ASSERT_GE(names.size(), 2);
  EXPECT_EQ(names.first(), QStringLiteral("中文（中国澳门特别行政区）"));
  EXPECT_TRUE(names.contains(QStringLiteral("英语（美国）")));
  // The row widths can be measured only once the popup is laid out, so it is opened before
  // visualRect is used.
  languages->showPopup();
  QAbstractItemView* list = languages->view();
  ASSERT_TRUE(list->isVisible());
  ASSERT_FALSE(GrabPicture(*list->window(), QStringLiteral("pageprop_languages")).isNull());
  for (int i = 0; i < names.size(); ++i) {
    // Padding is taken off both sides of the row; a name wider than what remains would be cut.
    const int room = list->visualRect(list->model()->index(i, 0)).width() - 2 * CPropCtrlCbx::kPadX;
    EXPECT_LE(languages->fontMetrics().horizontalAdvance(names[i]), room) << names[i].toStdString();
  }
  languages->hidePopup();
}

TEST_F(PagePropTest, APageEditIsOneUndoStepAKeyboardEditNone) {
  auto& history = Project().GetSudoMgr();
  // The starting state is recorded, not assumed, because SetUp has already added pages. A single
  // undo must bring can_undo back to this value.
  const bool before = history.can_undo();
  Enter(1031, QStringLiteral("Home"));
  ASSERT_EQ(m_page->GetName(), QStringLiteral("Home"));
  ASSERT_TRUE(history.can_undo());
  history.undo();
  EXPECT_NE(m_page->GetName(), QStringLiteral("Home"));
  EXPECT_EQ(history.can_undo(), before);

  CKeyboardObj* keyboard = Project().GetPageMgr().AddKeyboard();
  ASSERT_TRUE(keyboard);
  keyboard->ShowProperties(TRUE);
  ASSERT_TRUE(dynamic_cast<CKeyboardProp*>(Shown()));
  Enter(1041, QStringLiteral("Digits"));
  EXPECT_EQ(keyboard->GetName(), QStringLiteral("Digits"));
  EXPECT_EQ(history.can_undo(), before);
}

TEST_F(PagePropTest, KeyboardChecksAskBeforeRemoving) {
  CKeyboardObj* keyboard = Project().GetPageMgr().AddKeyboard();
  ASSERT_TRUE(keyboard);
  keyboard->ShowProperties(TRUE);
  auto* input = Ctrl<QCheckBox>(1046);
  auto* limits = Ctrl<QCheckBox>(1045);
  ASSERT_TRUE(input->isChecked());
  ASSERT_TRUE(limits->isChecked());
  SetMsgBoxPresenter([this](const QString& text, UINT style) {
    m_messages.emplace_back(text, style);
    return IDCANCEL;
  });
  input->click();
  EXPECT_TRUE(keyboard->GetInput());
  EXPECT_TRUE(input->isChecked());
  ASSERT_EQ(m_messages.size(), 1u);
  // 33 is MB_OKCANCEL (1) plus MB_ICONQUESTION (32). After Cancel both the keyboard's flag and the
  // tick must be as before, although the click had already toggled the box.
  EXPECT_EQ(m_messages.back(), std::make_pair(QStringLiteral("确定要删除输入框吗？"), 33u));
  SetMsgBoxPresenter([](const QString&, UINT) { return IDOK; });
  limits->click();
  EXPECT_FALSE(keyboard->GetLimits());
  EXPECT_FALSE(limits->isChecked());
  limits->click();
  EXPECT_TRUE(keyboard->GetLimits());
  EXPECT_TRUE(WriteGrab(*m_pane, QStringLiteral("keyboardprop")));
}

TEST_F(PagePropTest, MenuPageShowsItsMenu) {
  CMenuObj* menu = Project().GetPageMgr().AddMenu();
  ASSERT_TRUE(menu);
  menu->ShowProperties(TRUE);
  ASSERT_TRUE(dynamic_cast<CMenuProp*>(Shown()));
  EXPECT_EQ(Ctrl(1052)->text(), menu->GetName());
  EXPECT_EQ(m_pane->windowTitle(), QStringLiteral("属性-菜单"));
  Enter(1052, QStringLiteral("Main"));
  EXPECT_EQ(menu->GetName(), QStringLiteral("Main"));
  CMenuObj* second = Project().GetPageMgr().AddMenu();
  second->ShowProperties(TRUE);
  // The name is read before the refused edit, so the field can be compared with it afterwards.
  // "MAIN" collides with the first menu's "Main" because case is ignored.
  const QString name = second->GetName();
  Enter(1052, QStringLiteral("MAIN"));
  EXPECT_EQ(m_status, QStringLiteral("菜单名称错误(存在相同)。"));
  EXPECT_EQ(Ctrl(1052)->text(), name);
  EXPECT_TRUE(WriteGrab(*m_pane, QStringLiteral("menuprop")));
}

}  // namespace
