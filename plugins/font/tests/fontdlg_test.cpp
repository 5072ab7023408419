/*
 * Drives the font properties dialog, both as a bare CFontDlg and through a font's EditProperties,
 * and checks its choices, its messages and the values it hands back. The fixture supplies a folder
 * of glyph files, a library of six ids and a reporter that records messages. A test adds fonts,
 * opens the dialog on a FontInfo, finds the fields by numeric id, edits them and clicks OK or
 * Cancel. The outcome is then read from the recorded message, the dialog's result and its Info, or
 * from the font and its library.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

#include "fontdlg.h"
#include "fontfolder.h"
#include "fontlib.h"
#include "fontobj.h"
#include "fontstrings.h"
#include "grab.h"
#include "modelcore/core/reporter.h"
#include "testapp.h"

namespace {

// Answers every message with IDOK at once, so a complaint from the dialog neither opens a window
// nor blocks the test. The style and text are kept in the order shown.
class CRecordingReporter : public CObjBaseImpl<CProjTextReporter> {
 public:
  std::vector<std::pair<UINT, QString>> shown;

 protected:
  int Show(UINT style, const QString& text) override {
    shown.emplace_back(style, text);
    return IDOK;
  }
};

// A field's object name is its id in decimal, so 8030 is looked up as "8030". A missing field or a
// wrong widget type fails the test but still returns null, because ASSERT can't be used in a
// function that returns a value.
template <class W>
W* Find(QWidget& dlg, int id) {
  W* w = dlg.findChild<W*>(QString::number(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

QStringList Items(QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

struct FontDlg : ::testing::Test {
  FontFolder folder;
  CVelObjPtr<IProjFontLib> lib;
  // The fixture owns this reference and gives it up in TearDown; tests lend the raw pointer to the
  // dialogs.
  CRecordingReporter* reporter = new CRecordingReporter;
  CStringTableScope strings{&FontStrings()};

  void SetUp() override {
    // Qt needs the application object before the first widget is constructed, so this comes ahead
    // of everything else.
    TestApp();
    folder.Write("asc16.bin", QByteArray(4096, '\0'));
    folder.Write("HZ16.VRKFNT", QByteArray(64, '\0'));
    // The text file and the directory named like a glyph file are decoys: neither may turn up in
    // the dialog's file lists.
    folder.Write("readme.txt", "x");
    ASSERT_TRUE(QDir(folder.Path()).mkdir("dir.bin"));
    // The range is inclusive, so ids 0 to 5 exist; with 1 and 4 taken, 0, 2, 3 and 5 remain to be
    // offered.
    const CVelObjPtr<IProjFontLib> made = folder.Lib(0, 5);
    lib = made;
  }
  void TearDown() override { reporter->Release(); }
  CFontLib& Lib() { return *static_cast<CFontLib*>(lib.get()); }

  // Fills both parts through the concrete class, then adds the font. The caller gets a reference
  // to the same object the library was given.
  CVelObjPtr<IProjFont> AddFont(int id, const QString& name) {
    CVelObjPtr<IProjFont> f;
    EXPECT_EQ(lib->CreateFont(id, &f), S_OK);
    FontInfo& info = static_cast<CFontObj*>(f.get())->Info();
    info.name = name;
    info.SetCharset(2);
    info.SetHeight(16);
    info.SetSbcWidth(8);
    info.SetSbcFile("asc16.bin");
    info.SetMbcWidth(16);
    info.SetMbcFile("HZ16.VRKFNT");
    EXPECT_EQ(lib->AddFont(f.get()), S_OK);
    return f;
  }
  // Clicks OK; the last message shown, or an empty string when none was.
  QString Ok(CFontDlg& dlg) {
    // Cleared first, so a message left from an earlier click can't be taken for the answer to this
    // one.
    reporter->shown.clear();
    QTest::mouseClick(dlg.findChild<QPushButton*>("IDOK"), Qt::LeftButton);
    if (reporter->shown.empty()) return {};
    EXPECT_EQ(reporter->shown.back().first, 16u);
    return reporter->shown.back().second;
  }
};

TEST_F(FontDlg, ANewFontOffersTheFreeIdsAndTheFolderGlyphFiles) {
  AddFont(1, "One");
  AddFont(4, "Four");
  CFontDlg dlg(nullptr, FontInfo(), Lib(), reporter);
  EXPECT_EQ(dlg.windowTitle(), "字体属性");
  auto* id = Find<QComboBox>(dlg, 8030);
  EXPECT_EQ(Items(id), QStringList({"0", "2", "3", "5"}));
  EXPECT_TRUE(id->isEnabled());
  // No id is chosen in advance, which is why OK on an untouched dialog first asks for the id.
  EXPECT_EQ(id->currentIndex(), -1);
  auto* charset = Find<QComboBox>(dlg, 8032);
  EXPECT_EQ(Items(charset), QStringList({"ascii(1252)", "gbk", "gb2312", "big5"}));
  // The item data carries the charset number, which differs from the position in the list: big5 is
  // at index 3 but has number 5.
  EXPECT_EQ(charset->itemData(3).toInt(), 5);
  EXPECT_EQ(Items(Find<QComboBox>(dlg, 8033)),
            QStringList({"8", "12", "16", "24", "32", "48", "64", "96", "128", "192"}));
  const QStringList widths = {"6", "8", "12", "16", "24", "32", "48", "64", "96", "128", "192"};
  EXPECT_EQ(Items(Find<QComboBox>(dlg, 8034)), widths);
  EXPECT_EQ(Items(Find<QComboBox>(dlg, 8037)), widths);
  EXPECT_EQ(Items(Find<QComboBox>(dlg, 8035)), QStringList({"asc16.bin", "HZ16.VRKFNT"}));
  EXPECT_EQ(Items(Find<QComboBox>(dlg, 8038)), QStringList({"asc16.bin", "HZ16.VRKFNT"}));
}

TEST_F(FontDlg, AValidFontShowsItsValues) {
  auto f = AddFont(3, "Song");
  CFontDlg dlg(nullptr, static_cast<CFontObj*>(f.get())->Info(), Lib(), reporter);
  auto* id = Find<QComboBox>(dlg, 8030);
  EXPECT_EQ(Items(id), QStringList({"3"}));
  // The id of an existing font is fixed: its own id is the sole entry and the box is disabled.
  EXPECT_FALSE(id->isEnabled());
  EXPECT_EQ(Find<QLineEdit>(dlg, 8031)->text(), "Song");
  EXPECT_EQ(Find<QComboBox>(dlg, 8032)->currentText(), "gb2312");
  EXPECT_EQ(Find<QComboBox>(dlg, 8033)->currentText(), "16");
  EXPECT_EQ(Find<QComboBox>(dlg, 8034)->currentText(), "16");
  EXPECT_EQ(Find<QComboBox>(dlg, 8035)->currentText(), "HZ16.VRKFNT");
  EXPECT_EQ(Find<QComboBox>(dlg, 8037)->currentText(), "8");
  EXPECT_EQ(Find<QComboBox>(dlg, 8038)->currentText(), "asc16.bin");
  EXPECT_EQ(Ok(dlg), "");  // an unchanged name is accepted though the font itself has it
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

// One dialog serves all steps and keeps the earlier edits. Each step mends what the last message
// complained of and so uncovers the next check, which makes the order of the table part of the
// test. The name " TAKEN " clashes with "Taken", so names are compared trimmed and without regard
// to case.
TEST_F(FontDlg, OkChecksTheFieldsInOrder) {
  AddFont(1, "Taken");
  CFontDlg dlg(nullptr, FontInfo(), Lib(), reporter);
  auto* name = Find<QLineEdit>(dlg, 8031);
  auto* height = Find<QComboBox>(dlg, 8033);
  auto* mbcWidth = Find<QComboBox>(dlg, 8034);
  auto* sbcWidth = Find<QComboBox>(dlg, 8037);
  const struct {
    std::function<void()> edit;
    const char* message;
  } steps[] = {
      {[] {}, "请输入ID数值，这是必须信息。"},
      {[&] { Find<QComboBox>(dlg, 8030)->setCurrentIndex(1); }, "请输入字体名称，这是必须信息。"},
      {[&] { name->setText("   "); }, "请输入字体名称，这是必须信息。"},
      {[&] { name->setText(" TAKEN "); }, "指定的字体名称“TAKEN”已经存在，请使用另一不同的名称再试。"},
      {[&] { name->setText("Kai"); }, "请选择字符集，这是必须信息。"},
      {[&] { Find<QComboBox>(dlg, 8032)->setCurrentIndex(1); }, "没有字体高度，这是必须信息。"},
      {[&] { height->setCurrentText("abc"); }, "错误的字体高度“abc”。"},
      {[&] { height->setCurrentText("5"); }, "错误的字体高度“5”。"},
      {[&] { height->setCurrentText("256"); }, "错误的字体高度“256”。"},
      {[&] { height->setCurrentText("16"); }, "“多字节字符部分”或“单字节字符部分”请至少指定一个。"},
      {[&] { mbcWidth->setCurrentText("300"); },  // no file: the part is not given
       "“多字节字符部分”或“单字节字符部分”请至少指定一个。"},
      {[&] { Find<QComboBox>(dlg, 8035)->setCurrentIndex(1); }, "错误的多字节字符宽度“300”。"},
      {[&] {
         // The multi-byte width has to be mended here, since it is checked before the single-byte
         // one. The single-byte width "x8" is judged only because a file is now chosen for that
         // part.
         mbcWidth->setCurrentText("16");
         sbcWidth->setCurrentText("x8");
         Find<QComboBox>(dlg, 8038)->setCurrentIndex(0);
       },
       "错误的单字节字符宽度“x8”。"},
      {[&] { sbcWidth->setCurrentText(""); }, ""},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].edit();
    EXPECT_EQ(Ok(dlg), QString::fromUtf8(steps[i].message)) << "step " << i;
    // After a complaint the dialog must not have been accepted. The last step expects no message,
    // so its result is checked after the loop.
    if (*steps[i].message) {
      EXPECT_EQ(dlg.result(), QDialog::Rejected) << "step " << i;
    }
  }
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  const FontInfo& info = dlg.Info();
  // With id 1 taken the list is 0, 2, 3, 4, 5, so index 1 means id 2.
  EXPECT_EQ(info.id, 2);
  EXPECT_EQ(info.name, "Kai");
  EXPECT_EQ(info.charset, 1);
  EXPECT_EQ(info.height, 16);
  EXPECT_EQ(info.mbc.width, 16);
  // 16 pixels take 2 bytes a row, times 16 rows.
  EXPECT_EQ(info.mbc.glyphSize, 32);
  EXPECT_EQ(info.mbc.file, "HZ16.VRKFNT");
  // The single-byte part had a file but no width: it is cleared.
  EXPECT_EQ(info.sbc.file, "");
  EXPECT_EQ(info.sbc.width, 0);
  EXPECT_EQ(info.sbc.glyphSize, 0);
}

// EditProperties runs the real dialog; the test answers it from its event loop.
HRESULT EditAndAnswer(IProjFont* f, IProjReporter* reporter, const char* button,
                      const std::function<void(QWidget&)>& edit = {}) {
  // The timer can fire only once an event loop runs, which is the dialog's own loop inside the
  // EditProperties call below. The lambda's references are still alive then, because this function
  // has not returned.
  QTimer::singleShot(0, [&] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    if (edit) edit(*dlg);
    QTest::mouseClick(dlg->findChild<QPushButton*>(button), Qt::LeftButton);
  });
  return f->EditProperties(nullptr, reporter);
}

TEST_F(FontDlg, EditPropertiesTakesTheCopyOnOk) {
  auto f = AddFont(3, "Song");
  ASSERT_EQ(lib->SetChecked(3, TRUE), S_OK);
  // A null reporter is refused before any dialog opens, so this call needs no timer to answer it.
  EXPECT_EQ(f->EditProperties(nullptr, nullptr), E_INVALIDARG);
  // Cancel throws the typed name away and leaves the checked mark alone.
  EXPECT_EQ(
      EditAndAnswer(f.get(), reporter, "IDCANCEL", [](QWidget& d) { Find<QLineEdit>(d, 8031)->setText("Other"); }),
      kProjFontCancelled);
  EXPECT_EQ(f->GetName(), "Song");
  EXPECT_TRUE(lib->IsChecked(3));

  EXPECT_EQ(EditAndAnswer(f.get(), reporter, "IDOK",
                          [](QWidget& d) {
                            Find<QLineEdit>(d, 8031)->setText("Hei");
                            Find<QComboBox>(d, 8033)->setCurrentText("24");
                          }),
            S_OK);
  EXPECT_EQ(f->GetName(), "Hei");
  EXPECT_EQ(f->GetHeight(), 24);
  // The new height has changed the glyph size as well: 8 pixels are 1 byte a row, times 24 rows.
  EXPECT_EQ(f->GetSbcGlyphSize(), 24);
  // Accepting the edit drops the checked mark that was set at the start.
  EXPECT_FALSE(lib->IsChecked(3));
}

// A picture of the dialog editing a font with both parts, for a person to look
// at: every field shows its value (left of a combo box's arrow).
TEST_F(FontDlg, Grab) {
  auto f = AddFont(2, QStringLiteral("宋体"));
  CFontDlg dlg(nullptr, static_cast<CFontObj*>(f.get())->Info(), Lib(), reporter);
  const QImage shot = GrabPicture(dlg, QStringLiteral("font_dialog"));
  ASSERT_FALSE(shot.isNull());
  for (int id :
       {CFontDlg::kIdCombo, CFontDlg::kNameEdit, CFontDlg::kCharsetCombo, CFontDlg::kHeightCombo,
        CFontDlg::kMbcWidthCombo, CFontDlg::kMbcFileCombo, CFontDlg::kSbcWidthCombo, CFontDlg::kSbcFileCombo}) {
    // Looked up as plain QWidget, since the ids cover a line edit as well as combo boxes.
    QWidget* field = Find<QWidget>(dlg, id);
    ASSERT_TRUE(field);
    const QRect area = GrabArea(dlg, *field, 4);
    // The right edge moves in by twice the field's height to keep the arrow out of the count; a
    // field 20 pixels high loses 40. Without this the arrow could pass for a value.
    EXPECT_GT(Strokes(shot, area.adjusted(0, 0, -2 * area.height(), 0)), 10) << id;  // the greyed "2": 16
  }
}

}  // namespace
