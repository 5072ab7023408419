/*
 * Tests four small dialogs: hex bytes, grid spacing, and two that edit a 32-bit mask through check
 * boxes. Most tests build the dialog directly, set its controls by id, then call accept or reject
 * and read the result back. Messages go to the fixture's presenter, which records them in
 * m_messages and returns m_answer, so nothing blocks. The functions that run a dialog themselves
 * need their action queued with WhenModal before the call.
 */
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "editorfixture.h"
#include "grab.h"
#include "platform/strtable.h"
#include "shelleditors/dlgbindata.h"
#include "shelleditors/dlgbitbutton.h"
#include "shelleditors/dlgbitlamp.h"
#include "shelleditors/dlggrid.h"
#include "shelleditors/editordialogs.h"

namespace {

// Makes count bytes rising by one from first, so Bytes(3) is 00 01 02. The cast wraps past FF to
// 00.
CBinData Bytes(int count, BYTE first = 0) {
  CBinData data;
  BYTE* p = data.Alloc(static_cast<UINT>(count));
  for (int i = 0; i < count; ++i) p[i] = static_cast<BYTE>(first + i);
  return data;
}

// Replaces the editor's text as typing would (the edit becomes modified).
void Type(CDlgBinData& dlg, const QString& text) {
  auto* edit = Ctrl<QPlainTextEdit>(dlg, 5130);
  edit->selectAll();
  edit->setFocus();
  // Typing an empty string sends no key and would leave the selected text in place, so emptying
  // the editor takes a Delete.
  if (text.isEmpty()) {
    QTest::keyClick(edit, Qt::Key_Delete);
  } else {
    QTest::keyClicks(edit, text);
  }
}

// Writes the values from 0 up as two-digit upper-case words, HexBytes(3) being "00 01 02". It is
// the text form of Bytes with the same count, so the two can be checked against each other.
QString HexBytes(int count) {
  QStringList words;
  for (int i = 0; i < count; ++i) words << QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0')).toUpper();
  return words.join(QLatin1Char(' '));
}

using SmallDialogsTest = EditorTest;

TEST_F(SmallDialogsTest, BytesOpenAsLinesOfSixteen) {
  CDlgBinData dlg(Bytes(20));
  EXPECT_EQ(Ctrl<QPlainTextEdit>(dlg, 5130)->toPlainText(),
            QStringLiteral("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F\n10 11 12 13"));
  EXPECT_TRUE(WriteGrab(dlg, QStringLiteral("dlgbindata")));
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_TRUE(dlg.GetData().IsEqual(Bytes(20).GetData(), 20));
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(SmallDialogsTest, SavingTypedTextTable) {
  struct Case {
    QString text;
    bool closes;
    UINT expectedLength;
    UINT message;  // 0: none
  };
  // Each case starts from 20 bytes, so a length of 20 afterwards means that the old data was kept.
  // Text that is not hex, or has an odd digit count as in "123", keeps the dialog open. Too many
  // bytes still close it, cut to 32 after a message.
  const Case cases[] = {
      {QStringLiteral("01 02 03 0A CD FF"), true, 6, 0},
      {HexBytes(40), true, 32, kStrBinDataTooLong},
      {QStringLiteral("01 XY 03"), false, 20, kStrBinDataNotHex},
      {QStringLiteral("123"), false, 20, kStrBinDataNotHex},
      {QString(), true, 20, 0},  // an emptied text keeps the bytes
  };
  for (const Case& c : cases) {
    m_messages.clear();
    CDlgBinData dlg(Bytes(20));
    Type(dlg, c.text);
    Ctrl<QPushButton>(dlg, QStringLiteral("IDOK"))->click();
    EXPECT_EQ(dlg.result() == QDialog::Accepted, c.closes) << c.text.toStdString();
    EXPECT_EQ(dlg.GetData().GetLength(), c.expectedLength) << c.text.toStdString();
    if (c.message) {
      ASSERT_EQ(m_messages.size(), 1u) << c.text.toStdString();
      // The argument is the limit of 32 bytes, which must match the number the dialog puts into
      // its message.
      EXPECT_EQ(m_messages[0].first, FormatV(LoadStr(c.message), ULONG{32}));
    } else {
      EXPECT_TRUE(m_messages.empty()) << c.text.toStdString();
    }
  }
  CDlgBinData dlg(Bytes(20));
  Type(dlg, HexBytes(40));
  dlg.accept();
  // The table compares lengths alone; this shows that the bytes kept are the first 32 of the 40
  // typed.
  EXPECT_TRUE(dlg.GetData().IsEqual(Bytes(32).GetData(), 32));
  EXPECT_EQ(m_messages.back().second, MB_ICONINFORMATION);
}

TEST_F(SmallDialogsTest, CancelAfterAnEditAsks) {
  struct Case {
    int answer;
    bool closed;
    bool saved;
  };
  // Yes saves and accepts, No closes with the old bytes, and Cancel returns to the open dialog
  // without saving. The first entry names Case so that the loop can deduce the element type for
  // the others.
  for (const Case& c : {Case{IDYES, true, true}, {IDNO, true, false}, {IDCANCEL, false, false}}) {
    m_messages.clear();
    m_answer = c.answer;
    CDlgBinData dlg(Bytes(3));
    // The dialog must be visible first, or the visibility check after the Cancel answer could not
    // tell an open dialog from a closed one.
    dlg.show();
    Type(dlg, QStringLiteral("AA BB"));
    Ctrl<QPushButton>(dlg, QStringLiteral("IDCANCEL"))->click();
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].first, LoadStr(kStrBinDataQuerySave));
    EXPECT_EQ(m_messages[0].second, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(dlg.isVisible(), !c.closed) << c.answer;
    if (c.closed) {
      EXPECT_EQ(dlg.result(), c.saved ? QDialog::Accepted : QDialog::Rejected);
    }
    const BYTE saved[] = {0xAA, 0xBB};
    EXPECT_EQ(dlg.GetData().IsEqual(saved, 2) != FALSE, c.saved);
  }
}

TEST_F(SmallDialogsTest, CancelWithoutChangesAsksNothing) {
  CDlgBinData dlg(Bytes(3));
  dlg.reject();
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(SmallDialogsTest, ThePlainFunctionHandsBackTheBytes) {
  CBinData bytes = Bytes(2);
  WhenModal([](QWidget& dlg) {
    auto* edit = Ctrl<QPlainTextEdit>(dlg, 5130);
    edit->setFocus();
    edit->selectAll();
    // Lower-case digits are read as well: "7f" gives the byte 0x7F.
    QTest::keyClicks(edit, QStringLiteral("7f 80"));
    Ctrl<QPushButton>(dlg, QStringLiteral("IDOK"))->click();
  });
  EXPECT_EQ(RunBinDataDialog(bytes), IDOK);
  const BYTE expected[] = {0x7F, 0x80};
  EXPECT_TRUE(bytes.IsEqual(expected, 2));
}

TEST_F(SmallDialogsTest, GridRefusesSpacingsOutsideTheRange) {
  struct Case {
    const char* width;
    const char* height;
    UINT message;  // 0: accepted
  };
  // Both sides must lie in 1 to 128, so 0, 129 and an empty text are refused, and the last row
  // takes both limits at once. That row has to stay last, because the checks after the loop read
  // the spacing it stored.
  for (const Case& c : {Case{"0", "10", kStrBadGridWidth},
                        {"129", "10", kStrBadGridWidth},
                        {"", "10", kStrBadGridWidth},
                        {"20", "129", kStrBadGridHeight},
                        {"20", "0", kStrBadGridHeight},
                        {"1", "128", 0}}) {
    m_messages.clear();
    CDlgGrid dlg(Project());
    Ctrl<QLineEdit>(dlg, 5020)->setText(QString::fromLatin1(c.width));
    Ctrl<QLineEdit>(dlg, 5022)->setText(QString::fromLatin1(c.height));
    dlg.accept();
    if (c.message) {
      // A dialog that has not finished also reports Rejected, so this shows that accept was
      // refused, not that the dialog closed.
      EXPECT_EQ(dlg.result(), QDialog::Rejected) << c.width << " " << c.height;
      ASSERT_EQ(m_messages.size(), 1u);
      EXPECT_EQ(m_messages[0].first, LoadStr(c.message));
      EXPECT_EQ(m_messages[0].second, MB_ICONERROR);
    } else {
      EXPECT_EQ(dlg.result(), QDialog::Accepted);
      EXPECT_TRUE(m_messages.empty());
    }
  }
  EXPECT_EQ(Project().GetGridWidth(), 1);
  EXPECT_EQ(Project().GetGridHeight(), 128);
}

TEST_F(SmallDialogsTest, GridOpensOnTheProjectSpacingAndStepsWithinRange) {
  Project().SetGridSpacing(128, 7);
  CDlgGrid dlg(Project());
  auto* width = Ctrl<QLineEdit>(dlg, 5020);
  EXPECT_EQ(width->text(), QStringLiteral("128"));
  EXPECT_EQ(Ctrl<QLineEdit>(dlg, 5022)->text(), QStringLiteral("7"));
  EXPECT_TRUE(WriteGrab(dlg, QStringLiteral("dlggrid")));
  // The up arrow stops at 128; typing letters is refused by the edit.
  auto buttons = Ctrl(dlg, 5021)->findChildren<QAbstractButton*>();
  // Guards the indexing below. The first button steps up and the second one down.
  ASSERT_EQ(buttons.size(), 2);
  buttons[0]->click();
  EXPECT_EQ(width->text(), QStringLiteral("128"));
  buttons[1]->click();
  EXPECT_EQ(width->text(), QStringLiteral("127"));
  width->clear();
  QTest::keyClicks(width, QStringLiteral("a1,2"));
  EXPECT_EQ(width->text(), QStringLiteral("12"));
}

// No action is queued here because no dialog may appear; one that did would wait for input and
// hang the test.
TEST_F(SmallDialogsTest, GridWithoutAnOpenProjectRunsNothing) { EXPECT_EQ(RunGridDialog(), IDCANCEL); }

TEST_F(SmallDialogsTest, BitButtonKeepsTheMaskAndClearsToZero) {
  // Bits 0 and 31, the two ends of the mask. The check box id is 1676 plus the bit number, so bit
  // 31 is 1676 + 31 = 1707.
  const UINT mask = 0x80000001u;
  {
    CDlgBitButton dlg(mask);
    EXPECT_TRUE(Ctrl<QCheckBox>(dlg, 1676)->isChecked());
    EXPECT_TRUE(Ctrl<QCheckBox>(dlg, 1707)->isChecked());
    EXPECT_FALSE(Ctrl<QCheckBox>(dlg, 1677)->isChecked());
    EXPECT_EQ(Ctrl<QCheckBox>(dlg, 1707)->text(), QStringLiteral("31"));
    EXPECT_TRUE(WriteGrab(dlg, QStringLiteral("dlgbitbutton")));
    dlg.accept();
    EXPECT_EQ(dlg.GetMask(), mask);
  }
  CDlgBitButton dlg(mask);
  Ctrl<QCheckBox>(dlg, 1676)->click();
  Ctrl<QCheckBox>(dlg, 1707)->click();
  dlg.accept();
  EXPECT_EQ(dlg.GetMask(), 0u);
}

TEST_F(SmallDialogsTest, BitLampRule) {
  // Here a bit's check box is 5200 plus its number: 0x10 is bit 4, hence 5204. Ticking 5231 adds
  // bit 31, which makes 0x80000010. Of the two radio buttons, 5232 stands for TRUE in GetAllBits
  // and 5233 for FALSE.
  CDlgBitLamp dlg(0x10, FALSE);
  EXPECT_FALSE(Ctrl<QRadioButton>(dlg, 5232)->isChecked());
  EXPECT_TRUE(Ctrl<QRadioButton>(dlg, 5233)->isChecked());
  EXPECT_TRUE(Ctrl<QCheckBox>(dlg, 5204)->isChecked());
  EXPECT_TRUE(WriteGrab(dlg, QStringLiteral("dlgbitlamp")));
  Ctrl<QRadioButton>(dlg, 5232)->click();
  Ctrl<QCheckBox>(dlg, 5231)->click();
  dlg.accept();
  EXPECT_TRUE(dlg.GetAllBits());
  EXPECT_EQ(dlg.GetMask(), 0x80000010u);
}

TEST_F(SmallDialogsTest, BitFunctionsLeaveValuesOnCancel) {
  UINT mask = 5;
  BOOL all = TRUE;
  WhenModal([](QWidget& dlg) {
    // Ticks bit 1, which would turn 5 into 7 if the cancelled dialog wrote its mask back.
    Ctrl<QCheckBox>(dlg, 5201)->click();
    Ctrl<QPushButton>(dlg, QStringLiteral("IDCANCEL"))->click();
  });
  EXPECT_EQ(RunBitLampDialog(mask, all), IDCANCEL);
  EXPECT_EQ(mask, 5u);
  EXPECT_TRUE(all);
  WhenModal([](QWidget& dlg) {
    Ctrl<QCheckBox>(dlg, 1677)->click();
    Ctrl<QPushButton>(dlg, QStringLiteral("IDOK"))->click();
  });
  EXPECT_EQ(RunBitButtonDialog(mask), IDOK);
  // The mask 5 has bits 0 and 2 set; ticking 1677 adds bit 1, and 5 + 2 = 7.
  EXPECT_EQ(mask, 7u);
}

}  // namespace
