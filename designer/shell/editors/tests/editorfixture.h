// The editors' tests: the document's application data with message boxes that
// answer as told, and an open project of the 800 x 480 model on the real plug-ins.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "docfixture.h"

// A dialog's control, found by its object name or dialog id.
template <class T = QWidget>
T* Ctrl(QWidget& dialog, const QString& id) {
  return dialog.findChild<T*>(id);
}
template <class T = QWidget>
T* Ctrl(QWidget& dialog, int id) {
  return Ctrl<T>(dialog, QString::number(id));
}

class EditorTest : public DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    SetMsgBoxPresenter([this](const QString& text, UINT style) {
      m_messages.emplace_back(text, style);
      return m_answer;
    });
  }

  // Opens a project of the 800 x 480 model.
  void OpenProject() {
    ASSERT_TRUE(Project().Load(
        WriteProject(QStringLiteral("editors"), QStringLiteral("Target=\"VRK070T\" VerMajor=\"3\" VerMinor=\"1\""))));
    Project().SetModified(FALSE);
  }

  // The texts of the messages shown so far.
  QStringList Texts() const {
    QStringList texts;
    for (const auto& [text, style] : m_messages) texts << text;
    return texts;
  }

  // Runs `act` on the modal dialog once it is shown (for the plain functions
  // that run a dialog themselves); looks again until the dialog is up.
  static void WhenModal(std::function<void(QWidget&)> act, int tries = 100) {
    QTimer::singleShot(tries == 100 ? 0 : 10, [act, tries] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        act(*modal);
      } else if (tries > 0) {
        WhenModal(act, tries - 1);
      }
    });
  }

  int m_answer = IDOK;
};
