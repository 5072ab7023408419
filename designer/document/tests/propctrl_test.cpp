/*
 * Tests the controls of the property pages one by one, without a property window around them. The
 * link control is checked by the exact markup it produces for each kind of value, the combo boxes
 * by their items, item data and selection, and the edit by how often it signals a finished entry.
 * Most need no open project; the register test loads one to get a register library. The page list
 * takes its pages from a static source, which the test must set before filling and reset before
 * its local pages go away.
 */
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "docfixture.h"
#include "document/pageobj.h"
#include "document/propctrlcbx.h"
#include "document/propctrledit.h"
#include "document/propctrlfont.h"
#include "document/propctrllink.h"
#include "document/propctrllocale.h"
#include "document/propctrlpage.h"
#include "document/regowner.h"
#include "document/regref.h"
#include "modelcore/interfaces/reglib.h"
#include "standinkinds.h"

namespace {

class CNamedPage : public CPageObj {
 public:
  // Writes the name field directly, so the page needs no project or page list around it.
  explicit CNamedPage(const QString& name) { m_strName = name; }
};

// Builds the expected markup of one link. Both places are filled in a single pass, so a percent
// sign in the text is not taken for another place.
QString A(const char* id, const QString& text) {
  return QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(id), text);
}

class PropControls : public DocTest {};

TEST_F(PropControls, LinkTexts) {
  CPropCtrlLink link(nullptr, QStringLiteral("编辑..."));
  BYTE bytes[17];
  // Gives 00, 11, 22 up to FF for the first sixteen bytes. The seventeenth is 272, cut to 10 hex;
  // it must not appear in the text, where dots stand for it.
  for (int i = 0; i < 17; ++i) bytes[i] = static_cast<BYTE>(i * 17);
  const QString set = QStringLiteral("设置...");
  const QString clear = A("Clear", QStringLiteral("清除")) + QLatin1Char(' ');
  // All calls act on the same link, so each must fully replace the text before it. TRUE as the
  // last argument asks for a Clear link, but it appears just where there is a value: no bytes, a
  // null pointer, colour 0 or an empty text give the bare "set" link. Value texts are escaped, so
  // a file name with angle brackets is shown and not read as markup.
  struct Case {
    std::function<void()> call;
    QString markup;
  } cases[] = {
      {[&] { link.SetBytes(bytes, 17, TRUE); },
       clear + A("Link", QStringLiteral("00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF..."))},
      {[&] { link.SetBytes(bytes, 16, FALSE); },
       A("Link", QStringLiteral("00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF"))},
      {[&] { link.SetBytes(bytes, 0, TRUE); }, A("Link", set)},
      {[&] { link.SetBytes(nullptr, 3, TRUE); }, A("Link", set)},
      {[&] { link.SetColor(1, TRUE); }, clear + A("Link", QStringLiteral("#00000001"))},
      {[&] { link.SetColor(0xFF10A0CB, FALSE); }, A("Link", QStringLiteral("#FF10A0CB"))},
      {[&] { link.SetColor(0, TRUE); }, A("Link", set)},
      {[&] { link.SetPoint(3, -40, TRUE); }, clear + A("Link", QStringLiteral("X = 3, Y = -40"))},
      {[&] { link.SetRegister(nullptr, TRUE); }, A("Link", set)},
      {[&] { link.SetTwoLinks(QStringLiteral("Pick"), 1500, QStringLiteral("Edit"), 1501, QStringLiteral("a.png")); },
       A("Pick", set) + QLatin1Char(' ') + A("Edit", QStringLiteral("a.png"))},
      {[&] { link.SetTwoLinks(QStringLiteral("Pick"), 1500, QStringLiteral("Edit"), 1501, QString()); },
       A("Pick", set) + QStringLiteral("&nbsp; ") + A("Edit", QStringLiteral("清除"))},
      {[&] { link.SetValueText(QStringLiteral("<b>&\"x\".png"), TRUE); },
       clear + A("Link", QStringLiteral("&lt;b&gt;&amp;&quot;x&quot;.png"))},
      {[&] { link.SetValueText(QString(), TRUE); }, A("Link", set)},
      {[&] { link.SetLinkText(QStringLiteral("t")); }, A("Link", QStringLiteral("t"))},
      {[&] { link.SetTextId(0); }, A("Link", QStringLiteral("编辑..."))},
      {[&] { link.SetTextId(1501); }, A("Link", QStringLiteral("清除"))},
      {[&] { link.SetClearableTextId(0); }, A("Link", set)},
      {[&] { link.SetClearableTextId(1232); }, clear + A("Link", QStringLiteral("水平"))},
      {[&] { link.SetBinData(nullptr, TRUE); }, A("Link", set)},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    cases[i].call();
    EXPECT_EQ(link.text(), cases[i].markup) << "case " << i;
  }
  // The last case left the bare "set" link. Disabling adds a colour to the label's text but not to
  // GetMarkup(), which is how enabling can bring back the plain markup.
  link.setEnabled(false);
  EXPECT_EQ(link.GetMarkup(), A("Link", set));
  EXPECT_TRUE(link.text().contains(QStringLiteral("color:"))) << link.text().toStdString();
  link.setEnabled(true);
  EXPECT_EQ(link.text(), A("Link", set));
  EXPECT_EQ(CPropCtrlLink::GetAction(QStringLiteral("Link")), 1);
  EXPECT_EQ(CPropCtrlLink::GetAction(QStringLiteral("Clear")), 2);
  // Link names are compared with case, and an unknown or empty one gives 0.
  EXPECT_EQ(CPropCtrlLink::GetAction(QStringLiteral("link")), 0);
  EXPECT_EQ(CPropCtrlLink::GetAction(QString()), 0);
}

TEST_F(PropControls, LinkShowsABoundRegister) {
  ASSERT_TRUE(Project().Load(WriteProject(QStringLiteral("regs"), QStringLiteral("Target=\"VRK070T\""))));
  IProjRegLib* lib = Project().GetRegLib();
  CVelObjPtr<IProjReg> reg;
  ASSERT_TRUE(SUCCEEDED(lib->CreateReg(&reg)));
  ASSERT_TRUE(SUCCEEDED(reg->SetAddr(0x0010)));
  ASSERT_TRUE(SUCCEEDED(reg->SetTypeU16(0, 0, 65535)));
  ASSERT_TRUE(SUCCEEDED(lib->AddReg(reg.get())));
  CStandInObj widget;
  CRegOwner owner(&widget);
  CRegRef ref;
  ref.Set(CRegRef::kAllTypes, nullptr, &owner);
  ASSERT_TRUE(ref.SetAddress(0x0010));
  CPropCtrlLink link;
  // The address 0x0010 is shown as four hex digits with H, then in decimal as 16, then the type.
  link.SetRegister(&ref, TRUE);
  EXPECT_EQ(link.text(),
            A("Clear", QStringLiteral("清除")) + QLatin1Char(' ') + A("Link", QStringLiteral("0010H(16)(U16)")));
  ref.Clear();
  // The reference still exists but is bound to nothing, and this must look the same as a null one,
  // with no Clear link.
  link.SetRegister(&ref, TRUE);
  EXPECT_EQ(link.text(), A("Link", QStringLiteral("设置...")));
}

TEST_F(PropControls, PageListTakesTwoFixedItemsAndEachPageOnce) {
  CNamedPage one(QStringLiteral("page1")), two(QStringLiteral("page2")), three(QStringLiteral("page3"));
  // The source is shared by all page lists and this one refers to local pages, hence the reset at
  // the end of the test.
  CPropCtrlPage::SetListSource([&](int kind) {
    return kind == 0 ? std::vector<CPageObj*>{&one, &two} : std::vector<CPageObj*>{};
  });
  CPropCtrlPage pages(0);
  pages.AddFixedItem(1230, -1);
  pages.AddFixedItem(1231, -2);
  pages.AddFixedItem(1232, -3);  // a third: ignored
  pages.FillPages();
  // Two fixed items at 0 and 1, then page1 at 2 and page2 at 3.
  ASSERT_EQ(pages.count(), 4);
  EXPECT_EQ(pages.ShownText(0), QStringLiteral("是"));
  EXPECT_EQ(pages.ShownText(1), QStringLiteral("否"));
  EXPECT_EQ(pages.ShownText(3), QStringLiteral("page2"));
  // A page already listed and a null page are both ignored, so the count stays at 4.
  pages.AddPage(&two);
  pages.AddPage(nullptr);
  EXPECT_EQ(pages.count(), 4);
  pages.AddPage(&three);
  // A page item's data is the page's address, and a new page goes to the end.
  EXPECT_EQ(pages.FindItem(reinterpret_cast<LONG_PTR>(&three)), 4);
  pages.RemovePage(&one);
  EXPECT_EQ(pages.FindItem(reinterpret_cast<LONG_PTR>(&one)), -1);
  EXPECT_EQ(pages.FindItem(-2), 1);
  EXPECT_EQ(pages.FindItem(0), -1);
  EXPECT_EQ(pages.count(), 4);
  CPropCtrlPage::SetListSource({});
}

TEST_F(PropControls, LocalesFillFromTheProjectAndAnUnlistedOneSelectsNothing) {
  CPropCtrlLocale locales;
  locales.FillLocales();
  ASSERT_EQ(locales.count(), Project().GetLocales()->GetCount());
  ASSERT_GT(locales.count(), 0);
  locales.SelectByData(0x0804);
  LONG_PTR lcid = 0;
  ASSERT_TRUE(locales.GetCurSelData(&lcid));
  EXPECT_EQ(lcid, 0x0804);
  EXPECT_EQ(locales.ShownText(locales.currentIndex()), QStringLiteral("中文（中国）"));
  // An unlisted locale clears the selection; keeping 0x0804 would show a locale that the object
  // does not have.
  locales.SelectByData(0x7C7C);
  EXPECT_EQ(locales.currentIndex(), -1);
  EXPECT_FALSE(locales.GetCurSelData(&lcid));
  locales.FillLocales();  // refilled, not appended
  EXPECT_EQ(locales.count(), Project().GetLocales()->GetCount());
}

TEST_F(PropControls, CombosFillTheirChoicesAndActOnlyOnTheUsersChoice) {
  CPropCtrlCbx combo;
  combo.FillYesNo();
  combo.SelectBool(FALSE);
  // Starts as the opposite of the selected value, so the check fails if the call does not write
  // it.
  BOOL value = TRUE;
  ASSERT_TRUE(combo.GetCurSelBool(&value));
  EXPECT_FALSE(value);
  EXPECT_EQ(combo.currentText(), QStringLiteral("否"));
  // Replaces the yes/no items, as index 0 shows. The background modes further down are added after
  // these instead.
  combo.FillOrientation();
  EXPECT_EQ(combo.itemText(0), QStringLiteral("水平"));
  EXPECT_EQ(combo.itemData(1).toInt(), 0);
  QSignalSpy activated(&combo, &QComboBox::activated);
  combo.FillBackgroundModes();  // appended
  ASSERT_EQ(combo.count(), 5);
  EXPECT_EQ(combo.itemText(4), QStringLiteral("背景图像"));
  // QComboBox emits activated for a user's choice and not for a selection made in code, so filling
  // a page from its object does not write back to it.
  combo.SelectByData(2);
  EXPECT_EQ(combo.currentIndex(), 4);
  EXPECT_EQ(activated.count(), 0);

  CPropCtrlFont fonts;  // no font library without an open project: untouched
  fonts.AddItem(QStringLiteral("x"), 3);
  fonts.FillFonts();
  EXPECT_EQ(fonts.count(), 1);
}

TEST_F(PropControls, TheEditNotifiesOnlyAfterAChange) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* edit = new CPropCtrlEdit;
  auto* next = new CPropCtrlEdit;
  layout->addWidget(edit);
  layout->addWidget(next);
  page.show();
  // Without an active window the edits would not get the keyboard focus and its loss.
  QApplication::setActiveWindow(&page);
  QSignalSpy spy(edit, &CMyNotifyEdit::EntryFinished);
  edit->setFocus();
  // QLineEdit::setText clears the modified flag, so neither Return nor the focus loss below may
  // signal. Typed keys set the flag, and the "3" then makes the text "123".
  edit->setText(QStringLiteral("12"));
  QTest::keyClick(edit, Qt::Key_Return);
  next->setFocus();
  EXPECT_EQ(spy.count(), 0);
  edit->setFocus();
  QTest::keyClicks(edit, QStringLiteral("3"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(spy.count(), 1);
  next->setFocus();  // still modified: the focus loss commits again
  EXPECT_EQ(spy.count(), 2);
  EXPECT_EQ(edit->text(), QStringLiteral("123"));
}

}  // namespace
