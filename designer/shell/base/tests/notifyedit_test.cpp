/*
 * Drives a CMyNotifyEdit beside a plain QLineEdit and counts EntryFinished, so that each typed
 * change is announced once, whether Enter or the loss of focus ends it.
 */
#include "shellbase/mynotifyedit.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "testapp.h"

TEST(NotifyEdit, NotifiesAfterTypingWithEnterOrFocusLoss) {
  TestApp();
  QWidget dialog;
  auto* layout = new QVBoxLayout(&dialog);
  auto* edit = new CMyNotifyEdit;
  edit->setObjectName(QStringLiteral("5154"));
  auto* next = new QLineEdit;
  layout->addWidget(edit);
  layout->addWidget(next);
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  edit->setFocus();
  QSignalSpy spy(edit, &CMyNotifyEdit::EntryFinished);

  QTest::keyClick(edit, Qt::Key_Return);  // nothing typed
  next->setFocus();
  edit->setFocus();
  EXPECT_EQ(spy.count(), 0);

  QTest::keyClicks(edit, QStringLiteral("-30"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(spy.count(), 1);
  edit->SetFLOAT(330, 1);  // setting the text clears the modified flag
  next->setFocus();
  EXPECT_EQ(spy.count(), 1);

  // Refocusing leaves the caret after "330", so the typed 5 gives "3305"; without Enter, leaving
  // the edit raises the count from 1 to 2.
  edit->setFocus();
  QTest::keyClicks(edit, QStringLiteral("5"));
  next->setFocus();
  EXPECT_EQ(spy.count(), 2);
  EXPECT_EQ(edit->text(), QStringLiteral("3305"));
}
