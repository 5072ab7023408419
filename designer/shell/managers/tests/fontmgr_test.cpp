/*
 * Tests the font manager dialog on a project that holds copies of the installed fonts. Edits reach
 * the project's font library while the dialog is open, so the tests check the library as well as
 * the rows. The fixture counts font-change events, which shows that a session with changes sends
 * one event and a session without changes sends none. Tests that open the nested font dialog
 * arrange its answer beforehand, because the call blocks until that dialog closes.
 */
#include "shellmanagers/dlgfontmgr.h"

#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>

#include "document/designerevents.h"
#include "managersfixture.h"
#include "shellmanagers/managers.h"
#include "uilib/wuxlistctrl.h"

namespace {

// A project holding the installed fonts: 0 "ASCII 8x16" (single-byte only),
// 1 "GB2312 16x16" (both parts), 2 "ASCII 12x24" (single-byte only), all checked.
class FontMgr : public ManagersTest {
 protected:
  void SetUp() override {
    ManagersTest::SetUp();
    const QString path = WriteProject(QStringLiteral("fonts"), QStringLiteral("Target=\"VRK070T\""));
    const QDir installed(QStringLiteral(PROJ_BIN_DIR "/fonts"));
    const QDir fonts(QFileInfo(path).dir().filePath(QStringLiteral("fonts")));
    // The fonts are copied before Load, so that the project finds them when it reads its font
    // library.
    for (const QString& file : installed.entryList(QDir::Files))
      ASSERT_TRUE(QFile::copy(installed.filePath(file), fonts.filePath(file)));
    ASSERT_TRUE(Project().Load(path));
    m_fonts = Project().GetFontLib();
    ASSERT_NE(m_fonts, nullptr);
    static const UINT codes[] = {EVT_FONTS_CHANGED};
    // The counter's address serves both as the callback's user pointer and as the key for
    // Unregister.
    m_data.m_eventLib.Register(&m_fontEvents, &FontMgr::OnFontsChanged, codes, 1);
  }
  void TearDown() override {
    // Unregistered before the base class tears down, so no later event can write to the counter.
    m_data.m_eventLib.Unregister(&m_fontEvents);
    ManagersTest::TearDown();
  }

  static QStandardItemModel* Model(CDlgFontMgr& dlg) { return static_cast<QStandardItemModel*>(dlg.List()->model()); }
  static QString Cell(CDlgFontMgr& dlg, int id, int column) {
    // Goes through FindRow because a font's id and its row are different things; a deleted font
    // has an id but no row.
    return Model(dlg)->item(dlg.FindRow(id), column)->text();
  }
  // As a click on a row's check box does.
  static void SetChecked(CDlgFontMgr& dlg, int id, bool checked) {
    Model(dlg)->item(dlg.FindRow(id), 0)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
  static void Click(CDlgFontMgr& dlg, int id) { Find<QPushButton>(dlg, id)->click(); }

  static long OnFontsChanged(void* user, UINT, ULONG_PTR, ULONG_PTR) {
    ++*static_cast<int*>(user);
    return 0;
  }

  IProjFontLib* m_fonts = nullptr;
  int m_fontEvents = 0;
};

// Font 0 has no multi-byte part, so columns 4 and 6 are empty. Font 1 fills both, and names the
// same single-byte file as font 0 in column 7.
TEST_F(FontMgr, RowsShowEachFont) {
  CDlgFontMgr dlg;
  EXPECT_EQ(dlg.List()->GetItemCount(), 3);
  const QString single[] = {"0", "ASCII 8x16", "ascii(1252)", "16", "", "8", "", "ascii_8x16.bin"};
  const QString both[] = {"1", "GB2312 16x16", "gb2312", "16", "16", "8", "gb2312_16x16.bin", "ascii_8x16.bin"};
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(Cell(dlg, 0, c), single[c]) << c;
    EXPECT_EQ(Cell(dlg, 1, c), both[c]) << c;
  }
  EXPECT_EQ(Model(dlg)->item(dlg.FindRow(2), 0)->checkState(), Qt::Checked);
}

// A project whose glyph file has gone shows its font as the list holds it, with
// the file's name, and keeps it when the project is saved.
TEST_F(FontMgr, AFontWhoseGlyphFileIsMissingIsShownAsItIs) {
  const QString path = Project().GetPath();
  const QDir fonts(QFileInfo(path).dir().filePath(QStringLiteral("fonts")));
  // The project is closed before the file is removed and then loaded again, so the font library
  // meets the gap while loading.
  Project().ForceClose();
  ASSERT_TRUE(QFile::remove(fonts.filePath(QStringLiteral("gb2312_16x16.bin"))));
  ASSERT_TRUE(Project().Load(path));
  {
    CDlgFontMgr dlg;
    EXPECT_EQ(dlg.List()->GetItemCount(), 3);
    EXPECT_EQ(Cell(dlg, 1, 6), QStringLiteral("gb2312_16x16.bin"));
  }
  ASSERT_NO_THROW(Project().SaveProject());
  QFile list(fonts.filePath(QStringLiteral("fonts.xml")));
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  EXPECT_TRUE(list.readAll().contains("<MBCFile>gb2312_16x16.bin</MBCFile>"));
}

TEST_F(FontMgr, AddingCancelledInTheFontDialogChangesNothing) {
  CDlgFontMgr dlg;
  bool asked = false;
  WhenModal([&asked](QDialog* fontDlg) {
    // Records whether the modal dialog really was the font dialog; otherwise rejecting some other
    // dialog would pass unnoticed.
    asked = fontDlg->objectName() == QStringLiteral("CFontDlg");
    fontDlg->reject();
  });
  dlg.OnAdd();
  EXPECT_TRUE(asked);
  EXPECT_EQ(dlg.List()->GetItemCount(), 3);
  EXPECT_FALSE(dlg.IsModified());
  dlg.reject();
  EXPECT_EQ(m_fontEvents, 0);
  EXPECT_FALSE(Project().IsModified());
  EXPECT_TRUE(m_messages.empty());
}

// Escape does not undo anything: the unchecked font is already stored in the library, so rejecting
// the dialog still sends the event and marks the project modified.
TEST_F(FontMgr, UncheckingAndEscapeMarkTheProjectModified) {
  CDlgFontMgr dlg;
  SetChecked(dlg, 1, false);
  EXPECT_FALSE(m_fonts->IsChecked(1));
  EXPECT_TRUE(dlg.IsModified());
  dlg.reject();
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(m_fontEvents, 1);
  EXPECT_TRUE(Project().IsModified());
}

// Button 5064 checks all fonts and 5065 unchecks them. The first finds nothing to change and
// leaves the dialog unmodified; the second changes three fonts, yet one event is counted.
TEST_F(FontMgr, CheckingAllWhenAllAreCheckedChangesNothing) {
  CDlgFontMgr dlg;
  Click(dlg, 5064);
  EXPECT_FALSE(dlg.IsModified());
  Click(dlg, 5065);
  EXPECT_TRUE(dlg.IsModified());
  for (const int id : {0, 1, 2}) EXPECT_FALSE(m_fonts->IsChecked(id)) << id;
  Click(dlg, 1);  // close
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(m_fontEvents, 1);
}

TEST_F(FontMgr, ModifyAndDeleteWantOneRow) {
  CDlgFontMgr dlg;
  auto* modify = Find<QPushButton>(dlg, 5061);
  auto* remove = Find<QPushButton>(dlg, 5062);
  EXPECT_FALSE(modify->isEnabled());
  dlg.List()->SelectItem(0);
  EXPECT_TRUE(modify->isEnabled());
  EXPECT_TRUE(remove->isEnabled());
  // The second argument adds row 1 to the selection instead of replacing row 0, which makes two
  // selected rows.
  dlg.List()->SelectItem(1, true);
  EXPECT_FALSE(modify->isEnabled());
  EXPECT_FALSE(remove->isEnabled());
}

TEST_F(FontMgr, DeletingRemovesTheFontAtOnce) {
  CDlgFontMgr dlg;
  dlg.List()->SelectItem(dlg.FindRow(2));
  dlg.OnDelete();
  EXPECT_EQ(dlg.FindRow(2), -1);
  CVelObjPtr<IProjFont> font;
  // The font is gone from the library while the dialog is still open, not just from the list.
  EXPECT_TRUE(FAILED(m_fonts->GetFont(2, &font, FALSE)));
  EXPECT_TRUE(dlg.IsModified());
  dlg.OnDelete();  // nothing selected now
  EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("删除字体失败：")));
}

TEST_F(FontMgr, ModifyCancelledKeepsTheFont) {
  CDlgFontMgr dlg;
  dlg.List()->SelectItem(dlg.FindRow(0));
  WhenModal([](QDialog* fontDlg) { fontDlg->reject(); });
  dlg.OnModify();
  EXPECT_FALSE(dlg.IsModified());
  EXPECT_EQ(Cell(dlg, 0, 1), QStringLiteral("ASCII 8x16"));
}

TEST_F(FontMgr, ProviderEntryNeedsAnOpenProject) {
  Project().ForceClose();
  // Returns before a dialog is built, so no modal answer has to be prepared.
  EXPECT_EQ(RunFontManager(), IDCANCEL);
}

TEST_F(FontMgr, Grab) {
  CDlgFontMgr dlg;
  dlg.List()->SelectItem(1);
  EXPECT_TRUE(GrabShows(dlg, QStringLiteral("shellmanagers_fontmgr"), QStringLiteral("ASCII 8x16")));
  // At its first size the last column shows its title and files whole.
  CWuxListCtrl& list = *dlg.List();
  const int last = list.header()->count() - 1;
  EXPECT_GE(list.header()->sectionSize(last), list.header()->sectionSizeHint(last));
  // The cast to the base class is needed because Qt's tree and table views redeclare
  // sizeHintForColumn as protected. This check covers the cells, the one before it the title.
  EXPECT_GE(list.header()->sectionSize(last), static_cast<QAbstractItemView&>(list).sizeHintForColumn(last));
  EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
}

}  // namespace
